#pragma once

#include "account/register/UsernameRegisterDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace UI {
class Button;
class ScrollView;
class TextField;
class View;
}

// What the two login screens of the presented login flow share: the white scroll view with
// the close button and the logo at its top and the agreement line and the user-name
// registration link at its foot, the agreement pages, the way on to user-name registration,
// and the ends of the flow. Each screen tells its own opener (`tellOpener`).
class LoginFlowScreen : public UI::ViewController, public UsernameRegisterDelegate {
public:
    UI_OBJECT_IDENTITY(LoginFlowScreen, UI::ViewController)

    // "1" when the router opened it as the root of the login flow.
    Fnd::Str flag;

    std::shared_ptr<UI::ScrollView> mainScroll;
    // The first input row, under which the drop-down of remembered names opens.
    std::shared_ptr<UI::View> view1;
    std::shared_ptr<UI::Button> tickBtn;
    // The drop-down arrow of the first row; nil when nothing is remembered.
    std::shared_ptr<UI::Button> moreBtn;

    // Hides the navigation bar.
    void viewWillAppear(bool animated) override;

    // The drop-down arrow: opens the remembered names under view1.
    virtual void moreAccount() = 0;
    void tickClick();
    void to_tk();
    void to_tk_agreement_privacy();
    void to_GameServiceAgreement();
    // With is_cn_ip "1" pushes user-name registration, which hands the tick back; otherwise
    // pops this screen (nothing when it is the root).
    void to_userLogin();
    // The close button: ends the flow and tells the opener loginFail.
    void back();
    // A registration screen's success: tells the opener loginSuccess and ends the flow.
    virtual void registerSuccess();
    void usernameRegisterSuccess() override;

protected:
    // The opener's loginSuccess or loginFail, when there is an opener.
    virtual void tellOpener(bool succeeded) = 0;
    // The tick was set or cleared.
    virtual void tickChanged(bool ticked) { (void)ticked; }

    // The scroll view on the view's bounds, the close button and the logo at `logoFrame`.
    std::shared_ptr<UI::View> addFormTop(const Gfx::Rect& logoFrame);
    // The agreement line and the user-name registration link at the foot of the scroll view.
    void addFormFoot();
    // The newest remembered login name, when there is one.
    static std::optional<std::string> newestRememberedName();
    // The drop-down arrow (`moreBtn`) at the right end of view1.
    void addDropDownArrow();
    // The checks before the login request, each failing one toasting and stopping: `firstOk`
    // (else `firstToast`), `second` not empty (else `secondToast`), the tick. When all pass,
    // both fields give up the keyboard.
    bool checkForm(UI::TextField& first, bool firstOk, const Fnd::Str& firstToast, UI::TextField& second, const Fnd::Str& secondToast);
    static void endEditing(UI::TextField& first, UI::TextField& second);
};
