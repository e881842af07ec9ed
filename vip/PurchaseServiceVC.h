#pragma once

#include "api/facades/UserApi.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "vip/VipPayPage.h"

#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class ImageView;
}

// The pay page of one goods entry of the recharge page's purchase banners: a membership term
// ("vip_center") or a coupon pack ("coupon"). The goods picture, the pay rows the server allows
// (reloaded on every appearance) with the price in each channel's currency, and the order
// ("user_vip_pay_order_v2" after the real-name gate, or the web host's coupon post) handed to
// the channel.
class PurchaseServiceVC : public VipPayPage {
public:
    UI_OBJECT(PurchaseServiceVC, VipPayPage)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Keeps the entry, takes its price and builds the page.
    void setDict(const Fnd::Json& dict);
    // Loads the allowed pay types.
    void userVipCenter();
    void toPay() override;
    void vipPayOrder();
    void closeInfoView();

    const std::shared_ptr<UI::ImageView>& picture() const { return m_picture; }

protected:
    VipPayRows::ListedAmounts listedAmounts() const override { return VipPayRows::ListedAmounts::Named; }
    // A paid coupon order closes the page with "购买成功".
    void alipayPaid() override;
    bool hidesNavigationBar() const override { return false; }

private:
    void takePaySort(const Fnd::Json& reply);
    // The chosen code when the list allows an order; "" otherwise.
    std::string orderCode() const;
    void couponOrder();
    // The order: goods id, the chosen code (captured for the reply) and the currency.
    using OrderCall = std::function<void(const Fnd::Str&, const Fnd::Str&, const Fnd::Str&, UserApi::Success, UserApi::Login,
        UserApi::Failure)>;
    void sendOrder(const OrderCall& call);

    Fnd::Json m_dict;
    std::string m_pageType;
    std::string m_numCny;
    bool m_built { false };
    bool m_listed { false };

    std::shared_ptr<UI::ImageView> m_picture;
    std::shared_ptr<UI::View> m_infoView;
};
