#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/View.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class Label;
class ScrollView;
class TextField;
}

// Told by the amount sheet; every operation is optional (the defaults do nothing).
class RechargeChoseAmountViewDelegate {
public:
    virtual ~RechargeChoseAmountViewDelegate() = default;
    // The sheet is closing after a hand-off or a tap on the dimmed background.
    virtual void closePayTypeView() { }
    // Open the web cashier at the order's pay address.
    virtual void toPaydoVC(const Fnd::Str& payURL) { (void)payURL; }
    // A payment result code as text ("1": paid).
    virtual void payCallback(const Fnd::Str& code) { (void)code; }
};

// The recharge page's amount sheet: a dimmed full-screen overlay with a white panel that
// shows the chosen pay channel, eight amounts (or a typed one) in the channel's currency, the
// coin rate and the payable sum, and a pay button that creates the order ("pay_gold") and
// hands it to the Alipay client, the cashier app, the web cashier or the bank-card pages.
//
// Calling order: make (whole screen), the list and channel setters, setIsQuickPay(true),
// updateData(channel), setDelegate, add it to the navigation view, setDefaultAmountIndex.
// Amount lists are JSON arrays of numbers or texts as the server sent them.
class RechargeChoseAmountView : public UI::View, public UI::AlertViewDelegate {
public:
    UI_OBJECT(RechargeChoseAmountView, UI::View)

    RechargeChoseAmountView();
    ~RechargeChoseAmountView() override;

    void initWithFrame(const Gfx::Rect& frame) override;

    // --- Properties set by the opener.
    Fnd::Str money;
    Fnd::Str out_trade_no;
    std::weak_ptr<RechargeChoseAmountViewDelegate> delegate;
    Fnd::Json twdData { Fnd::Json::missing() };
    Fnd::Json usdData { Fnd::Json::missing() };
    Fnd::Json cnyData { Fnd::Json::missing() };
    Fnd::Json credit_arr { Fnd::Json::missing() };
    Fnd::Json hkd_arr { Fnd::Json::missing() };
    Fnd::Json idr_arr { Fnd::Json::missing() };
    Fnd::Json myr_arr { Fnd::Json::missing() };
    Fnd::Json sgd_arr { Fnd::Json::missing() };
    Fnd::Json thb_arr { Fnd::Json::missing() };
    Fnd::Json twd_arr { Fnd::Json::missing() };
    Fnd::Json usd_arr { Fnd::Json::missing() };
    Fnd::Json vnd_arr { Fnd::Json::missing() };
    Fnd::Json brl_arr { Fnd::Json::missing() };
    Fnd::Json buk_arr { Fnd::Json::missing() };
    Fnd::Json lak_arr { Fnd::Json::missing() };
    Fnd::Json php_arr { Fnd::Json::missing() };
    // Payment-day tiers: members [[lower, upper, percent], ..., [lower, percent]]; others
    // [threshold, percent].
    Fnd::Json rebateArray { Fnd::Json::missing() };
    Fnd::Json noVipRebateArray { Fnd::Json::missing() };
    // The recommended-channel offer; its first entry is read.
    Fnd::Json recommend_ex_array { Fnd::Json::missing() };
    bool isUsdRecharge { false };
    std::int32_t p99pay_show { 0 };
    bool isQuickPay { false };
    std::int32_t payType { 0 };
    Fnd::Str changeCurrencyCode;
    Fnd::Str paytype_code_id;
    // Razer Gold mode: 0 plain, 1 currency choice, 2 PIN, 3 Visa & Master.
    std::int32_t molpayType { 0 };
    Fnd::Str coupon_intro;

