#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class Label;
class View;
}

// The parts of the rebate notice cards (processing tip, feedback form and its read-back): a
// white card over the owner's veil (black at 0.4), a blue title band whose icon sits in the
// nine blanks before the title, the 6-point blue dots of the field titles, dashed dividers and
// the bottom buttons.
class RebateNoticeCard {
public:
    RebateNoticeCard() = delete;

    // The veil on `sheet` and the card (x 20, screen width − 40 wide, `height` high, centred
    // on the screen); the card is returned.
    static std::shared_ptr<UI::View> card(UI::View& sheet, double height);
    // The 40-high band 0x288DFF: nine blanks and `title` in white bold 18, centred, with the
    // picture `icon` (20 × 20) at (width / 2 − 50, 10).
    static std::shared_ptr<UI::Label> titleBand(UI::View& card, const Fnd::Str& title, std::shared_ptr<const Gfx::Image> icon);
    // A 6 × 6 round dot of 0x288DFF.
    static std::shared_ptr<UI::View> createPoint();
    // A dot at (20, y) on the card.
    static void addPoint(UI::View& card, double y);
    // A 1-high dashed divider in 0xEEEEEE at x 20, card width − 40 wide.
    static std::shared_ptr<UI::View> divider(UI::View& card, double y);
    // A label of any number of lines when `lines` is 0.
    static std::shared_ptr<UI::Label> label(UI::View& card, const Gfx::Rect& frame, const Fnd::Str& text, const Gfx::Font& font,
        std::uint32_t color, int lines = 1, Gfx::TextAlignment alignment = Gfx::TextAlignment::Left);
    // A bottom button (15 pt) with a 0.5-high 0xEEEEEE line along its top.
    static std::shared_ptr<UI::Button> bottomButton(
        UI::View& card, const Gfx::Rect& frame, const Fnd::Str& title, std::uint32_t color, std::function<void()> action);
};
