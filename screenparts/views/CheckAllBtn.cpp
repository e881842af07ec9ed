/*
 * Sets up a titled button and places a 16 x 16 arrow beside the title.
 */
#include "screenparts/views/CheckAllBtn.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void CheckAllBtn::initWithFrame(const Gfx::Rect& frame)
{
    UI::Button::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    setTitleColor(Gfx::Color::rgb(0x288DFF), UI::ControlStateNormal);
    titleLabel()->setFont(Gfx::Font::system(13));
    setTitleEdgeInsets({ 0, 0, 0, 40 });
    // The arrow starts 30 right of the middle: in a 200 x 40 button at (130, 12).
    m_arrImg = UI::ImageView::make({ frame.width() / 2 + 30, (frame.height() - 16) / 2, 16, 16 });
    m_arrImg->setImage(UI::Image::named("qoa_home_arr"));
    addSubview(m_arrImg);
}
