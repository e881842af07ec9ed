#pragma once

#include "platform/ui/View.h"

// The game chooser's notice: the cases in which a role cannot be sold, closed by "我知道了".
class TradeChooseGameTipView : public UI::View {
public:
    UI_OBJECT(TradeChooseGameTipView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void knowClick();
};
