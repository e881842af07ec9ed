#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The recommended-channel explanation of the recharge page: a centred card with "说明", the
// four rules of the offer and "我知道了" over a dark mask; the mask and the button hide it.
// Made once and then only hidden and shown.
class RecommendPaymentTipView : public UI::View {
public:
    UI_OBJECT(RecommendPaymentTipView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

private:
    std::shared_ptr<UI::Button> m_confirm;
};
