#pragma once

#include "platform/foundation/Str.h"
#include "vip/VipPayPage.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class Label;
}

// The membership purchase page: the chosen term with its price in yuan, up to eight pay rows
// in the centre's order with the price in each channel's currency, the Razer Gold / UniPin
// currency sheet, and the order ("user_vip_pay_order_v2") handed to the channel: the Alipay
// client, the cashier app, the WeChat express web cashier or the web pay page. A paid Alipay
// order closes the page under the membership-opened pop-up; every "PayResult" while the page
// lives, and the web pay page's result, are reported as toasts.
class VipPayVC : public VipPayPage {
public:
    UI_OBJECT(VipPayVC, VipPayPage)

    void viewDidLoad() override;

    // Builds the page once: term code, price in yuan, the centre's TWD price (not used: the
    // page computes its own) and the channel codes in display order.
    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd,
        const std::vector<std::string>& paySort);
    void toPay() override;
    void vipPayOrder();

    // The card title of a term code ("PLUS会员（90天）" for any code but "1", "2" and "3").
    static std::string termTitle(const std::string& payType);
    // The vip_level an order sends for a term code ("5" for any code but "1", "2" and "3").
    static std::string vipLevel(const std::string& payType);

    const std::string& payType() const { return m_payType; }
    const std::string& numCny() const { return m_numCny; }
    // The centre's TWD price as handed over; the page shows its own conversion.
    const std::string& numTwd() const { return m_numTwd; }
    const std::shared_ptr<UI::Label>& cardTitle() const { return m_cardTitle; }
    const std::shared_ptr<UI::Label>& cardPrice() const { return m_cardPrice; }

protected:
    VipPayRows::ListedAmounts listedAmounts() const override { return VipPayRows::ListedAmounts::Named; }

private:
    std::string m_payType;
    std::string m_numCny;
    std::string m_numTwd;
    bool m_built { false };

    std::shared_ptr<UI::Label> m_cardTitle;
    std::shared_ptr<UI::Label> m_cardPrice;
};
