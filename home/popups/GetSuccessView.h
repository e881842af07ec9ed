#pragma once

#include "platform/ui/View.h"

#include <memory>

class GetSuccessView_Delegate;

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class ImageView;
class Label;
}

// The coupon-claimed pop-up over a dimmed screen: a 250u × 170u card with "领取成功" (0x288DFF,
// "getSuccessImg_0") or "已领取" (0x666666, "getSuccessImg_1"), and "查看我的优惠券" (the
// delegate's seeGetSuccess). It closes itself 2 seconds after it was made, or on a tap outside
// the card. Not counted among the open pop-ups.
class GetSuccessView : public UI::View {
public:
    static constexpr double closeDelay = 2.0;

    UI_OBJECT(GetSuccessView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // 0: claimed now; any other value: claimed before.
    void setData(int state);
    bool alreadyClaimed() const { return m_state != 0; }
    void setDelegate(const std::shared_ptr<GetSuccessView_Delegate>& delegate) { m_delegate = delegate; }

    void seeClick();
    void closeClick();

    const std::shared_ptr<UI::Label>& titleLabel() const { return m_title; }
    const std::shared_ptr<UI::Button>& seeButton() const { return m_seeButton; }

private:
    void initUI();
    void stopTimer();

    std::weak_ptr<GetSuccessView_Delegate> m_delegate;
    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::Label> m_title;
    std::shared_ptr<UI::ImageView> m_successImg;
    std::shared_ptr<UI::Button> m_seeButton;
    std::shared_ptr<Fnd::Timer> m_timer;
    int m_state { 0 };
};
