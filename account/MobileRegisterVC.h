#pragma once

#include "account/login/MorePhoneAccountViewDelegate.h"
#include "account/register/UsernameRegisterDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class MobileRegisterDelegate;

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
}

// The mobile-code login screen, which also registers numbers new to the platform: the
// default login screen. Lives in the login flow that the router presents full screen (root,
// flag "1"), or is pushed by the account login screen.
class MobileRegisterVC : public UI::ViewController,
                         public UsernameRegisterDelegate,
                         public MorePhoneAccountViewDelegate {
public:
    UI_OBJECT(MobileRegisterVC, UI::ViewController)

    // "1" when the router opened it as the root of the login flow.
    Fnd::Str flag;
    std::weak_ptr<MobileRegisterDelegate> delegate;

    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::View> view1;
    std::shared_ptr<UI::TextField> phoneText;
    std::shared_ptr<UI::TextField> codeText;
    std::vector<std::string> m_phoneList;
    std::shared_ptr<UI::Button> codeBtn;
    std::shared_ptr<UI::Button> regBtn;
    std::shared_ptr<UI::Button> tickBtn;
    // The drop-down arrow of the number row; nil when no number is remembered.
    std::shared_ptr<UI::Button> moreBtn;
    std::weak_ptr<Fnd::Timer> timer;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getCode();
    void timerEvent();
    void userReg();
    void moreAccount();
    void chooseAccount(const Fnd::Str& account) override;
    void tickClick();
    void to_tk();
    void to_tk_agreement_privacy();
    void to_GameServiceAgreement();
    void to_login();
    void to_userLogin();
    void back();
    void registerSuccess();
    void usernameRegisterSuccess() override;

private:
    void initSubView();
};
