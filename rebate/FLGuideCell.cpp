/*
 * Draws a question row that can unfold its answer beneath it. The question, number and hot mark
 * are set directly, while the answer is handled in the layout pass, which reads the entry's open
 * flag and then sizes, fills or hides the grey box. Changing that flag therefore shows only after
 * another layout.
 */
#include "rebate/FLGuideCell.h"

#include "kernel/models/MsgModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>

namespace {

// A nil text is replaced with an empty one before it reaches the converter.
Fnd::Str guideConverted(const Fnd::Str& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(text.isNil() ? Fnd::Str("") : text)); }

}

std::shared_ptr<FLGuideCell> FLGuideCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<FLGuideCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

// The radius of 10 is half the 20 point side, which makes the rounded corners meet in a circle.
std::shared_ptr<UI::Label> FLGuideCell::createNum(const Fnd::Str& text)
{
    auto badge = UI::Label::make(Gfx::Rect { 15, 15, 20, 20 });
    badge->setBackgroundColor(ToolClass::colorWithHex(0xFFA22C));
    badge->setTextColor(Gfx::Color::whiteColor());
    badge->setFont(Gfx::Font::system(12));
    badge->setTextAlignment(Gfx::TextAlignment::Center);
    badge->setText(text);
    // Round but for the bottom-right corner.
    badge->layer().setCornerRadius(10);
    badge->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY | UI::Layer::MinXMaxY);
    badge->layer().setMasksToBounds(true);
    return badge;
}

void FLGuideCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double W = UI::Screen::main().width();
    setBackgroundColor(Gfx::Color::whiteColor());
    // The class has its own member called `contentView`, which hides the inherited accessor, so
    // the base class must be named to reach the cell's real content view.
    UI::View& content = *UI::TableViewCell::contentView();
    numLab = createNum(Fnd::Str("1"));
    content.addSubview(numLab);
    titleLabel = DetailViews::label(&content, { 45, 10, W - 75, 30 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    hotImg = DetailViews::picture(&content, { 200, 17.5, 22, 15 }, UI::Image::named("bt_cen_hot"));
    DetailViews::picture(&content, { W - 30, 17, 14, 14 }, UI::Image::named("bt_right"));
    DetailViews::box(&content, { 0, 49.5, W, 0.5 }, 0xEEEEEE);
    // Starts hidden with no height; the layout pass gives the box its real size once an entry is
    // open.
    contentView = DetailViews::box(&content, { 0, 50, W, 0 }, 0xF2F2F2);
    contentView->setHidden(true);
    contentView1 = DetailViews::box(contentView.get(), { 10, 10, W - 20, 0 }, 0xFFFFFF);
    contentView1->layer().setCornerRadius(3);
    contentLab = DetailViews::label(contentView1.get(), { 10, 0, W - 40, 0 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    contentLab->setBackgroundColor(Gfx::Color::whiteColor());
    contentLab->setNumberOfLines(0);
}

// Measures the converted text, the same string the layout pass displays, at the label's width of
// the screen less 40.
double FLGuideCell::answerHeight(const MsgModel& entry)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(guideConverted(entry.msg).utf8()), Gfx::Font::system(13), UI::Screen::main().width() - 40, 0.5, 0)
        .height;
}

// Rows count from 0: row 0 shows "1", and the hot mark appears on the row numbered 3.
void FLGuideCell::setCellData(const MsgModel& entry, const UI::IndexPath& indexPath)
{
    titleLabel->setText(guideConverted(entry.title));
    numLab->setText(Fnd::Str(std::to_string(indexPath.row + 1)));
    hotImg->setHidden(indexPath.row != 2);
}

void FLGuideCell::setMsgModel(const std::shared_ptr<MsgModel>& entry)
{
    m_msgModel = entry;
    // Requests a layout even when the same entry is set again, which is how a changed open flag
    // gets picked up.
    setNeedsLayout();
}

void FLGuideCell::layoutSubviews()
{
    UI::TableViewCell::layoutSubviews();
    if (m_msgModel && m_msgModel->isExpand == 1) {
        const double W = UI::Screen::main().width();
        const double h = answerHeight(*m_msgModel);
        // For an answer height of 40 the grey box is 70 high and the white one inside it 50,
        // leaving 10 above and below. The row needs 50 + 70 = 120 to show it all.
        contentView->setFrame({ 0, 50, W, h + 30 });
        contentView1->setFrame({ 10, 10, W - 20, h + 10 });
        contentLab->setFrame({ 10, 0, W - 40, h + 10 });
        contentLab->setText(guideConverted(m_msgModel->msg));
        contentView->setHidden(false);
    } else {
        // Cells are reused, so a closed entry must clear the text and hide the box left by an
        // earlier open one.
        contentLab->setText(Fnd::Str(""));
        contentView->setHidden(true);
    }
}
