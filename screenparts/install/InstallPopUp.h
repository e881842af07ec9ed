#pragma once

#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class Label;
}

// Building blocks the install pop-ups share: the dark veil, the full-screen close button, the
// card under a × joined to it by a thin line, and plain labels, lines and buttons.
class InstallPopUp {
public:
    InstallPopUp() = delete;

    using Action = std::function<void()>;

    // Black at alpha 0.4.
    static void dim(UI::View& popUp);
    // A transparent button over the whole screen.
    static void coverButton(UI::View& popUp, Action action);
    // A clear container at `frame` holding the × (width − 50, 0, 30, 30) with the picture
    // "xm_close", a 0.5-point line (width − 35, 30, 0.5, 10) in 0xEEEEEE, and the white card
    // (0, 40, width, cardHeight) with corner radius 10; answers the card.
    static std::shared_ptr<UI::View> closableCard(UI::View& popUp, const Gfx::Rect& frame, double cardHeight, Action close);
    static std::shared_ptr<UI::Label> label(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font,
        std::uint32_t colour, const std::string& text);
    // A line in 0xEEEEEE.
    static std::shared_ptr<UI::View> line(UI::View& parent, const Gfx::Rect& frame);
    // A white title in the system font of 15 on the colour.
    static std::shared_ptr<UI::Button> button(UI::View& parent, const Gfx::Rect& frame, const std::string& title,
        std::uint32_t background, Action action);
};
