#pragma once

#include "core/screens/BaseVC.h"
#include "payment/SDKPayDoVCDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "vip/VipPayRows.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fnd {
struct Notification;
}

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class TableView;
class View;
class WebView;
}

// The stable edition's pay page: the product card, eight fixed pay rows (tags 9001 to 9008)
// filled from the channel list with each channel's amount and currency, the Razer Gold / UniPin
// currency sheet, and the order ("ios_purchase") handed to the channel's payment route: the
// Alipay client, the cashier app, the WeChat express web cashier or the web cashier page.
// Every "PayResult" while the page lives, and the web cashier's result, are reported as toasts.
class SteadySignPayVC : public BaseVC,
                        public SDKPayDoVCDelegate,
                        public UI::AlertViewDelegate {
public:
    UI_OBJECT(SteadySignPayVC, BaseVC)

    static constexpr int firstRowTag = VipPayRows::firstRowTag;
    static constexpr int rowCount = VipPayRows::rowCount;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // Builds the body: purchase kind, price in yuan, channel codes in display order.
    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const std::vector<std::string>& paySort);
    // Selects the row with this tag.
    void choseType(int tag);
    // Opens the currency sheet for "7" and "51".
    void setCurrencyCode(const std::string& code);
    void toPay();
    void userPayIosPurchase();
    void PayResult(const Fnd::Notification& notification);
    // The web cashier's result ({"state": ...}).
    void payData(const Fnd::Json& data) override;
    // The cashier plug-in question: index 1 ("朕准了") installs the plug-in.
    void alertViewClickedButtonAtIndex(int index);
    void alertViewClickedButtonAtIndex(UI::AlertView&, int index) override { alertViewClickedButtonAtIndex(index); }
    void openSecurityControlFailed();
    // Hides and removes the information overlay; the page never makes one, nothing calls this.
    void closeInfoView();
    void showCurrencyCodeView();
    void currencyCodeCloseClick();
    // Chooses a currency of the sheet's list.
    void choseCurrency(size_t row);

    static std::optional<int> convertedAmount(const std::string& price, const std::string& currency)
    {
        return VipPayRows::convertedAmount(price, currency);
    }

    // The pay rows and the currency sheet.
    const std::shared_ptr<VipPayRows>& rows() const { return m_rows; }
    const std::string& currencyCode() const { return m_rows->currencyCode(); }
    int choseIndex() const { return m_rows->choseIndex(); }
    const std::vector<std::string>& paySort() const { return m_rows->paySort(); }
    const std::shared_ptr<UI::Button>& payBtn(int index) const { return m_rows->payBtn(index); }
    const std::shared_ptr<UI::Label>& payNumber(int index) const { return m_rows->payNumber(index); }
    const std::shared_ptr<UI::Label>& payLab(int index) const { return m_rows->payLab(index); }
    const std::shared_ptr<UI::View>& tipView() const { return m_tipView; }
    const std::shared_ptr<UI::View>& currencyCodeView() const { return m_rows->currencyCodeView(); }
    const std::shared_ptr<UI::View>& selectCurrencyBackgroundView() const { return m_rows->selectCurrencyBackgroundView(); }
    const std::shared_ptr<UI::TableView>& payTypeTableView() const { return m_rows->payTypeTableView(); }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }
    bool isOrdering() const { return m_ordering; }
    const std::string& wxPlugUrl() const { return m_wx_plug_url; }

private:
    std::string m_payType;
    std::string m_wx_plug_url;
    bool m_ordering { false };
    bool m_built { false };
    std::shared_ptr<int> m_observerOwner;

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<VipPayRows> m_rows { VipPayRows::make() };
    std::shared_ptr<UI::View> m_tipView;
    std::shared_ptr<UI::Button> m_confirmButton;
    std::shared_ptr<UI::View> m_infoView;
};