    void setDelegate(std::weak_ptr<RechargeChoseAmountViewDelegate> value) { delegate = std::move(value); }
    void setTwdData(Fnd::Json value) { twdData = std::move(value); }
    void setUsdData(Fnd::Json value) { usdData = std::move(value); }
    void setCnyData(Fnd::Json value) { cnyData = std::move(value); }
    void setCredit_arr(Fnd::Json value) { credit_arr = std::move(value); }
    void setHkd_arr(Fnd::Json value) { hkd_arr = std::move(value); }
    void setIdr_arr(Fnd::Json value) { idr_arr = std::move(value); }
    void setMyr_arr(Fnd::Json value) { myr_arr = std::move(value); }
    void setSgd_arr(Fnd::Json value) { sgd_arr = std::move(value); }
    void setThb_arr(Fnd::Json value) { thb_arr = std::move(value); }
    void setTwd_arr(Fnd::Json value) { twd_arr = std::move(value); }
    void setUsd_arr(Fnd::Json value) { usd_arr = std::move(value); }
    void setVnd_arr(Fnd::Json value) { vnd_arr = std::move(value); }
    void setBrl_arr(Fnd::Json value) { brl_arr = std::move(value); }
    void setBuk_arr(Fnd::Json value) { buk_arr = std::move(value); }
    void setLak_arr(Fnd::Json value) { lak_arr = std::move(value); }
    void setPhp_arr(Fnd::Json value) { php_arr = std::move(value); }
    void setRebateArray(Fnd::Json value) { rebateArray = std::move(value); }
    void setNoVipRebateArray(Fnd::Json value) { noVipRebateArray = std::move(value); }
    void setRecommend_ex_array(Fnd::Json value) { recommend_ex_array = std::move(value); }
    void setIsUsdRecharge(bool value) { isUsdRecharge = value; }
    void setP99pay_show(std::int32_t value) { p99pay_show = value; }
    void setIsQuickPay(bool value) { isQuickPay = value; }
    void setPayType(std::int32_t value) { payType = value; }
    void setChangeCurrencyCode(Fnd::Str value) { changeCurrencyCode = std::move(value); }
    void setPaytype_code_id(Fnd::Str value) { paytype_code_id = std::move(value); }
    void setMolpayType(std::int32_t value) { molpayType = value; }
    void setCoupon_intro(Fnd::Str value) { coupon_intro = std::move(value); }

    // --- Binding and layout.
    // Binds the channel: builds the layout, sets title, currency, channel row or currency
    // buttons and amounts, and slides the panel in.
    void updateData(std::int32_t channel);
    void initSubview();
    // Selects the default amount button: "1".."8" (text or number); anything else the first.
    void setDefaultAmountIndex(const Fnd::Json& index);
    // Resets the pay button title and hides the promotional marks.
    void updateRechargeActionState();
    void setNumberBtnRed(bool hidden);
    void timerSender();

    // --- Currency, amounts and input.
    void selectCurrency(const std::shared_ptr<UI::Button>& button);
    void selectNumberBtnClick(const std::shared_ptr<UI::Button>& button);
    // Marks the amount button of that tag (2001..2008) as chosen; 0 marks none.
    void setNumberBtnColor(std::int32_t tag);
    // Rewrites the payable and rate texts for the amount (nothing: the amount in use).
    void setNumberLabel(const std::optional<Fnd::Str>& amount = std::nullopt);
    void setRateLabel(const Fnd::Str& amount);
    void textFieldDidChange();

    // --- Order, dispatch and closing.
    void paydo();
    void payBtnClicktimerSender();
    void alipay(const Fnd::Str& amount);
    void weixinPay(const Fnd::Str& amount);
    void openSecurityControlFailed();
    // The plug-in alert's answer: 1 installs, anything else only closes.
    void alertViewClickedButtonAtIndex(int index);
    void alertViewClickedButtonAtIndex(UI::AlertView&, int index) override { alertViewClickedButtonAtIndex(index); }
    void myBankCardClick();
    void closeView();
    void blackClick();
    void blackViewClick();

    // --- Read by the recharge page and by tests.
    // The amount in use as the pay button reads it: the typed text, or the chosen button's
    // list entry; empty when there is none.
    Fnd::Str payAmount() const;
    // The amount the texts show: as payAmount, "0.00" when there is none.
    Fnd::Str amountInUse() const;
    const Fnd::Str& currencyCode() const { return m_currency_code; }
    std::int32_t chosenAmount() const { return m_pechargeChose; }
    bool isCustomInput() const { return m_isCustomInput; }
    bool isPayButtonArmed() const { return m_isPayBtnClick; }
    float panelExtraHeight() const { return m_bgViewH; }
    double mainFontSize() const { return m_fontSize1; }
    double smallFontSize() const { return m_fontSize2; }
    const std::shared_ptr<UI::View>& panel() const { return bgView; }
    const std::shared_ptr<UI::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UI::Label>& choseRechargeLabel() const { return m_choseRechargeLabel; }
    const std::shared_ptr<UI::Label>& rateLabel() const { return m_rate_cny_label; }
    const std::shared_ptr<UI::Label>& dailyRateLabel() const { return m_rate_cny_label_1; }
    const std::shared_ptr<UI::Label>& paymentDayRateLabel() const { return m_rate_cny_label_2; }
    const std::shared_ptr<UI::Label>& payableLabel() const { return m_rechargeNumberlabel; }
    const std::shared_ptr<UI::TextField>& customInput() const { return m_customInputText; }
    const std::shared_ptr<UI::Button>& payButton() const { return bottomBtn; }
    const std::vector<std::shared_ptr<UI::Button>>& numberButtons() const { return m_numberBtnArray; }
    const std::vector<std::shared_ptr<UI::Label>>& numberLabels() const { return m_numberLabelArray; }
    const std::vector<std::shared_ptr<UI::Label>>& numberTypeLabels() const { return m_numberTypeLabelArray; }
    const std::vector<std::shared_ptr<UI::Label>>& badges() const { return m_badges; }
    // typeBtn1..typeBtn10; empty slots for channels without currency buttons.
    const std::array<std::shared_ptr<UI::Button>, 10>& currencyButtons() const { return m_typeBtns; }
    // The channel row (tags 1001, 3001, 4001, 9001); null when the channel has none.
    const std::shared_ptr<UI::Button>& channelRow() const { return m_channelRow; }
    const std::shared_ptr<UI::Button>& bankCardButton() const { return m_bankCardBtn; }

