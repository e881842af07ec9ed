#pragma once

#include "account/LoginFlowScreen.h"
#include "account/login/MorePhoneAccountViewDelegate.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string>
#include <vector>

class MobileRegisterDelegate;

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class TextField;
}

// The mobile-code login screen, which also registers numbers new to the platform: the
// default login screen. Lives in the login flow that the router presents full screen (root,
// flag "1"), or is pushed by the account login screen.
class MobileRegisterVC : public LoginFlowScreen, public MorePhoneAccountViewDelegate {
public:
    UI_OBJECT(MobileRegisterVC, LoginFlowScreen)

    std::weak_ptr<MobileRegisterDelegate> delegate;

    // view1 is the number row.
    std::shared_ptr<UI::TextField> phoneText;
    std::shared_ptr<UI::TextField> codeText;
    std::vector<std::string> m_phoneList;
    std::shared_ptr<UI::Button> codeBtn;
    std::shared_ptr<UI::Button> regBtn;
    std::weak_ptr<Fnd::Timer> timer;

    void viewDidLoad() override;

    void getCode();
    void timerEvent();
    void userReg();
    void moreAccount() override;
    void chooseAccount(const Fnd::Str& account) override;
    void to_login();

private:
    void initSubView();
    void tellOpener(bool succeeded) override;
    // The login button follows the tick.
    void tickChanged(bool ticked) override;
};
