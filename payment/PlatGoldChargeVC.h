#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "screenparts/payment/ChargeSuccViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
class View;
}

// The older coin purchase page: fixed amounts (10 to 1000 yuan) or a typed one of at most five
// digits, Alipay (the Alipay client) or WeChat (the cashier app, or its plug-in), always in
// CNY with the "app" pay mode, a legal name required first; results come back as toasts
// followed by a balance refresh. No screen opens it.
class PlatGoldChargeVC : public BaseVC, public ChargeSuccViewDelegate {
public:
    UI_OBJECT(PlatGoldChargeVC, BaseVC)

    static constexpr std::array<int, 6> amounts { 10, 30, 50, 100, 500, 1000 };
    // Button tags: amounts 100..105, the custom box 500, pay buttons 20 (Alipay) and 10 (WeChat).
    static constexpr int firstAmountTag = 100;
    static constexpr int customBoxTag = 500;
    static constexpr int alipayTag = 20;
    static constexpr int weChatTag = 10;

    // Starts listening for "PayResult".
    void init();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 0 no amount chosen, 1 a fixed amount, 2 the custom field.
    std::int32_t chooseType { 0 };
    // 0 none, 1 WeChat, 2 Alipay.
    std::int32_t payType { 0 };
    Fnd::Str money;
    Fnd::Str out_trade_no;

    void btnClick(int tag);
    void btnClick1(int tag);
    void chargeNow();
    void textFieldDidChange();
    void alipay();
    void weixinPay();
    void setGold();
    void getDownloadInfo1();
    void PayResult(const Fnd::Json& userInfo);
    void chargeSuccView_to_detail(std::int32_t which) override;
    void to_invite();

    // Whether a "PayResult" text reports a payment: the part after the first "=" is "0".
    // A text without "=" counts as not paid.
    static bool isPaidResult(const std::string& result);

    const std::shared_ptr<UI::TextField>& zdyText() const { return m_zdyText; }
    const std::shared_ptr<UI::Label>& goldLab() const { return m_goldLab; }
    const std::array<std::shared_ptr<UI::Button>, 6>& amountButtons() const { return m_amountButtons; }
    const std::shared_ptr<UI::Button>& confirmButton() const { return m_confirmButton; }

private:
    void buildHeader(UI::View& content, double width);
    void setGoldText(const std::string& coins, bool highlighted);
    bool shouldChangeCharacters(const std::string& current, std::size_t replacedLength, const std::string& replacement);
    // "pay_gold" in CNY with the "app" mode; an "ok" reply's data goes to `step`.
    void createOrder(std::int32_t paytype, std::function<void(PlatGoldChargeVC&, const Fnd::Json& data)> step);
    void offerPlugIn(const Fnd::Str& installLink);
    void paidToast();
    void failedToast();

    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> chargeView;
    std::shared_ptr<UI::TextField> m_zdyText;
    std::shared_ptr<UI::Label> m_goldLab;
    std::shared_ptr<UI::ImageView> m_img2;
    std::shared_ptr<UI::View> m_customBox;
    std::array<std::shared_ptr<UI::Button>, 6> m_amountButtons;
    std::shared_ptr<UI::Button> m_alipayButton;
    std::shared_ptr<UI::Button> m_weChatButton;
    std::shared_ptr<UI::Button> m_confirmButton;
};
