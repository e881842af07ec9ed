#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

namespace Fnd {
class Timer;
}
namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
}

// Sets a new login password for the account bound to a mobile number, proven with an SMS
// code; needs no logged-in user. On success the user is sent back to log in again.
class ForgetPsdVC : public BaseVC {
public:
    UI_OBJECT(ForgetPsdVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::TextField> psdText;
    std::shared_ptr<UI::Button> showBtn;
    std::shared_ptr<UI::Button> codeBtn;
    std::shared_ptr<Fnd::Timer> timer;
    std::shared_ptr<UI::ScrollView> mainScroll;

    // The caption row (white, right-aligned caption 40 wide).
    std::shared_ptr<UI::View> createView(const Fnd::Str& caption);
    void showPsd();
    void to_service();
    void getCode();
    void timerEvent();
    void finish();
};
