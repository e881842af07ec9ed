#pragma once

#include "core/screens/BaseVC.h"
#include "payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/AlertViewDelegate.h"
#include "vip/VipPayRows.h"

#include <memory>
#include <string>
#include <vector>

namespace Fnd {
struct Notification;
}

namespace UI {
class Button;
class Label;
class ScrollView;
}

// The membership purchase page: the chosen term with its price in yuan, up to eight pay rows
// in the centre's order with the price in each channel's currency, the Razer Gold / UniPin
// currency sheet, and the order ("user_vip_pay_order_v2") handed to the channel: the Alipay
// client, the cashier app, the WeChat express web cashier or the web pay page. A paid Alipay
// order closes the page under the membership-opened pop-up; every "PayResult" while the page
// lives, and the web pay page's result, are reported as toasts.
class VipPayVC : public BaseVC, public SDKPayDoVCDelegate, public UI::AlertViewDelegate {
public:
    UI_OBJECT(VipPayVC, BaseVC)

    static constexpr int firstRowTag = VipPayRows::firstRowTag;
    static constexpr int rowCount = VipPayRows::rowCount;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // Builds the page once: term code, price in yuan, the centre's TWD price (not used: the
    // page computes its own) and the channel codes in display order.
    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd,
        const std::vector<std::string>& paySort);
    // Selects the row with this tag.
    void choseType(int tag);
    void toPay();
    void vipPayOrder();
    void PayResult(const Fnd::Notification& notification);
    // The web pay page's result ({"state": ...}).
    void payData(const Fnd::Json& data) override;
    // The cashier plug-in question: index 1 ("朕准了") installs the plug-in.
    void alertViewClickedButtonAtIndex(int index);
    void alertViewClickedButtonAtIndex(UI::AlertView&, int index) override { alertViewClickedButtonAtIndex(index); }
    void openSecurityControlFailed();
    void showCurrencyCodeView();
    void currencyCodeCloseClick();

    // The card title of a term code ("PLUS会员（90天）" for any code but "1", "2" and "3").
    static std::string termTitle(const std::string& payType);
    // The vip_level an order sends for a term code ("5" for any code but "1", "2" and "3").
    static std::string vipLevel(const std::string& payType);

    const std::shared_ptr<VipPayRows>& rows() const { return m_rows; }
    const std::string& payType() const { return m_payType; }
    const std::string& numCny() const { return m_numCny; }
    const std::string& currencyCode() const { return m_rows->currencyCode(); }
    const std::shared_ptr<UI::Label>& cardTitle() const { return m_cardTitle; }
    const std::shared_ptr<UI::Label>& cardPrice() const { return m_cardPrice; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }
    const std::string& wxPlugUrl() const { return m_wx_plug_url; }

private:
    std::string m_payType;
    std::string m_numCny;
    std::string m_wx_plug_url;
    bool m_built { false };
    std::shared_ptr<int> m_observerOwner;

    std::shared_ptr<VipPayRows> m_rows { VipPayRows::make() };
    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::Label> m_cardTitle;
    std::shared_ptr<UI::Label> m_cardPrice;
    std::shared_ptr<UI::Button> m_confirmButton;
};
