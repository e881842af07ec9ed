#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace UI {
class Button;
class GradientLayer;
class Label;
class View;
}

// The 55 × 24 status pill of a task row: "领取" white on the orange gradient (finished, to
// claim), "已完成" white on grey (claimed), or the row's own call to action in blue with a blue
// border (not yet finished); a clear button lies over it.
struct TaskPill {
    std::shared_ptr<UI::View> view;
    std::shared_ptr<UI::GradientLayer> layer;
    std::shared_ptr<UI::Label> label;
    std::shared_ptr<UI::Button> button;

    // Builds the pill at `frame` in `host`, its button running `action` while `owner` lives.
    static TaskPill make(UI::View& host, const Gfx::Rect& frame, std::weak_ptr<const void> owner, std::function<void()> action);
    // Restyles it for a task status (TaskStatusCode); `openText` is shown while not finished.
    void style(std::int32_t status, const Fnd::Str& openText) const;
};
