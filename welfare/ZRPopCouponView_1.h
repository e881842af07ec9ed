#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>

class ZRPopCouponView_1Delegate;

namespace UI {
class Button;
class Label;
class View;
}

// The new-user coupon pop-up, full screen: loads the vouchers a registration grants
// ("new_reg_pop") and lists them, with a login button (the delegate's to_login, then the
// pop-up closes), the tick "放弃领取，不再提示" and a close button. Closing with the tick set
// stores "newUserGiftNever" = "1". Counts itself among the open pop-ups while in a view.
class ZRPopCouponView_1 : public UI::View {
public:
    static constexpr const char* neverKey = "newUserGiftNever";

    UI_OBJECT(ZRPopCouponView_1, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    void setDelegate(const std::shared_ptr<ZRPopCouponView_1Delegate>& delegate) { m_delegate = delegate; }

    void loginClick();
    void neverClick();
    void close();

    // The "coupon_list" of the last "ok" reply.
    const Fnd::Json& couponList() const { return m_coupons; }
    const std::shared_ptr<UI::Button>& loginButton() const { return m_loginButton; }
    const std::shared_ptr<UI::Button>& neverButton() const { return m_neverButton; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    void getData();
    void showCoupons();

    std::weak_ptr<ZRPopCouponView_1Delegate> m_delegate;
    Fnd::Json m_coupons { Fnd::Json::array() };
    std::shared_ptr<UI::View> m_box;
    std::shared_ptr<UI::View> m_list;
    std::shared_ptr<UI::Button> m_loginButton;
    std::shared_ptr<UI::Button> m_neverButton;
    std::shared_ptr<UI::Button> m_closeButton;
    bool m_counted { false };
};
