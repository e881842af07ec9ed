#pragma once

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class Label;
class View;
}

// Pieces the two returning-user pop-ups share: the veil with its centred box, the bold title,
// the rounded action button and the white "×" under the box.
class RecallPopParts {
public:
    RecallPopParts() = delete;

    // Dims `veil` and adds a box `width` × `height` centred across it, its top `aboveMiddle`
    // points above the veil's middle, corner radius 12.
    static std::shared_ptr<UI::View> addBox(
        UI::View& veil, double width, double height, double aboveMiddle, const Gfx::Color& colour);
    // A bold, centred title in `box`.
    static std::shared_ptr<UI::Label> addTitle(
        UI::View& box, const Gfx::Rect& frame, const std::string& text, double fontSize, const Gfx::Color& colour);
    // A white title on `colour`, corner radius half its height, in `box`; runs `action` on
    // touch-up inside while `target` lives.
    static std::shared_ptr<UI::Button> addActionButton(UI::View& box, const Gfx::Rect& frame, const std::string& title,
        const Gfx::Color& colour, std::weak_ptr<const void> target, std::function<void()> action);
    // The 32-point "×" centred across `veil`, 20 points under `box`; runs `close` as above.
    static std::shared_ptr<UI::Button> addCloseButton(
        UI::View& veil, const UI::View& box, std::weak_ptr<const void> target, std::function<void()> close);
};
