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
class ModifyLoginPsdVCDelegate;

// The logged-in user's new login password, proven with an SMS code sent to the account's
// bound number. A change logs the user out ("loginOut") and hands over to the delegate.
class ModifyLoginPsdVC : public BaseVC {
public:
    UI_OBJECT(ModifyLoginPsdVC, BaseVC)

    void viewDidLoad() override;

    // The bound number, masked; disabled.
    std::shared_ptr<UI::TextField> accText;
    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::TextField> psdText;
    std::shared_ptr<UI::Button> codeBtn;
    std::shared_ptr<Fnd::Timer> timer;
    std::shared_ptr<UI::ScrollView> mainScroll;
    // (sic) the opener.
    std::weak_ptr<ModifyLoginPsdVCDelegate> delegete;

    // The caption row (0xF2F2F2, centred caption 70 wide).
    std::shared_ptr<UI::View> createView(const Fnd::Str& caption);
    void getCode();
    void timerEvent();
    void finish();
};
