#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The dimmed PayPal risk tip: PayPal payments are closed for the account; "忽略" closes it,
// "确认" closes it and pushes the PayPal appeal form on the current screen's navigation stack.
// A tap on the dimmed area does nothing.
class PaypalTipView : public UI::View {
public:
    UI_OBJECT_IDENTITY(PaypalTipView, UI::View)

    static std::shared_ptr<PaypalTipView> make(const Gfx::Rect& frame);

    void initSubview();
    void close();
    void trustApp();
    // An action no control sends.
    void downGame() { }

    const std::shared_ptr<UI::Button>& ignoreButton() const { return m_ignoreButton; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }

private:
    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::Button> m_ignoreButton;
    std::shared_ptr<UI::Button> m_confirmButton;
};
