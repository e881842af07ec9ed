#pragma once

#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class View;
}

// The membership pop-ups' pieces: the card over a dimmed screen and the gold bar.
class VipCardParts {
public:
    VipCardParts() = delete;

    struct Texts {
        std::string picture;
        std::string heading;
        std::uint32_t headingColor;
        std::string message;
        std::uint32_t messageColor;
    };

    // Into `host`: a full-screen button, black at 40 %, running `close`; over it the card
    // (x 40, screen width − 80 wide, 467 / 512 of that high, centred) with its picture, the
    // heading (71 high) and the message (at 68, 40 high). Returns the card.
    static std::shared_ptr<UI::View> card(UI::View& host, const Texts& texts, std::weak_ptr<const void> owner,
        std::function<void()> close);
    // Into `parent`: a bar of `frame` (radius 22 design, clipping) filled left to right from
    // 0xF4CF8C to 0xDAAB57, and on it a full-size button with the white bold 16 title.
    static std::shared_ptr<UI::Button> goldBar(UI::View& parent, const Gfx::Rect& frame, const std::string& title,
        std::weak_ptr<const void> owner, std::function<void()> action);
};
