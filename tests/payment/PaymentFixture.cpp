/*
 * Puts a key window with a navigation stack inside a tab bar in front of a local sandbox server,
 * so that payment tests can drive real screens and then read what the server recorded.
 * Configuration and base URL are set first, then the window, the driver and the screens are built.
 * Replies arrive through callbacks that the main run loop delivers, so logIn() and order() call
 * settle() before they use a result.
 */
#include "tests/payment/PaymentFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"
#include "tests/support/Toasts.h"

namespace PaymentTests {

PaymentFixture::PaymentFixture()
{
    peer.trust();
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    driver = std::make_unique<TestSupport::Driver>(window);
    home = BaseVC::make();
    navigation = BaseNavVC::make(home);
    tabs = UI::TabBarController::make();
    tabs->setViewControllers({ navigation });
    UI::setRootViewController(*window, tabs);
    settle();
}

// The body runs before the members are destroyed, so the server has stopped by the time the
// window, driver and screens go.
PaymentFixture::~PaymentFixture() { server.stop(); }

void PaymentFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // A fatal assertion here only leaves logIn(); the calling test body runs on.
    ASSERT_TRUE(TempData::getuserdata());
}

Fnd::Json PaymentFixture::order(int paytype, const std::string& amount, const std::string& currency)
{
    Fnd::Json data;
    UserApi::buyPlatGold(paytype, Fnd::Str(amount), Fnd::Str(currency), Fnd::Str(""), Fnd::Str("h5"),
        [&data](const Fnd::Json& reply) { data = reply["data"]; }, [](const Fnd::Json&) { ADD_FAILURE() << "no login"; },
        [](const HTTPError&) { ADD_FAILURE() << "order failed"; });
    // The reply callback writes into the local data by reference, so it has to run before the
    // return.
    settle();
    return data;
}

void PaymentFixture::settle()
{
    // Work finished in one round can start more, so the draining is repeated.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> PaymentFixture::pageRequests(const std::string& path) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.path == path)
            found.push_back(request);
    return found;
}

std::vector<std::string> PaymentFixture::toasts() const { return TestSupport::toastTexts(*window); }

}
