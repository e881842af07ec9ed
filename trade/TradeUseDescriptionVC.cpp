/*
 * Builds a fixed instruction page: a white card with a heading and numbered login steps under it.
 * Everything is laid out once when the view loads, from the screen's size, and nothing is fetched
 * or tapped.
 */
#include "trade/TradeUseDescriptionVC.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <array>

namespace {

// The array order is the numbering the user sees, and the loop takes its count from the array; a
// changed number of entries also needs the size 4 changed.
constexpr std::array<const char*, 4> useDescriptionSteps {
    "使用自己的APP账号登录游戏",
    "选择“购买”的小号",
    "按指定的区服进入游戏",
    "登录角色",
};

}

void TradeUseDescriptionVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // The title comes from the shared language table by position, unlike the card's texts, which
    // are literals here; reordering that table would change this title.
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(textAt(LanguageManage::shared().gameDetailTextData, 49)))));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
}

void TradeUseDescriptionVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double top = screen.statusBarHeight() + 44;
    // The 30 taken off the height is 15 above the card and 15 below it, clear of the bottom inset.
    auto card = UI::View::make(Gfx::Rect { 15, top + 15, W - 30, screen.height() - top - screen.bottomInset() - 30 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(5);
    view()->addSubview(card);

    // Frames inside the card count from its own edge: its width is W - 30, so W - 70 leaves 20 on
    // both sides.
    auto heading = UI::Label::make(Gfx::Rect { 20, 20, W - 70, 20 });
    heading->setFont(Gfx::Font::system(14));
    heading->setTextColor(ToolClass::colorWithHex(0x232323));
    heading->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert("你已成功获得角色，请按步骤登录使用")));
    card->addSubview(heading);

    double y = heading->frame().maxY() + 15;
    // The heading ends at 40, so the steps start at y 55, 75, 95 and 115.
    for (std::size_t i = 0; i < useDescriptionSteps.size(); ++i, y += 20) {
        auto badge = UI::Label::make(Gfx::Rect { 20, y, 15, 15 });
        badge->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
        // Half of the 15 side turns the square into a circle; clipping keeps the label's
        // background inside it.
        badge->layer().setCornerRadius(7.5);
        badge->setClipsToBounds(true);
        badge->setFont(Gfx::Font::system(12));
        badge->setTextColor(Gfx::Color::whiteColor());
        badge->setTextAlignment(Gfx::TextAlignment::Center);
        badge->setText(Fnd::Str(Fnd::format("%d", static_cast<int>(i + 1))));
        card->addSubview(badge);

        auto step = UI::Label::make(Gfx::Rect { 40, y, W - 80, 15 });
        step->setFont(Gfx::Font::system(13));
        step->setTextColor(ToolClass::colorWithHex(0x333333));
        step->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(useDescriptionSteps[i])));
        card->addSubview(step);
    }
}
