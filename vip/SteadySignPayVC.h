#pragma once

#include "platform/foundation/Str.h"
#include "vip/VipPayPage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {
class Button;
class ScrollView;
class View;
}

// The stable edition's pay page: the product card, eight fixed pay rows (tags 9001 to 9008)
// filled from the channel list with each channel's amount and currency, the Razer Gold / UniPin
// currency sheet, and the order ("ios_purchase") handed to the channel's payment route: the
// Alipay client, the cashier app, the WeChat express web cashier or the web cashier page.
// Every "PayResult" while the page lives, and the web cashier's result, are reported as toasts.
class SteadySignPayVC : public VipPayPage {
public:
    UI_OBJECT(SteadySignPayVC, VipPayPage)

    void viewDidLoad() override;

    // Builds the body: purchase kind, price in yuan, channel codes in display order.
    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const std::vector<std::string>& paySort);
    void toPay();
    void userPayIosPurchase();
    // Hides and removes the information overlay; the page never makes one, nothing calls this.
    void closeInfoView();

    static std::optional<int> convertedAmount(const std::string& price, const std::string& currency)
    {
        return VipPayRows::convertedAmount(price, currency);
    }

    const std::shared_ptr<UI::View>& tipView() const { return m_tipView; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }
    bool isOrdering() const { return m_ordering; }

protected:
    VipPayRows::ListedAmounts listedAmounts() const override { return VipPayRows::ListedAmounts::Converted; }

private:
    std::string m_payType;
    bool m_ordering { false };
    bool m_built { false };

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::View> m_tipView;
    std::shared_ptr<UI::Button> m_confirmButton;
    std::shared_ptr<UI::View> m_infoView;
};
