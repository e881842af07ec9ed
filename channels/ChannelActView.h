#pragma once

#include "screenparts/cards/CommendGameActView.h"

// The announcement ticker of the channel pages: the recommend page's strip with the channel
// look, a 0xEEEEEE separator and its rows always placed for the full 54-point strip, so a
// strip collapsed to height 0 finds them in place when notices come back. The page holds it
// as `m_actView`; its tick holds it weakly and stops when the page (and so the strip) goes.
class ChannelActView : public CommendGameActView {
public:
    UI_OBJECT(ChannelActView, CommendGameActView)

    void initWithFrame(const Gfx::Rect& frame) override;
};
