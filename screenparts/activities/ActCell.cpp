/*
 * Builds and fills the rows of the activity list. cellFor takes a reusable cell from the table or
 * makes one, looks the entry up through entryAt and hands it to setActModel. The subviews are laid
 * out once in initWithStyle, and later rows only change their contents. ActView uses entryAt for
 * its taps as well, so rows and taps share one bounds check.
 */
#include "screenparts/activities/ActCell.h"

#include "kernel/models/ActModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <cstdlib>

namespace {

// Nil becomes an empty text before the conversion, so the converter is not handed a nil.
Fnd::Str actConverted(const Fnd::Str& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(text.isNil() ? Fnd::Str("") : text)); }

}

std::shared_ptr<ActCell> ActCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ActCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

std::shared_ptr<ActCell> ActCell::cellFor(UI::TableView& table, const std::vector<std::shared_ptr<ActModel>>& list, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ActCell>(table.dequeueReusableCellWithIdentifier("ActCell"));
    if (!cell) {
        cell = initWithReuseIdentifier("ActCell");
        // Needed only for a new cell; a reused one has been through here before.
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (auto entry = entryAt(list, indexPath))
        cell->setActModel(*entry);
    return cell;
}

std::shared_ptr<ActModel> ActCell::entryAt(const std::vector<std::shared_ptr<ActModel>>& list, const UI::IndexPath& indexPath)
{
    // A list of three accepts rows 0 to 2. The sign is tested first, because the cast would turn a
    // negative row into a huge index.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(indexPath.row)];
}

void ActCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    // Widths follow the screen, not the cell: at 375 wide the title gets 215 from x = 145, which
    // leaves 15 on the right.
    const double W = UI::Screen::main().width();
    setBackgroundColor(Gfx::Color::whiteColor());
    UI::View& content = *contentView();
    picView = DetailViews::picture(&content, { 15, 10, 120, 80 }, nullptr);
    DetailViews::round(*picView, 5);
    titleLab = DetailViews::label(&content, { 145, 12, W - 160, 20 }, Fnd::Str(), Gfx::Font::boldSystem(15), 0x333333);
    pillLab = DetailViews::label(&content, { 145, 42, 40, 18 }, Fnd::Str(), Gfx::Font::system(11), 0x288DFF, Gfx::TextAlignment::Center);
    DetailViews::border(*pillLab, 0.5, 0x288DFF);
    // Half the pill's height of 18, which makes its ends round.
    pillLab->layer().setCornerRadius(9);
    newLab = DetailViews::label(&content, { 193, 42, 30, 18 }, Fnd::Str("NEW"), Gfx::Font::boldSystem(11), 0xFF4141);
    timeLab = DetailViews::label(&content, { 145, 68, W - 160, 16 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    // The row's own dividing line, at 99.5 of 100; ActView turns the table's separators off.
    DetailViews::box(&content, { 0, rowHeight - 0.5, W, 0.5 }, 0xEEEEEE);
}

// Sets each varying part on every call, hidden flags included, since a reused cell still shows its
// previous activity.
void ActCell::setActModel(const ActModel& act)
{
    picView->setImageWithURL(act.pic.isNil() ? std::string() : act.pic.utf8());
    titleLab->setText(actConverted(act.title));
    pillLab->setText(actConverted(act.title2));
    pillLab->setHidden(act.title2.isEmpty());
    newLab->setHidden(act.is_newest.isNil() || act.is_newest.utf8() != "1");
    // atoll gives 0 for text that does not start with a number, so a missing or unreadable time
    // leaves the label blank instead of showing a day in 1970.
    const std::int64_t published = act.fabutime.isNil() ? 0 : std::atoll(act.fabutime.utf8().c_str());
    timeLab->setText(published > 0 ? Fnd::Str(ToolClass::getDateFromTimestamp(published, Fnd::Str("yyyy-MM-dd"))) : Fnd::Str(""));
}
