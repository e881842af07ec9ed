#pragma once

#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ViewController.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace LoginFlowTests {


// A client on the virtual clock against the sandbox on loopback (its account actions), a key
// window with a plain home screen, a driver, and a record of "login" broadcasts.
class LoginFlowFixture : public testing::Test {
protected:
    LoginFlowFixture();
    ~LoginFlowFixture() override;

    // Presents the screen full screen in a BaseNavVC from home, as the router does.
    template<class Screen, class Delegate>
    std::shared_ptr<Screen> present(Fnd::Str flag, const std::shared_ptr<Delegate>& delegate)
    {
        auto screen = Screen::make();
        screen->flag = flag;
        screen->delegate = delegate;
        auto navigation = BaseNavVC::make(screen);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        home->presentViewController(navigation, false);
        settle();
        return screen;
    }

    // Turns the loop until no transfer is left, without moving the clock.
    void settle();
    // The same, then one second of the clock so that animated transitions (and toasts' first
    // second) run; repeating timers tick once.
    void settleTransitions();
    std::vector<Sandbox::RecordedRequest> actionRequests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    void clearToasts();
    // The remembered names of table acc, newest first.
    std::vector<std::string> accNames() const;
    // Registers a user name with a password on the sandbox (through the facade, no login).
    void registerOnServer(const std::string& username, const std::string& password);
    // Issues a code for the number through the facade and reads it back from the sandbox.
    std::string issueCode(const std::string& mobile, const std::string& isCheck);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::ViewController> home;
    std::vector<std::string> posted;

private:
    Fnd::NotificationCenter::Token m_observer;
};

}