    // A phone whose screen mode is 1125 x 2436 pixels: a taller panel, a higher bottom bar.
    static bool isTallPhone();
    // The amount list of the channel and currency in use; null when there is none.
    const Fnd::Json* amountList() const;
    // The currency written after the payable amount, and the rate text (yuan per unit).
    std::string displayCurrency() const;
    std::string rateText() const;

private:
    float panelHeight() const;
    // The payment-day offer names this sheet's channel.
    bool offerApplies() const;
    void makeChannelRow(std::int32_t channel);
    void makeCurrencyButtons(std::int32_t channel);
    void clearCustomInput();
    void textFieldDidBeginEditing(UI::TextField& field);
    void textFieldDidEndEditing();
    bool shouldChangeCharacters(UI::TextField& field, Gfx::TextRange range, const std::string& replacement);
    // The web-pay order of the amount; its reply opens the cashier.
    void webPay(const Fnd::Str& amount);
    // An app-payment order (Alipay client, cashier app): the reply's identity and error
    // states handled, the order number recorded, then the step with the reply's data.
    using AppOrderStep = std::function<void(RechargeChoseAmountView&, const Fnd::Json& data)>;
    void appOrder(std::int32_t channel, const Fnd::Str& amount, AppOrderStep step);
    void openBankCardPage(const Fnd::Str& amount);
    // Shows the real-name page, unless the user has a real name on record.
    void askRealName();
    // Closing slide and back slide, each ending with the sheet removed after 0.25 s.
    void closeSlide();
    void backSlide();
    void removeAfterSlide();

    double m_fontSize1 { 15 };
    double m_fontSize2 { 12 };
    float m_bgViewH { 0 };
    std::int32_t m_pechargeChose { 1 };
    bool m_isCustomInput { false };
    Fnd::Str m_currency_code { "TWD" };
    Fnd::Str m_recommendExStr { "0" };
    Fnd::Str m_recommendExTypeStr { "0" };
    bool m_isPayBtnClick { true };
    std::shared_ptr<Fnd::Timer> m_payBtnClickTimer;
    std::shared_ptr<Fnd::Timer> m_couponIntroTimer;
    Fnd::Str m_wx_plug_url;

    std::shared_ptr<UI::View> blackView;
    std::shared_ptr<UI::View> bgView;
    std::shared_ptr<UI::Label> m_titleLabel;
    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::Label> m_choseRechargeLabel;
    std::shared_ptr<UI::Label> m_rate_cny_label;
    std::shared_ptr<UI::Label> m_rate_cny_label_1;
    std::shared_ptr<UI::Label> m_rate_cny_label_2;
    std::shared_ptr<UI::View> m_customView;
    std::shared_ptr<UI::TextField> m_customInputText;
    std::shared_ptr<UI::Label> m_rechargeNumberlabel;
    std::shared_ptr<UI::Label> m_actAddGoldlabel;
    std::shared_ptr<UI::Button> bottomBtn;
    std::vector<std::shared_ptr<UI::Label>> m_badges;
    std::array<std::shared_ptr<UI::Button>, 10> m_typeBtns;
    std::shared_ptr<UI::Button> m_channelRow;
    std::shared_ptr<UI::Button> m_bankCardBtn;
    std::vector<std::shared_ptr<UI::Button>> m_numberBtnArray;
    std::vector<std::shared_ptr<UI::Label>> m_numberLabelArray;
    std::vector<std::shared_ptr<UI::Label>> m_numberTypeLabelArray;
};
