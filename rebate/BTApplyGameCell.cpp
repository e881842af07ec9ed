/*
 * Draws one game row and refills it as the row is reused. The subviews are created once, when the
 * cell is initialised, with placeholder texts and picture; setApplyModel then only replaces the
 * icon, the name and the rate. Sizes passed through applyCellFit follow the screen, while plain
 * numbers stay fixed. timeFormatted stands apart: it turns seconds into text and touches no cell.
 */
#include "rebate/BTApplyGameCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"

#include <cstdio>

namespace {

double applyCellFit(double value) { return UI::Screen::fitted(value); }

// The whole phrase is converted after the rate is joined in, so "1000" gives "最高回馈1000%" before
// conversion.
std::string applyCellRate(const std::string& rate) { return DetailTexts::converted(Fnd::Str("最高回馈" + rate + "%")); }

}

std::shared_ptr<BTApplyGameCell> BTApplyGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<BTApplyGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void BTApplyGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    initSubview();
}

void BTApplyGameCell::initSubview()
{
    const double w = UI::Screen::main().width();
    UI::View* content = contentView().get();

    headImg = DetailViews::picture(
        content, { applyCellFit(16), applyCellFit(10), applyCellFit(50), applyCellFit(50) }, UI::Image::named("bt_place_head"));
    DetailViews::round(*headImg, applyCellFit(10));
    const double right = headImg->frame().maxX();

    nameLab = DetailViews::label(content, { right + applyCellFit(8), applyCellFit(12), applyCellFit(205), applyCellFit(22) },
        Fnd::Str("仙风道骨"), Gfx::Font::boldSystem(applyCellFit(16)), 0x222222);
    // Placed under the name with fixed offsets and left empty, since setApplyModel does not write
    // to it.
    timeLab = DetailViews::label(content, { right + 9, nameLab->frame().maxY() + 15, w - 150, 12 }, Fnd::Str(""), Gfx::Font::system(12), 0x999999);
    numLab = DetailViews::label(content, { right + 9, applyCellFit(39), w - 150, applyCellFit(18) }, Fnd::Str(applyCellRate("1000")),
        Gfx::Font::system(applyCellFit(13)), 0xFF9100);

    // 74 - 58 leaves a fitted margin of 16 at the right edge, matching the icon's margin on the
    // left.
    const Gfx::Rect badgeFrame { w - applyCellFit(74), applyCellFit(22), applyCellFit(58), applyCellFit(25) };
    auto badge = UI::View::make(badgeFrame);
    DetailViews::round(*badge, badgeFrame.size.height / 2);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(Gfx::Rect { 0, 0, badgeFrame.size.width, badgeFrame.size.height });
    gradient->setColors({ ToolClass::colorWithHex(0x288DFF), ToolClass::colorWithHex(0x0054FF) });
    // Equal y values make the colours run straight from left to right.
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 1, 0 });
    badge->layer().addSublayer(gradient);
    // Added after the gradient layer so that the text lies above it; the clear background set
    // below lets the colours show through.
    auto badgeLab = DetailViews::label(badge.get(), { 0, 0, badgeFrame.size.width, badgeFrame.size.height }, Fnd::Str(DetailTexts::home(134)),
        Gfx::Font::boldSystem(applyCellFit(13)), 0xFFFFFF, Gfx::TextAlignment::Center);
    badgeLab->setBackgroundColor(Gfx::Color::clear());
    content->addSubview(badge);

    DetailViews::box(content, { applyCellFit(16), applyCellFit(69), w - applyCellFit(32), 0.5 }, 0xEEEEEE);
}

void BTApplyGameCell::setApplyModel(std::shared_ptr<ApplyModel> model)
{
    applyModel = std::move(model);
    // A null model is stored, but the picture and texts stay as they were, which on a reused cell
    // means those of its former row.
    if (!applyModel)
        return;
    headImg->setImageWithURL(applyModel->gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(Fnd::Str(DetailTexts::converted(applyModel->gamename)));
    numLab->setText(Fnd::Str(applyCellRate(applyModel->max_rate.described())));
}

std::string BTApplyGameCell::timeFormatted(std::int64_t seconds)
{
    // 172800 is 48 hours. Hours are not wrapped into days, so 90061 gives "25:01:01" and 172799
    // gives "47:59:59".
    if (seconds < 172800) {
        char text[48];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
        return text;
    }
    // Whole days only, the rest is dropped: 172800 and 259199 both give 2, and 259200 gives 3.
    return DetailTexts::home(136) + std::to_string(seconds / 86400) + "天";
}
