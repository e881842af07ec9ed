#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargePayConfig.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PaymentDateView;
class RecommendPaymentTipView;
class RechargeChannelSheet;

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}

// The platform-coin recharge page: the user header and balance, the logged-out promotion
// strip, the recommended-channel card above a grid of up to ten channels, the last-used
// channel and up to three purchase-service banners, in one scroll view. Each appearance
// while logged in loads the pay configuration ("pay_gold_page") and asks the root tab bar to
// connect the recharge WebSocket; logged out it opens the login screen (or returns to Home
// after a login closed from here). A channel opens its sub-channel sheet, the amount sheet
// or, for Razer Gold PIN, the page's own order. Results ("PayResult", the web cashier's
// payData) toast after 3 s and refresh the balance and the configuration. The socket is
// closed when the page goes away (BaseVC's teardown).
class RechargeVC : public BaseVC, public RechargeChoseAmountViewDelegate, public SDKPayDoVCDelegate {
public:
    UI_OBJECT(RechargeVC, BaseVC)

    // Sub-channel sheet states.
    static constexpr std::int32_t stateNone = 0;
    static constexpr std::int32_t stateChannels = 1;
    static constexpr std::int32_t stateCurrencies = 2;
    static constexpr std::int32_t stateRazerGold = 12;
    static constexpr std::int32_t stateMyCard = 13;
    static constexpr std::int32_t stateGash = 14;
    static constexpr std::int32_t stateGashTelecom = 301;
    // The result the web cashier reports when it was left by its back action.
    static constexpr const char* cashierLeftState = "675545345";
    // User default: when the failed-payment help page was last opened (seconds since 1970).
    static constexpr const char* failPayTimeKey = "failPayTime";

