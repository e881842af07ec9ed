#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/ViewController.h"

#include <memory>

class LoginVCDelegate;

// The account login screen: a plain screen shown inside a BaseNavVC presented full screen.
// `flag` "1" means the router opened it: closing it without logging in leaves
// {"loginFlag": "1"} in TempData's hand-over dictionary.
class LoginVC : public UI::ViewController {
public:
    static const char* staticClassName() { return "LoginVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::ViewController::isKindOfClassNamed(name);
    }
    static std::shared_ptr<LoginVC> make() { return makeController<LoginVC>(); }

    Fnd::Str flag;
    std::weak_ptr<LoginVCDelegate> delegate;

    // The close button: leaves without logging in (hand-over marker when flag is "1"),
    // dismisses the presented login flow and tells the delegate loginFail.
    void back();
    // After a login: tells the delegate loginSuccess.
    void loginDidSucceed();
};
