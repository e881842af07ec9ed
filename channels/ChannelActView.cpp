/*
 * Applies the channel look once the base strip is set up.
 */
#include "channels/ChannelActView.h"

void ChannelActView::initWithFrame(const Gfx::Rect& frame)
{
    CommendGameActView::initWithFrame(frame);
    setLook({ .separatorColor = 0xEEEEEE, .rowsHeight = stripHeight });
}
