/*
 * Lays out a modal picker from a JSON array and reports the chosen element to a delegate. The
 * factory stores the name and entries first, then initSubview() builds the backdrop, the card, one
 * row with a button over it per entry, and the confirm button. A tap on a row goes through
 * btnClick(), which updates the ticks and chosedDic; containClick() later hands chosedDic on. Rows
 * are found again by tag, so the tag numbering ties these steps together.
 */
#include "rebate/HistoryView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "rebate/HistoryViewCell.h"
#include "rebate/HistoryViewDelegate.h"

#include <algorithm>

namespace {

// Entry 3 has row tag 103 and button tag 1003. The two ranges stay apart up to 900 entries.
constexpr std::int64_t historyRowTag = 100;
constexpr std::int64_t historyButtonTag = 1000;

// Null and missing values become an empty string here, which is what lets rowText() leave out an
// absent role id.
std::string historyText(const Fnd::Json& value) { return value.isNull() || value.isMissing() ? std::string() : ToolClass::dataChangeString(value); }

}

// The 96 is the 40 high title, the 46 high confirm button and a gap of 10. Two entries give 240;
// the cap of 456 is 5 x 72 + 96, so it agrees with the five rows of listHeight().
double HistoryView::cardHeight(std::size_t count) { return count <= 4 ? static_cast<double>(count) * rowHeight + 96 : 456; }

double HistoryView::listHeight(std::size_t count) { return count <= 4 ? static_cast<double>(count) * rowHeight : 5 * rowHeight; }

std::string HistoryView::rowText(const Fnd::Json& entry)
{
    std::string text = historyText(entry["servername"]) + "，" + historyText(entry["role_name"]);
    const std::string roleId = historyText(entry["role_id"]);
    if (!roleId.empty())
        text += "，" + roleId;
    return DetailTexts::converted(Fnd::Str(text));
}

std::shared_ptr<HistoryView> HistoryView::initWithFrame(const Gfx::Rect& frame, const Fnd::Json& entries, const Fnd::Str& name)
{
    auto view = HistoryView::make(frame);
    view->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    view->gamename = name;
    // Anything but an array is replaced by an empty one, so size() and indexing work below. Both
    // fields must be set before initSubview(), which reads them.
    view->accAry = entries.isArray() ? entries : Fnd::Json::array();
    view->initSubview();
    return view;
}

void HistoryView::initSubview()
{
    const double screenWidth = UI::Screen::main().width();
    const Gfx::Rect whole = bounds();
    std::weak_ptr<HistoryView> weak = sharedAs<HistoryView>();
    // Added before the card and so lying beneath it: only taps outside the card reach the
    // recognizer that closes the picker.
    auto backdrop = UI::View::make(whole);
    backdrop->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->closeView();
    }));
    addSubview(backdrop);

    const std::size_t count = accAry.size();
    const double cardWidth = screenWidth - 40;
    const double height = cardHeight(count);
    card = DetailViews::box(this, { 20, (whole.size.height - height) / 2, cardWidth, height }, 0xFFFFFF);
    DetailViews::round(*card, 5);
    auto title = DetailViews::label(card.get(), { 0, 0, cardWidth, 40 }, Fnd::Str("请选择"), Gfx::Font::boldSystem(15), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    title->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));

    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, 40, cardWidth, listHeight(count) });
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    // The content is as tall as all the rows together: eight entries make 576 of content in a
    // window of 360, and the rest is reached by scrolling.
    mainScroll->setContentSize(Gfx::Size { cardWidth, static_cast<double>(count) * rowHeight });
    card->addSubview(mainScroll);

    const Gfx::Font badgeFont = Gfx::Font::system(13);
    const std::string name = DetailTexts::converted(gamename);
    // Measured once, since each row shows the same game name; the extra 10 leaves space around the
    // text. The cell creates its badge with width 0, so the loop has to set it.
    const double badgeWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(name), badgeFont, screenWidth - 80, 0.5, 0).width + 10;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::int64_t>(i);
        auto row = HistoryViewCell::make(Gfx::Rect { 0, static_cast<double>(i) * rowHeight, cardWidth, rowHeight });
        row->setTag(historyRowTag + index);
        row->setChosed(Fnd::Str("0"));
        row->titleLab->setText(Fnd::Str(name));
        Gfx::Rect badge = row->titleLab->frame();
        badge.size.width = badgeWidth;
        row->titleLab->setFrame(badge);
        row->desLab->setText(Fnd::Str(rowText(accAry[i])));
        mainScroll->addSubview(row);
        // The button covers the row's frame and is added after it, so it receives the tap in the
        // row's place.
        auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
        button->setFrame(row->frame());
        button->setTag(historyButtonTag + index);
        button->addAction(
            [weak, index] {
                if (auto self = weak.lock())
                    self->btnClick(historyButtonTag + index);
            },
            UI::ControlEventTouchUpInside);
        mainScroll->addSubview(button);
    }

    auto confirm = DetailViews::button(card.get(), { 0, height - 46, cardWidth, 46 }, Fnd::Str(DetailTexts::userCenter(61)),
        Gfx::Font::system(16), 0x288DFF, [weak] {
            if (auto self = weak.lock())
                self->containClick();
        });
    DetailViews::box(confirm.get(), { 0, 0, cardWidth, 0.5 }, 0xEEEEEE);
}

void HistoryView::btnClick(std::int64_t tag)
{
    // Tag 1003 gives index 3. Each row is then set to "1" or "0", so a new choice also clears the
    // previous one.
    const std::int64_t chosen = tag - historyButtonTag;
    for (std::size_t i = 0; i < accAry.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        if (auto row = std::dynamic_pointer_cast<HistoryViewCell>(mainScroll->viewWithTag(historyRowTag + index)))
            row->setChosed(Fnd::Str(index == chosen ? "1" : "0"));
    }
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < accAry.size())
        chosedDic = accAry[static_cast<std::size_t>(chosen)];
}

void HistoryView::containClick()
{
    // Removal may drop the last outside reference to this view, and delegate and chosedDic are
    // still read after it.
    auto keep = sharedAs<HistoryView>();
    removeFromSuperview();
    if (auto target = delegate.lock())
        target->chooseHistoryAcc(chosedDic);
}

void HistoryView::closeView() { removeFromSuperview(); }
