#pragma once

#include "account/MobileRegisterDelegate.h"
#include "account/login/MoreAccountViewDelegate.h"
#include "account/register/RegisterDelegate.h"
#include "account/register/UsernameRegisterDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ViewController.h"

#include <memory>

class LoginVCDelegate;

namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
}

// The account-and-password login screen. Lives in the login flow that the router presents
// full screen (root, flag "1"), or is pushed by the mobile-code login screen. Closing it, a
// good login or a registration screen's success ends the whole presented flow.
class LoginVC : public UI::ViewController,
                public RegisterDelegate,
                public UsernameRegisterDelegate,
                public MoreAccountViewDelegate,
                public MobileRegisterDelegate {
public:
    UI_OBJECT(LoginVC, UI::ViewController)

    // "1" when the router opened it as the root of the login flow.
    Fnd::Str flag;
    std::weak_ptr<LoginVCDelegate> delegate;

    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> view1;
    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> psdText;
    std::shared_ptr<UI::Button> showBtn;
    std::shared_ptr<UI::Button> tickBtn;
    std::shared_ptr<UI::Button> loginBtn;
    // The drop-down arrow of the login-name row; nil when no name is remembered.
    std::shared_ptr<UI::Button> moreBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void userLogin();
    void moreAccount();
    void chooseAccount(const Fnd::Str& account) override;
    void showPsd();
    void tickClick();
    void to_tk();
    void to_tk_agreement_privacy();
    void to_GameServiceAgreement();
    void to_reg();
    void to_forget();
    void to_userLogin();
    void back();
    void registerSuccess() override;
    void usernameRegisterSuccess() override;

private:
    void initSubView();
};
