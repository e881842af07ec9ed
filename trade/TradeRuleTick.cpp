/*
 * Flips the tick and derives the picture, the selected flag and the confirm button's colour,
 * ground and touch handling from one value read at the start, so they can't disagree.
 */
#include "trade/TradeRuleTick.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

void TradeRuleTick::toggle(UI::ImageView& tick, UI::Button& tickButton, UI::Button& confirm)
{
    const bool ticked = !tickButton.isSelected();
    tick.setImage(UI::Image::named(ticked ? "qoa_tra_tick" : "qoa_tra_untick1"));
    tickButton.setSelected(ticked);
    confirm.setBackgroundColor(ticked ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0xC1C1C1));
    confirm.setBackgroundImage(ticked ? UI::Image::named("qoa_tra_btnbg") : nullptr);
    confirm.setUserInteractionEnabled(ticked);
}
