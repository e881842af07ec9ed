/*
 * Lays out a tappable row with a tick image and a text label, and swaps the image whenever the
 * chosen flag is set.
 */
#include "rebate/CancelReasonView.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void CancelReasonView::initWithFrame(const Gfx::Rect& frame)
{
    UI::Button::initWithFrame(frame);
    desLab = UI::Label::make(Gfx::Rect { 40, 0, frame.width() - 45, 40 });
    desLab->setFont(Gfx::Font::system(13));
    desLab->setTextColor(ToolClass::colorWithHex(0x333333));
    addSubview(desLab);
    tickImg = UI::ImageView::make(Gfx::Rect { 15, 12.5, 15, 15 });
    addSubview(tickImg);
    // Must come after the tick image is created, since the setter writes to it; it also gives the
    // row its unticked picture.
    setIs_choosed(0);
}

void CancelReasonView::setIs_choosed(int choosed)
{
    m_isChoosed = choosed;
    tickImg->setImage(UI::Image::named(choosed != 0 ? "qoa_mob_tick2" : "qoa_mob_untick"));
}
