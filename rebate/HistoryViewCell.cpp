/*
 * Draws one picker row and marks it as chosen by hiding a translucent veil that otherwise pales
 * it.
 */
#include "rebate/HistoryViewCell.h"

#include "screenparts/views/DetailViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void HistoryViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    const double width = UI::Screen::main().width();
    titleLab = DetailViews::label(this, { 20, 15, 0, 20 }, Fnd::Str(""), Gfx::Font::system(13), 0xFFFFFF, Gfx::TextAlignment::Center);
    titleLab->setBackgroundColor(Gfx::Color::white(0.5));
    DetailViews::round(*titleLab, 3);
    desLab = DetailViews::label(this, { 20, 45, width - 90, 13 }, Fnd::Str(""), Gfx::Font::system(12), 0x999999);
    DetailViews::picture(this, { frame.size.width - 29, 28, 16, 16 }, UI::Image::named("qoa_rebate_tick"));
    // Added last so that it covers the texts and the tick.
    mask = UI::View::make(Gfx::Rect { 0, 0, frame.size.width, frame.size.height });
    mask->setBackgroundColor(Gfx::Color::white(1, 0.4));
    addSubview(mask);
}

void HistoryViewCell::setChosed(Fnd::Str value)
{
    chosed = std::move(value);
    // Only "0" shows the veil. The mask is made in initWithFrame(), so that must have run first.
    mask->setHidden(chosed != "0");
}