    void setBackFlag(Fnd::Str flag) { backFlag = std::move(flag); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool isRechargePage() const override { return true; }

    // --- Layout and binding.
    void initUI();
    void updateData();
    void updateUI();
    // Grid button index (0 ... 9) takes the title's icon and text; other indexes do nothing.
    void setPayTypeBtnShowContent(std::int32_t index, const std::string& title);
    void detailClick();
    // Called by nothing: hides the promotion strip and closes the sections up under it; sends
    // a logged-out user to the login and the Home tab.
    void tipsCloseClick();
    void selectTypeBtnClick();
    void purchaseServiceClick(std::int32_t tag);

    // --- Channel choice and hand-off.
    // Grid buttons (tags 1001 ... 1010), the recommended card and "去充值" (tag 1000).
    void selectPayTypeClick(std::int32_t tag);
    void changePay(const std::string& paytype, const std::string& currencyCode, const std::string& payTypeCodeId);
    void quickPay();
    void selectLastPayTypeClick();
    // The page's own order (Razer Gold PIN).
    void paydo();
    std::string getPayNumber() const { return ""; }
    // Shows the sub-channel sheet for a state.
    void showSheet(std::int32_t state);
    // A row of the sub-channel sheet.
    void selectSheetRow(std::int64_t row);
    // Called by nothing: the currency list without sliding, and back to the channel list.
    void showCurrencyTypeClick();
    void payTypeBackClick();
    // The amount sheet's delegate.
    void closePayTypeView() override;
    void toPaydoVC(const Fnd::Str& url) override;
    void payCallback(const Fnd::Str& result) override;

    // --- Explanations.
    void activityTipClick();
    void paymentDateClick() { showPaymentDateView(); }
    void showPaymentDateView();
    void showRecommendPaymentTipView();
    // Called by nothing.
    void recommendPaymentTipClick() { showRecommendPaymentTipView(); }
    void toVipCenter();
    // Called by nothing: claims the payment-day reward.
    void getPaymentDaysPtb();

    // --- Configuration, balance and results.
    void payorder();
    void applyPayConfig(const Fnd::Json& reply);
    void setGold();
    void payData(const Fnd::Json& result) override;
    void PayResult(const Fnd::Json& userInfo);
    void getCheckFailPay();
    // Called by nothing: the eight single rates of "get_currency_rate".
    void getCurrencyRate();
    // Whether "failPayTime" holds a time of today.
    static bool failPayShownToday();

    // --- Called by nothing.
    // The white "how to pay in a game" section under the last-used channel.
    void addExplainView();
    // The full-screen dimmer with the card 3-D verification panel, on the navigation view.
    void initSelectAmountView();
    // The reward dialog on the page's view, built once; the mask and the close hide it.
    void showRewardView();
    void rewardContentMaskClick();
    // The security plug-in question; confirming adds an empty web view and loads nothing.
    void installSecurityControl();
    // PayPal closed for the account: "paypal_show" 1 pushes the appeal result, 0 shows the
    // risk tip over the current screen (both answer false); any other value answers true.
    bool showPayPalAppeal();

    // --- State, for the views and the tests.
    RechargePayConfig config;
    std::vector<std::string> m_defaultPayTypeData;
    std::string paytype;
    std::string paytype_code_id;
    std::string currency_code;
    std::int32_t payTypeChoseState = stateNone;
    std::string fail_pay_max = "0";
    Fnd::Json m_purchaseServiceData = Fnd::Json::array();
    Fnd::Json m_purchaseServiceData_2 = Fnd::Json::object();
    // The rows of the sub-channel list of a state; empty for a state without one.
    std::vector<std::string> sheetRows(std::int32_t state) const;
    // The code of the recommended entry: paytype_1 when is_cn_ip is "1", else paytype_2; ""
    // without an entry.
    std::string recommendedCode() const;

    const std::shared_ptr<UI::Label>& goldLabel() const { return m_goldLabel; }
    const std::shared_ptr<UI::Label>& userNameLabel() const { return m_userNameLabel; }
    const std::shared_ptr<UI::View>& tipsView() const { return tipsView_; }
    const std::shared_ptr<UI::View>& payTypeView() const { return m_payTypeView; }
    const std::shared_ptr<UI::View>& lastPayTypeView() const { return m_lastPayTypeView; }
    const std::shared_ptr<UI::Button>& activityView() const { return m_activityView; }
    const std::shared_ptr<UI::Button>& payTypeButton(std::size_t index) const { return m_payTypeBtns.at(index); }
    const std::shared_ptr<UI::ImageView>& payTypeImage(std::size_t index) const { return m_payTypeImages.at(index); }
    const std::shared_ptr<UI::Label>& payTypeLabel(std::size_t index) const { return m_payTypeLabels.at(index); }
    const std::shared_ptr<RechargeChannelSheet>& channelSheet() const { return m_channelSheet; }
    const std::shared_ptr<PaymentDateView>& paymentDateView() const { return m_paymentDateView; }
    const std::shared_ptr<RecommendPaymentTipView>& recommendPaymentTipView() const { return m_recommendPaymentTipView; }
    const std::shared_ptr<UI::View>& explainView() const { return m_explainView; }
    const std::shared_ptr<UI::View>& showRewardDialog() const { return m_showRewardView; }

private:
    // A clear button over a frame that runs the page's method.
    static std::shared_ptr<UI::Button> tapArea(UI::View* parent, const Gfx::Rect& frame, std::function<void()> action);
    void buildNavigationBar();
    void buildHeader();
    void addPayTypeView();
    void addLastPayTypeView();
    void addPurchaseServiceView();
    void placeGrid(double top);
    void refreshAfterResult();
    // Binds the amount sheet to the page and shows it over the navigation controller.
    void openAmountSheet(const std::shared_ptr<RechargeChoseAmountView>& sheet, const std::string& code);

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::ImageView> m_userIcon;
    std::shared_ptr<UI::Label> m_userNameLabel;
    std::shared_ptr<UI::Label> m_goldLabel;
    std::shared_ptr<UI::View> tipsView_;
    std::shared_ptr<UI::Label> tipLabel;
    std::shared_ptr<UI::View> m_payTypeView;
    std::shared_ptr<UI::Label> payTypeTitle;
    std::shared_ptr<UI::Label> m_activityTip;
    std::shared_ptr<UI::Button> m_activityTip_btn;
    std::shared_ptr<UI::Button> m_activityView;
    std::shared_ptr<UI::ImageView> m_activityIcon;
    std::shared_ptr<UI::ImageView> m_activityIcon2;
    std::shared_ptr<UI::Button> m_activityIcon2_btn;
    std::shared_ptr<UI::Label> m_activityTitle;
    std::shared_ptr<UI::Label> m_activityExplain;
    std::shared_ptr<UI::Button> m_paymentDateClickBtn;
    std::shared_ptr<UI::View> lineView_1;
    std::array<std::shared_ptr<UI::Button>, 10> m_payTypeBtns;
    std::array<std::shared_ptr<UI::ImageView>, 10> m_payTypeImages;
    std::array<std::shared_ptr<UI::Label>, 10> m_payTypeLabels;
    std::shared_ptr<UI::View> m_lastPayTypeView;
    std::shared_ptr<UI::ImageView> paySuccess_image;
    std::shared_ptr<UI::Label> paySuccess_label;
    std::shared_ptr<UI::View> m_purchaseServiceView;
    std::array<std::shared_ptr<UI::ImageView>, 3> m_purchaseImgs;
    std::array<std::shared_ptr<UI::Button>, 3> m_purchaseBtns;
    std::shared_ptr<RechargeChannelSheet> m_channelSheet;
    std::shared_ptr<PaymentDateView> m_paymentDateView;
    std::shared_ptr<RecommendPaymentTipView> m_recommendPaymentTipView;
    std::shared_ptr<UI::View> m_explainView;
    std::shared_ptr<UI::View> m_selectAmountView;
    std::shared_ptr<UI::View> m_showRewardView;
};
