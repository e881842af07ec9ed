#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

namespace Fnd {
class Json;
class Timer;
}
namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
}
class BindMobVCDelegate;

// Binds a mobile number to the logged-in account (flag "1") or removes the bound one (any
// other flag), each proven with an SMS code. The view is chosen once, when it loads.
class BindMobVC : public BaseVC {
public:
    UI_OBJECT(BindMobVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // "1": bind view; anything else: unbind view.
    Fnd::Str flag;
    // The new number (bind view) or the masked bound number (unbind view, disabled).
    std::shared_ptr<UI::TextField> mobText;
    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::Button> codeBtn;
    // The running count-down; the run loop keeps it.
    std::weak_ptr<Fnd::Timer> timer;
    std::shared_ptr<UI::ScrollView> mainScroll;
    // (sic) the opener.
    std::weak_ptr<BindMobVCDelegate> delegete;

    void addBindView();
    void addUnbindView();
    // The caption row (screen width - 70 by 40, 0xF2F2F2, right-aligned caption 50 wide).
    std::shared_ptr<UI::View> createView(const Fnd::Str& caption);
    void getCodeByMob();
    void getCodeByUsername();
    void timerEvent();
    void bindMob();
    void changeBind();
    void to_service();

private:
    void sendBond(const Fnd::Str& mobile, int type);
};
