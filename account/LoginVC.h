#pragma once

#include "account/LoginFlowScreen.h"
#include "account/MobileRegisterDelegate.h"
#include "account/login/MoreAccountViewDelegate.h"
#include "account/register/RegisterDelegate.h"
#include "platform/foundation/Str.h"

#include <memory>

class LoginVCDelegate;

namespace UI {
class Button;
class TextField;
}

// The account-and-password login screen. Lives in the login flow that the router presents
// full screen (root, flag "1"), or is pushed by the mobile-code login screen. Closing it, a
// good login or a registration screen's success ends the whole presented flow.
class LoginVC : public LoginFlowScreen, public RegisterDelegate, public MoreAccountViewDelegate, public MobileRegisterDelegate {
public:
    UI_OBJECT(LoginVC, LoginFlowScreen)

    std::weak_ptr<LoginVCDelegate> delegate;

    // view1 is the login-name row.
    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> psdText;
    std::shared_ptr<UI::Button> showBtn;
    std::shared_ptr<UI::Button> loginBtn;

    void viewDidLoad() override;

    void userLogin();
    void moreAccount() override;
    void chooseAccount(const Fnd::Str& account) override;
    void showPsd();
    void to_reg();
    void to_forget();
    // Answers RegisterDelegate too.
    void registerSuccess() override;

private:
    void initSubView();
    void tellOpener(bool succeeded) override;
};
