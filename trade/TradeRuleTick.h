#pragma once

namespace UI {
class Button;
class ImageView;
}

// The tick of the trade rules notices: ticking shows "qoa_tra_tick" and lets the confirm button
// take touches on its blue ground; unticking greys it (0xC1C1C1) and makes it ignore touches.
class TradeRuleTick {
public:
    TradeRuleTick() = delete;

    static void toggle(UI::ImageView& tick, UI::Button& tickButton, UI::Button& confirm);
};
