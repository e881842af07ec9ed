#pragma once

#include "account/register/RegisterDelegate.h"
#include "kernel/base/BaseVC.h"

#include <functional>
#include <memory>

namespace Fnd {
class Json;
}
namespace UI {
class Button;
class ScrollView;
class TextField;
}
class UsernameRegisterDelegate;

// Registration with a user name and a password; the new user is logged in at once and the
// opener told (usernameRegisterSuccess) before the screen pops. Pushed by the two login
// screens, and by the mobile registration screen, whose success it passes on.
class UsernameRegisterVC : public BaseVC, public RegisterDelegate {
public:
    UI_OBJECT(UsernameRegisterVC, BaseVC)

    void viewDidLoad() override;

    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> psdText;
    std::shared_ptr<UI::TextField> psdText1;
    std::shared_ptr<UI::Button> showBtn;
    std::shared_ptr<UI::Button> showBtn1;
    // Selected: the user agreed.
    std::shared_ptr<UI::Button> tickBtn;
    std::shared_ptr<UI::Button> regBtn;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::weak_ptr<UsernameRegisterDelegate> delegate;
    // Set by the opener: mirrors each change of this screen's tick on the opener's tick
    // (true: cleared). Called only while is_cn_ip is "1".
    std::function<void(bool)> tickClauseClick;
    // Set by the opener; 1 once the view loaded; never read.
    int tickClause { 0 };

    // The mobile registration screen opened from here registered an account.
    void registerSuccess() override;
    // is_cn_ip "1": pops; otherwise pushes a mobile registration screen whose tick mirrors
    // on this one.
    void to_userLogin();

    void tickClick();
    void userReg();
    void showPsd();
    void showPsd1();
    void to_tk();
    void to_tk_agreement_privacy();
    void to_GameServiceAgreement();

    // The tick as the opener's mirror block sets it (true: cleared, button grey and deaf).
    void setTickFromMirror(bool cleared);
};
