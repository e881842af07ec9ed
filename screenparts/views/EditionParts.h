#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Gfx {
struct Font;
}

namespace UI {
class Button;
class GradientLayer;
class Label;
class Layer;
class View;
}

class BaseVC;

// The pieces the stable-edition screens and pop-ups share: design sizes, labels, the
// horizontal gradients, the pop-in zoom, the app's own icon and full-screen presentation.
// Never instantiated.
class EditionParts {
public:
    EditionParts() = delete;

    // A design length on a 375-point-wide screen, scaled to the screen's width.
    static double s(double value);
    // A literal text as shown: converted to the user's characters.
    static Fnd::Str text(const std::string& literal);
    // A label with the converted text.
    static std::shared_ptr<UI::Label> label(const Gfx::Rect& frame, const std::string& text, const Gfx::Font& font,
        std::uint32_t color, Gfx::TextAlignment alignment = Gfx::TextAlignment::Left);
    // A button whose touch-up-inside runs `action` while `owner` lives.
    static std::shared_ptr<UI::Button> button(
        const Gfx::Rect& frame, std::weak_ptr<const void> owner, std::function<void()> action);
    // The edition pages' orange button: a shadow strip 3 below, a box with the orange gradient
    // and a white bold title, all in `host`.
    static std::shared_ptr<UI::Button> orangeButton(UI::View& host, const Gfx::Rect& frame, const std::string& title,
        std::weak_ptr<const void> owner, std::function<void()> action);
    // A left-to-right gradient the size of `host`, put under its content.
    static std::shared_ptr<UI::GradientLayer> horizontalGradient(UI::View& host, std::uint32_t left, std::uint32_t right);
    // The edition pop-ups' card zoom: "transform.scale" 0.5 to 1.0 in 0.25 s under "zoom", kept at its end.
    static void zoomIn(UI::Layer& layer);
    // The name of the app's own icon (the last icon file of the bundle's primary icon).
    static std::string appIconName();
    // Presents `screen` full screen in a new BaseNavVC with backFlag "1" from the screen on show.
    static void presentFullScreen(const std::shared_ptr<BaseVC>& screen);
};
