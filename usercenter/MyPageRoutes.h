#pragma once

#include "screenparts/activities/InviteSharePanel.h"
#include "platform/foundation/Str.h"

#include <memory>

namespace UI {
class View;
class ViewController;
}

// The entries that the Me tab and the older "my" panel share, each behind its gate: the page's
// own user (known when the page was made) or the current user at the tap; a failed gate asks
// for the login instead. The page says how it pushes and how it opens the login.
class MyPageRoutes {
public:
    virtual ~MyPageRoutes() = default;

    // Gate: the page's user.
    void to_myGame();
    void to_turn();
    void to_applyPrize();
    void to_person();
    // Gate: the current user.
    void to_goldCharge();
    void to_detail();
    void to_msg();
    void to_recycle();
    // No gate.
    void to_classify();
    void to_tryPlay();
    void to_webVC(const Fnd::Str& url);
    void to_webGame();
    // The customer-service page, presented full screen in its own navigation controller.
    void to_service();
    // The invitation share: the login without a current user, the invite screen in invitation
    // mode 0, else "invite_data" and the panel over the screen on display (this page when there
    // is none), whose mask runs maskClick.
    void share();
    virtual void maskClick() = 0;

    InviteSharePanel sharePanel;

protected:
    virtual bool hasPageUser() const = 0;
    virtual void push(const std::shared_ptr<UI::ViewController>& screen) = 0;
    virtual void openLogin() = 0;
    // The page itself, for the share reply (which it must not keep alive) and as the panel's
    // host when no screen is on display.
    virtual std::shared_ptr<MyPageRoutes> routesSelf() = 0;
    virtual UI::View& pageView() = 0;

private:
    bool hasCurrentUser();
};
