#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

// The coupon pop-up after real-name verification, full screen over the root tab bar.
// Least form: it counts itself among the open pop-ups while it is in a view; its own layout is
// still to be built.
class ZRPopCouponView_2 : public UI::View {
public:
    UI_OBJECT(ZRPopCouponView_2, UI::View)

    void didMoveToSuperview() override;

    void setAmount(const Fnd::Str& amount) { m_amount = amount; }
    const Fnd::Str& amount() const { return m_amount; }

private:
    Fnd::Str m_amount;
    bool m_counted { false };
};
