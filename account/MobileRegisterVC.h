#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/ViewController.h"

#include <memory>

class MobileRegisterDelegate;

// The mobile-number login and registration screen: a plain screen shown like LoginVC.
// `flag` "1" means the router opened it: closing it without logging in leaves
// {"loginFlag": "1"} in TempData's hand-over dictionary.
class MobileRegisterVC : public UI::ViewController {
public:
    static const char* staticClassName() { return "MobileRegisterVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::ViewController::isKindOfClassNamed(name);
    }
    static std::shared_ptr<MobileRegisterVC> make() { return makeController<MobileRegisterVC>(); }

    Fnd::Str flag;
    std::weak_ptr<MobileRegisterDelegate> delegate;

    // The close button: leaves without logging in (hand-over marker when flag is "1"),
    // dismisses the presented login flow and tells the delegate loginFail.
    void back();
    // After a login: tells the delegate loginSuccess.
    void loginDidSucceed();
};
