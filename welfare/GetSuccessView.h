#pragma once

#include "platform/ui/View.h"

#include <memory>

class GetSuccessView_Delegate;

namespace UI {
class Button;
class Label;
}

// The coupon-received pop-up over a veil: the already-claimed text in grey 0x666666, or the
// just-claimed text in 0x288DFF, and the button "查看我的优惠券" (the delegate's
// seeGetSuccess). It closes itself 2 seconds after it is added to a view, or when the veil
// is tapped.
class GetSuccessView : public UI::View {
public:
    static constexpr double closeDelay = 2;

    UI_OBJECT(GetSuccessView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // The box stays centred whatever frame is given after init.
    void layoutSubviews() override;
    void didMoveToSuperview() override;

    // true: the coupon had been claimed before.
    void setData(bool alreadyClaimed);
    bool alreadyClaimed() const { return m_alreadyClaimed; }
    void setDelegate(const std::shared_ptr<GetSuccessView_Delegate>& delegate) { m_delegate = delegate; }

    void seeClick();
    void close();

    const std::shared_ptr<UI::Label>& textLabel() const { return m_text; }
    const std::shared_ptr<UI::Button>& seeButton() const { return m_seeButton; }

private:
    std::weak_ptr<GetSuccessView_Delegate> m_delegate;
    std::shared_ptr<UI::View> m_box;
    std::shared_ptr<UI::Label> m_text;
    std::shared_ptr<UI::Button> m_seeButton;
    bool m_alreadyClaimed { false };
    bool m_closeScheduled { false };
};
