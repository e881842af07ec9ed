#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameModel;

namespace UI {
class Button;
class View;
}

// The offer rows of a game's activity and welfare tabs (discount, trial play, vouchers,
// activities): full-width 40-point buttons with a pill, a text, an arrow and a line at the foot.
class OfferRows {
public:
    OfferRows() = delete;

    // Where a row's parts go: the pill's and the text's x, the text's width as the screen
    // width less `textInset`, the arrow's x as the screen width less `arrowInset`.
    struct Frames {
        double pillX;
        double textX;
        double textInset;
        double arrowInset;
    };

    // A row at `y` of `container`: its pill over `pillColor` (nullopt: the purple gradient),
    // its text, the arrow unless `arrow` is false, a line at its foot unless `line` is false;
    // a tap runs `action`.
    static std::shared_ptr<UI::Button> add(UI::View& container, const Frames& frames, double y, const std::string& pill,
        std::optional<std::uint32_t> pillColor, const Gfx::AttributedText& text, bool arrow, bool line, std::function<void()> action);

    // "自动打折，游戏内直充即享…折优惠" with the discount in red.
    static Gfx::AttributedText autoDiscountText(const GameModel& game);
    // "玩游戏，最高奖励…积分/每人" with the trial's "total" in red.
    static Gfx::AttributedText trialText(const GameModel& game);
    // The limited-time discount's text, with the flash discount and its end date in pink.
    static Gfx::AttributedText flashDiscountText(const GameModel& game);
};
