#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
class View;
}

// Bank-card pay with a card typed in ("添加银行卡信息并支付"): card number, name, identity-card
// number and phone ask "pay_gold" for an SMS code (which makes the order and says whether the
// card's expiry and security code are needed); the code pays the order through
// "pay_gold_yilian". The card data stays in the fields: never logged, the expiry and security
// code masked and cleared on success or when the form is left.
class YiLianPayInfoViewController : public BaseVC {
public:
    UI_OBJECT(YiLianPayInfoViewController, BaseVC)

    static constexpr int countdownSeconds = 59;

    void setCurrency_code(const Fnd::Str& value) { currency_code = value; }
    void setPayType(std::int32_t value) { payType = value; }
    void setAmountStr(const Fnd::Str& value) { amountStr = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Controls.
    void getCodeClick();
    void payClick();
    void setDateStr();
    void timerEvent();
    // Shows the expiry and security-code rows unless the flag is "0", and moves what follows.
    void showNeedPwdInput(const Fnd::Str& needPwd);

    // "￥%.2f" of the amount text (an empty or unreadable text reads 0).
    static std::string amountText(const Fnd::Str& amount);
    // The expiry without "/" followed by the security code.
    static std::string pwdFrom(const Fnd::Str& expiry, const Fnd::Str& securityCode);

    Fnd::Str currency_code;
    std::int32_t payType { 0 };
    Fnd::Str amountStr;
    std::weak_ptr<Fnd::Timer> timer;

    // Fields 01 … 07: card number, name, identity card, phone, code, expiry, security code.
    const std::shared_ptr<UI::TextField>& inputField(int number) const { return m_fields.at(number - 1); }
    const std::shared_ptr<UI::View>& inputRow(int number) const { return m_rows.at(number - 1); }
    const std::shared_ptr<UI::Label>& payValueLabel() const { return m_payValueLabel; }
    const std::shared_ptr<UI::Button>& getCodeBtn() const { return m_getCodeBtn; }
    const std::shared_ptr<UI::Button>& payBtn() const { return m_payBtn; }
    const std::shared_ptr<UI::Button>& dateButton() const { return m_dateBtn; }
    const std::shared_ptr<UI::Label>& infoLabel() const { return m_payView_info_label; }
    const Fnd::Str& orderId() const { return m_yiLianOrderid; }
    const Fnd::Str& needPwd() const { return m_needPwd; }

private:
    void initSubview();
    void codeReply(const Fnd::Json& reply);
    void payReply(const Fnd::Json& reply);
    void clearCardSecrets();
    void layoutNotice();

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::ImageView> m_iconImg;
    std::shared_ptr<UI::Label> m_payValueLabel;
    std::array<std::shared_ptr<UI::View>, 7> m_rows;
    std::array<std::shared_ptr<UI::TextField>, 7> m_fields;
    std::shared_ptr<UI::Button> m_getCodeBtn;
    std::shared_ptr<UI::Button> m_dateBtn;
    std::shared_ptr<UI::Button> m_payBtn;
    std::shared_ptr<UI::Label> m_payView_info_label;
    Fnd::Str m_yiLianOrderid { "" };
    Fnd::Str m_needPwd { "0" };
    int m_timerCount { 0 };
    bool m_codeRequesting { false };
};
