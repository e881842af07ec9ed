#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <memory>

namespace UI {
class Button;
class View;
}

// The white card of the rebate sheets over their dimmed veil: a blue band with the rule icon
// and a title, a prompt whose first character is red, and two buttons along the bottom (grey
// left, blue right) split by hairlines. The sheet lays its own list between prompt and buttons.
struct RebateSheetCard {
    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Button> leftBtn;
    std::shared_ptr<UI::Button> rightBtn;
    double promptBottom { 0 };

    // Adds the card, `height` high and vertically centred on the screen, to `sheet`, whose
    // background becomes black at alpha 0.4. The prompt is x `promptX` (centred when 0).
    static RebateSheetCard make(UI::View& sheet, double height, const Fnd::Str& title, const Fnd::Str& prompt, double promptX,
        const Fnd::Str& left, const Fnd::Str& right, std::function<void()> leftAction, std::function<void()> rightAction);
};
