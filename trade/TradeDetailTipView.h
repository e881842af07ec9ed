#pragma once

#include "platform/ui/View.h"

// The recharge-total note of a listing's detail page: a card over a dimmed screen, closed only
// by its "我知道了" button.
class TradeDetailTipView : public UI::View {
public:
    UI_OBJECT(TradeDetailTipView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void close();
};
