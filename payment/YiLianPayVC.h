#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>

namespace Fnd {
class Json;
class Timer;
}

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
class TextField;
class View;
}

// Bank-card quick pay with a saved card: the card chooser and its bottom sheet, the SMS code
// ("pay_gold", which also makes the order) with its 59-second resend count-down, the credit
// card's expiry and security code when the server asks for them, and the payment
// ("pay_gold_yilian"). The saved cards are AppDelegate's bankCardList.
class YiLianPayVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(YiLianPayVC, BaseVC)

    ~YiLianPayVC() override;

    void setCurrency_code(const Fnd::Str& value) { currency_code = value; }
    void setPayType(std::int32_t value) { payType = value; }
    void setAmountStr(const Fnd::Str& value) { amountStr = value; }
    void setIsPay(bool value) { isPay = value; }

    Fnd::Str currency_code;
    std::int32_t payType { 0 };
    Fnd::Str amountStr;
    bool isPay { false };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void myBankCardClick();
    void showBankListClick();
    void closeBankListClick();
    void getCodeClick();
    void payClick();
    void setDateStr();
    void timerEvent();
    // "0": no card data; anything else: the expiry and security-code rows shown.
    void showNeedPwdInput(const Fnd::Str& needPwd);
    // An alert no control opens: "解除绑定建行储蓄卡" with the message, "取消" and "解除绑定".
    void unbound(const Fnd::Str& message);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // "验证码已发送至尾号<last four>的手机" with the four digits in 0xFF9100.
    static Gfx::AttributedText codeSentLine(const Fnd::Str& mobile);
    // The pwd of "pay_gold_yilian": "" when no card data is needed, else the expiry without
    // "/" followed by the security code.
    static Fnd::Str cardPwd(const Fnd::Str& needPwd, const Fnd::Str& expiry, const Fnd::Str& securityCode);

    int choseBankIndex() const { return m_choseBankIndex; }
    const Fnd::Str& yiLianOrderid() const { return m_yiLianOrderid; }
    const Fnd::Str& needPwd() const { return m_needPwd; }
    const std::shared_ptr<Fnd::Timer>& timer() const { return m_timer; }

    const std::shared_ptr<UI::Button>& chooserButton() const { return m_chooserBtn; }
    const std::shared_ptr<UI::Label>& chosePayTypeLabel() const { return m_chosePayTypeLabel; }
    const std::shared_ptr<UI::Label>& phoneNumberLabel() const { return m_phoneNumberLabel; }
    const std::shared_ptr<UI::View>& expiryRow() const { return m_view_06; }
    const std::shared_ptr<UI::View>& securityCodeRow() const { return m_view_07; }
    const std::shared_ptr<UI::TextField>& codeField() const { return inputField_05; }
    const std::shared_ptr<UI::TextField>& expiryField() const { return inputField_06; }
    const std::shared_ptr<UI::TextField>& securityCodeField() const { return inputField_07; }
    const std::shared_ptr<UI::Button>& expiryButton() const { return m_expiryBtn; }
    const std::shared_ptr<UI::Button>& getCodeButton() const { return getCodeBtn; }
    const std::shared_ptr<UI::Button>& payButton() const { return payBtn; }
    const std::shared_ptr<UI::Button>& bankListMask() const { return m_bankListMaskBtn; }
    const std::shared_ptr<UI::View>& bankListView() const { return m_bankListView; }
    const std::shared_ptr<UI::TableView>& bankCardTableView() const { return m_bankCardTableView; }

private:
    void initSubview();
    void initBankList();
    void showCard(const Fnd::Json& card);
    // Back to no order: order id, NeedPwd and the count-down (its timer stopped).
    void resetCodeState();
    void stopTimer();
    void clearCardFields();
    void pushNewCardForm();
    void pushOnTop(const std::shared_ptr<UI::ViewController>& screen);
    void realNameGate();

    int m_choseBankIndex { 0 };
    Fnd::Str m_yiLianOrderid { "" };
    Fnd::Str m_needPwd { "0" };
    int m_timerCount { 0 };
    std::shared_ptr<Fnd::Timer> m_timer;
    // Counts code requests and card changes: a code reply for an older one is dropped.
    std::uint64_t m_codeGeneration { 0 };
    bool m_codeInFlight { false };

    std::shared_ptr<UI::Button> m_chooserBtn;
    std::shared_ptr<UI::ImageView> m_chosePayTypeImg;
    std::shared_ptr<UI::Label> m_chosePayTypeLabel;
    std::shared_ptr<UI::Label> m_amountLabel;
    std::shared_ptr<UI::Label> m_phoneNumberLabel;
    std::shared_ptr<UI::View> m_view_05;
    std::shared_ptr<UI::TextField> inputField_05;
    std::shared_ptr<UI::View> m_view_06;
    std::shared_ptr<UI::TextField> inputField_06;
    std::shared_ptr<UI::Button> m_expiryBtn;
    std::shared_ptr<UI::View> m_view_07;
    std::shared_ptr<UI::TextField> inputField_07;
    std::shared_ptr<UI::Button> getCodeBtn;
    std::shared_ptr<UI::Button> payBtn;
    std::shared_ptr<UI::Button> m_bankListMaskBtn;
    std::shared_ptr<UI::View> m_bankListView;
    std::shared_ptr<UI::TableView> m_bankCardTableView;
};
