#pragma once

#include "core/screens/BaseVC.h"
#include "payment/SDKPayDoVCDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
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
                        public UI::AlertViewDelegate,
                        public UI::TableViewDataSource,
                        public UI::TableViewDelegate {
public:
    UI_OBJECT(SteadySignPayVC, BaseVC)

    static constexpr int firstRowTag = 9001;
    static constexpr int rowCount = 8;
    static constexpr double sheetHeight = 520;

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

    // Channel rows: icon, name, the amount text for the price.
    static std::shared_ptr<const Gfx::Image> payIcon(const std::string& code);
    static std::string getPayNameString(const std::string& code);
    // The whole amount to pay in `currency` for a price in yuan, by the shared rates in single
    // precision, rounded up; nothing when the rate is not a positive finite number.
    static std::optional<int> convertedAmount(const std::string& price, const std::string& currency);

    const std::string& currencyCode() const { return m_currency_code; }
    int choseIndex() const { return m_choseType; }
    const std::vector<std::string>& paySort() const { return m_pay_sort; }
    const std::shared_ptr<UI::Button>& payBtn(int index) const { return m_payBtn[index]; }
    const std::shared_ptr<UI::Label>& payNumber(int index) const { return m_payNumber[index]; }
    const std::shared_ptr<UI::Label>& payLab(int index) const { return m_payLab[index]; }
    const std::shared_ptr<UI::View>& tipView() const { return m_tipView; }
    const std::shared_ptr<UI::View>& currencyCodeView() const { return m_currencyCodeView; }
    const std::shared_ptr<UI::View>& selectCurrencyBackgroundView() const { return m_selectCurrencyBackgroundView; }
    const std::shared_ptr<UI::TableView>& payTypeTableView() const { return m_payTypeTableView; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }
    bool isOrdering() const { return m_ordering; }
    const std::string& wxPlugUrl() const { return m_wx_plug_url; }

    // The currency sheet's list.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

private:
    std::string selectedCode() const;
    const std::vector<std::string>& currencyList() const;
    // "-%d %@" of the converted amount, "" without one.
    std::string convertedText(const std::string& currency) const;
    std::string getPayNumberString(const std::string& code) const;
    void setCanPayTypeShow();
    void setAllPayNumbers(const std::string& text);
    void initCurrencyCodeView();
    void handleOrderReply(const Fnd::Json& reply, const std::string& code);
    void payWithAlipay(const Fnd::Json& data);
    void payWithCashierApp(const Fnd::Json& data);

    std::string m_payType;
    std::string m_numCny;
    std::string m_numTwd;
    std::vector<std::string> m_pay_sort;
    int m_choseType { 0 };
    std::string m_currency_code;
    std::vector<std::string> m_currencyCodeRazerGoldArray;
    std::vector<std::string> m_currencyCodeUniPinArray;
    std::string m_wx_plug_url;
    bool m_ordering { false };
    bool m_built { false };
    std::shared_ptr<int> m_observerOwner;

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::array<std::shared_ptr<UI::Button>, rowCount> m_payBtn;
    std::array<std::shared_ptr<UI::ImageView>, rowCount> m_payImg;
    std::array<std::shared_ptr<UI::Label>, rowCount> m_payLab;
    std::array<std::shared_ptr<UI::Label>, rowCount> m_payNumber;
    std::array<std::shared_ptr<UI::ImageView>, rowCount> m_payStateImg;
    std::shared_ptr<UI::View> m_tipView;
    std::shared_ptr<UI::Button> m_confirmButton;
    std::shared_ptr<UI::View> m_currencyCodeView;
    std::shared_ptr<UI::View> m_selectCurrencyBackgroundView;
    std::shared_ptr<UI::TableView> m_payTypeTableView;
    std::shared_ptr<UI::View> m_infoView;
};
