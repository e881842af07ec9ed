#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>
#include <string_view>

namespace UI {
class Label;
}

// A full-screen pop-up announcing the coupon for a completed real-name verification: a card
// with the title, the amount and the coupon line over a dimmed screen. Made over the whole
// window with make(bounds); counts itself among the application's open pop-ups until closed.
class RealNameCertifyAwardView : public UI::View {
public:
    UI_OBJECT(RealNameCertifyAwardView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The amount as plain text: bold 120s when it is one character long, else bold 80s.
    void setAmount(const Fnd::Str& amount);
    // Leaves the pop-up count and removes the view.
    void close();

    std::shared_ptr<UI::Label> m_label1;
};
