#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

// The voucher pop-up after a real-name verification, full screen: the picture with the amount
// earned (bold 120u for one character, 80u otherwise), the "¥" badge, "元" and the close button.
// Counts once among the open pop-ups while it is in a view.
class ZRPopCouponView_2 : public UI::View {
public:
    UI_OBJECT(ZRPopCouponView_2, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    void setAmount(const Fnd::Str& amount);
    Fnd::Str amount() const;
    void close();

    const std::shared_ptr<UI::Label>& amountLabel() const { return m_label1; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    void initSubview();

    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_label3;
    std::shared_ptr<UI::Button> m_closeButton;
    bool m_counted { false };
};
