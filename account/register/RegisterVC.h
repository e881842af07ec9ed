#pragma once

#include "account/register/UsernameRegisterDelegate.h"
#include "kernel/base/BaseVC.h"

#include <functional>
#include <memory>

namespace Fnd {
class Timer;
}
namespace UI {
class Button;
class ScrollView;
class TextField;
}
class RegisterDelegate;

// Registration with a mobile number, an SMS code and a password; the new user is logged in
// at once and the opener told (registerSuccess) before the screen pops. Opened only by the
// user-name registration screen's to_userLogin; the two open or go back to each other.
class RegisterVC : public BaseVC, public UsernameRegisterDelegate {
public:
    UI_OBJECT(RegisterVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UI::TextField> phoneText;
    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::TextField> psdText;
    std::shared_ptr<UI::Button> showBtn;
    std::shared_ptr<UI::Button> codeBtn;
    // The running count-down; the run loop keeps it.
    std::weak_ptr<Fnd::Timer> timer;
    // Selected: the user agreed.
    std::shared_ptr<UI::Button> tickBtn;
    std::shared_ptr<UI::Button> regBtn;
    std::shared_ptr<UI::Button> switchBtn;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::weak_ptr<RegisterDelegate> delegate;
    // Set by the opener: mirrors each change of this screen's tick on the opener's tick
    // (true: cleared). Called only while is_cn_ip is not "1".
    std::function<void(bool)> tickClauseClick;
    // Set by the opener; 1 once the view loaded; never read.
    int tickClause { 0 };

    // The user-name registration screen opened from here registered an account.
    void usernameRegisterSuccess() override;
    // The switch button: is_cn_ip not "1" pops; "1" pushes a user-name registration screen
    // whose tick mirrors on this one.
    void to_userLogin();

    void getCode();
    void timerEvent();
    void tickClick();
    void userReg();
    void showPsd();
    void to_tk();
    void to_tk_agreement_privacy();
    void to_GameServiceAgreement();

    // The tick as the opener's mirror block sets it (true: cleared, button grey and deaf).
    void setTickFromMirror(bool cleared);
};
