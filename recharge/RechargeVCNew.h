#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeEjectViewDelegate.h"
#include "recharge/RechargeVCNewChannel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class Button;
class Label;
class ScrollView;
class View;
}

// The multi-currency recharge page ("钱包充值"): the user and balance lines, notes, a quick
// recharge that repeats the last successful channel, and a fixed grid of eight channels that
// open the pay-channel sheet or the amount sheet. Its configuration loads on the first
// appearance and again only after a change of user. No screen opens it.
class RechargeVCNew : public BaseVC,
                      public SDKPayDoVCDelegate,
                      public RechargeChoseAmountViewDelegate,
                      public RechargeEjectViewDelegate {
public:
    UI_OBJECT(RechargeVCNew, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setBackBtnShowState(bool value) { m_isBackBtnShowState = value; }
    void payorder();
    void applyPayConfig(const Fnd::Json& reply);
    void updateUI();
    void selectTypeBtnClick(int tag);
    void quickPay();
    void selectRightItem();
    void toPaydoVC(const Fnd::Str& payURL) override;
    void payData(const Fnd::Json& result) override;
    void PayResult(const Fnd::Json& userInfo);
    void setGold() { }
    void paydo() { }
    // Offers the payment security plug-in's install; nothing sends it.
    void installSecurityControl();

    // The quick recharge's amount sheet: page type, sub-code and Razer Gold variant for the
    // last payment's pay type and sub-code.
    struct QuickChoice {
        std::int32_t pageType;
        std::string subCode;
        std::int32_t molpayType;
        bool operator==(const QuickChoice&) const = default;
    };
    static QuickChoice quickChoice(const std::string& paytype, const std::string& paytypeCodeId);

    RechargeVCNewChannel::Lists lists;
    std::int32_t m_p99pay_show { 0 };
    std::string paySuccess_currency_code { "0" };
    std::string paySuccess_paytype { "0" };
    std::string paySuccess_paytype_code_id { "0" };

    const std::shared_ptr<UI::Label>& userNameLabel() const { return m_userNameLabel; }
    const std::shared_ptr<UI::Button>& quickButton() const { return quickBtn; }
    const std::shared_ptr<UI::Label>& exchangeNote() const { return m_ratioCententLabel3; }
    const std::shared_ptr<UI::View>& quickLine() const { return lineView3; }

private:
    void initUI();
    // Where sheets go: the tab bar controller's view, or the navigation view with the back button.
    std::shared_ptr<UI::View> sheetHost() const;

    bool m_isBackBtnShowState { false };
    std::string m_oldUserName;
    double m_fontSize1 { 15 };
    double m_fontSize2 { 12 };
    double btnWidth { 0 };
    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::Label> m_userNameLabel;
    std::shared_ptr<UI::Label> m_goldLabel;
    std::shared_ptr<UI::Label> m_ratioLabel;
    std::shared_ptr<UI::Label> m_quickLabel_centent1;
    std::shared_ptr<UI::Label> m_ratioCententLabel3;
    std::shared_ptr<UI::Label> m_choseRechargeLabel;
    std::shared_ptr<UI::Label> m_cnyInfoLabel;
    std::shared_ptr<UI::Label> m_cnyInfoCententLabel;
    std::shared_ptr<UI::View> lineView3;
    std::shared_ptr<UI::View> lineView4;
    std::shared_ptr<UI::View> lineView5;
    std::shared_ptr<UI::Button> quickBtn;
    std::array<std::shared_ptr<UI::Button>, 8> m_typeBtns;
};
