#pragma once

#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class GradientLayer;
class Label;
class View;
}

// The status pill of a task card (55 x 24, rounded): "领取" white on an orange gradient for a
// finished task, "已完成" white on grey for a claimed one, and the card's own call to action in
// blue with a blue border for any other; a clear button of the card's tag lies over it.
struct TaskPill {
    std::shared_ptr<UI::View> view;
    std::shared_ptr<UI::GradientLayer> layer;
    std::shared_ptr<UI::Label> label;
    std::shared_ptr<UI::Button> button;

    // Builds the pill on `card` at `frame`; a tap on its button runs `tapped` with the button.
    static TaskPill make(UI::View& card, const Gfx::Rect& frame, int tag, std::function<void(const UI::Button&)> tapped);
    // Shows `status`; `todo` is the text of a task neither finished nor claimed.
    void style(std::int32_t status, const std::string& todo) const;
};
