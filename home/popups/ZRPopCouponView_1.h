#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>

class ZRPopCouponView_1Delegate;

namespace UI {
class Button;
class TableView;
class View;
}

// The new-user coupon pop-up, full screen: the vouchers a registration grants ("new_reg_pop")
// listed in an envelope, the claim button (the delegate's to_login, then closing), the tick
// "放弃领取，不再提示" and the close button. Closing while ticked stores "newUserGiftNever" = "1".
// Counts once among the open pop-ups while it is in a view.
class ZRPopCouponView_1 : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    static constexpr const char* neverKey = "newUserGiftNever";

    UI_OBJECT(ZRPopCouponView_1, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    void setDelegate(const std::shared_ptr<ZRPopCouponView_1Delegate>& delegate) { m_delegate = delegate; }

    void getNewRegPop();
    // Ticks or unticks "放弃领取，不再提示".
    void backOutGetClick();
    void closeClick();
    // The claim button: the delegate opens the login, then the pop-up closes.
    void to_login();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // The vouchers listed, in the server's order.
    const Fnd::Json& couponList() const { return m_dataArray; }
    bool isTicked() const;
    const std::shared_ptr<UI::TableView>& couponTableView() const { return m_couponTableView; }
    const std::shared_ptr<UI::Button>& loginButton() const { return m_loginButton; }
    const std::shared_ptr<UI::Button>& neverButton() const { return m_neverButton; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    void initSubViews();

    std::weak_ptr<ZRPopCouponView_1Delegate> m_delegate;
    Fnd::Json m_dataArray { Fnd::Json::array() };
    std::shared_ptr<UI::View> m_newUserGiftView;
    std::shared_ptr<UI::View> m_inView;
    std::shared_ptr<UI::TableView> m_couponTableView;
    std::shared_ptr<UI::Button> m_loginButton;
    std::shared_ptr<UI::Button> m_neverButton;
    std::shared_ptr<UI::Button> m_closeButton;
    bool m_counted { false };
};
