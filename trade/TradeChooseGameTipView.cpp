/*
 * Builds a dimmed layer with a centred box that lists the numbered cases and ends in a closing
 * button. The whole layout happens in initWithFrame(), from top to bottom, with each case placed
 * below the measured height of the one before. The button calls knowClick(), which takes the layer
 * off its parent.
 */
#include "trade/TradeChooseGameTipView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/TradeContainSellView.h"

UI_REGISTER_CLASS(TradeChooseGameTipView)

namespace {

const char* const unsellableCases[] = {
    "单机游戏和H5游戏暂不支持转移；",
    "已下线的游戏，角色无法出售；",
    "部分低版本老游戏无法转移（无小号等...）；",
    "因游戏商限制而不支持转移的游戏。",
};

}

void TradeChooseGameTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    // The box follows the given frame while the case texts follow the screen width, so the margins
    // match when the frame is as wide as the screen: at 375 the box is 335 wide and a text spans
    // 40 to 315, leaving 20.
    const double boxWidth = frame.width() - 40;
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    // The height of 210 is provisional; the box is resized once the texts have been measured.
    auto box = DetailViews::box(this, { 20, (height - 210) / 2, boxWidth, 210 }, 0xFFFFFF);
    DetailViews::round(*box, 5);

    auto strip = DetailViews::box(box.get(), { 0, 0, boxWidth, 40 }, 0x288DFF);
    DetailViews::picture(strip.get(), { (boxWidth - 90) / 2, 10, 20, 20 }, UI::Image::named("qoa_tra_tip"));
    DetailViews::label(strip.get(), { (boxWidth - 90) / 2 + 25, 0, 70, 40 }, Fnd::Str(DetailTexts::home(176)), Gfx::Font::system(16),
        0xFFFFFF, Gfx::TextAlignment::Center);
    DetailViews::label(box.get(), { 20, 60, boxWidth - 40, 20 }, Fnd::Str(ZMChineseConvert::languageAutoConvert("以下情况暂时无法提供角色出售服务：")),
        Gfx::Font::system(12), 0x333333);

    const Gfx::Font caseFont = Gfx::Font::system(12);
    double y = 90;
    int number = 1;
    for (const char* text : unsellableCases) {
        auto badge = TradeContainSellView::createNum(Fnd::Str(std::to_string(number++)));
        badge->setFrame({ 20, y, 12, 12 });
        box->addSubview(badge);
        const Fnd::Str converted(ZMChineseConvert::languageAutoConvert(text));
        // Measured on the converted text, since that is what the label shows and its length may
        // differ from the source.
        const double caseHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(converted), caseFont, width - 100, 0, 0).height;
        auto label = DetailViews::label(box.get(), { 40, y, width - 100, caseHeight }, {}, caseFont, 0x999999);
        label->setNumberOfLines(0);
        label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0, caseFont, converted));
        y += caseHeight + 5;
    }

    // The button sits inside this view, so a strong capture in its handler would keep the view
    // alive through itself.
    std::weak_ptr<TradeChooseGameTipView> weak = weakAs<TradeChooseGameTipView>();
    auto know = DetailViews::button(box.get(), { 0, y + 20, boxWidth, 45 }, Fnd::Str(DetailTexts::gameDetail(54)), Gfx::Font::system(15),
        0x333333, [weak] {
            if (auto self = weak.lock())
                self->knowClick();
        });
    DetailViews::box(know.get(), { 0, 0, boxWidth, 0.5 }, 0xEEEEEE);
    // The button is the lowest item, so its bottom edge in box coordinates is the box height. Four
    // cases of 15 points bring y to 170, the button spans 190 to 235, and on a screen 800 high the
    // box starts at 282.5.
    const double boxHeight = know->frame().maxY();
    box->setFrame({ 20, (height - boxHeight) / 2, boxWidth, boxHeight });
}

void TradeChooseGameTipView::knowClick() { removeFromSuperview(); }
