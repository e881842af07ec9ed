#pragma once

#include "platform/ui/View.h"

#include <memory>

// The membership-opened pop-up, shown after a purchase paid through the Alipay client: a
// card over a dimmed screen and one button; a tap on the dimmed area or the button closes it.
class VipSuccessView : public UI::View {
public:
    UI_OBJECT(VipSuccessView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // Builds the content; the state is not used (the pay pages pass 0, the trial page 1).
    void setVipState(int state);
    void closeClick();
    void initUI() { }
};
