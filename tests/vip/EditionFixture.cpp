/*
 * Puts up the app's window, tab bar and navigation stack against a sandbox server and gives the
 * tests their shared steps: log in, open the pay page, wait, and read back requests and toasts.
 * The constructor sets the hosts and base URL before the first screen exists and makes the driver
 * once the window has its root. logIn and openPayPage start their work and then call settle, so a
 * test sees the state after the transfers have ended.
 */
#include "tests/vip/EditionFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "screenparts/payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Config.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"
#include "vip/SteadySignPayVC.h"

#include <string>
#include <utility>
#include <vector>

namespace EditionTests {

EditionFixture::EditionFixture()
{
    peer.trust();
    // The sandbox's hosts are the platform's (its foreign host is not).
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    navigation = BaseNavVC::make(BaseVC::make());
    tabs = UI::TabBarController::make();
    tabs->setViewControllers({ navigation });
    UI::setRootViewController(*window, tabs);
    driver = std::make_unique<TestSupport::Driver>(window);
    settle();
}

EditionFixture::~EditionFixture()
{
    // This body runs before the members are destroyed, so the server stops while the fixture still
    // holds the window, the driver and the navigation stack.
    server.releaseHeld();
    server.stop();
}

void EditionFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    ASSERT_NE(TempData::getuserdata(), nullptr);
    // The login's own traffic is dropped, so a test that counts requests starts from zero. A
    // failed check above returns from logIn alone, before this line, and the test carries on.
    server.clearRequests();
}

std::shared_ptr<SteadySignPayVC> EditionFixture::openPayPage(const std::string& price, const std::vector<std::string>& paySort)
{
    auto page = SteadySignPayVC::make();
    page->setPayType(Fnd::Str("1"), Fnd::Str(price), paySort);
    navigation->pushViewController(page, false);
    settle();
    return page;
}

void EditionFixture::settle() { ASSERT_TRUE(driver->runUntilIdle()); }

std::vector<Sandbox::RecordedRequest> EditionFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> EditionFixture::toasts() const { return TestSupport::toastTexts(*window); }

std::vector<std::string> EditionFixture::shownToasts() const
{
    TestSupport::turnUntil([&] { return !toasts().empty(); }, "a toast");
    return toasts();
}

void EditionFixture::clearToasts() { TestSupport::removeToasts(*window); }

void EditionFixture::expectPayPageResults(SDKPayDoVCDelegate& page)
{
    const std::pair<const char*, std::vector<std::string>> data[] = {
        { "1", { "支付成功" } },
        { "2", {} },
        { "675545345", { "支付失败" } },
    };
    for (const auto& [state, expected] : data) {
        SCOPED_TRACE(state);
        clearToasts();
        page.payData(Fnd::Json::object({ { "state", state } }));
        EXPECT_EQ(toasts(), expected);
        // At 2.9 of the 3 seconds a toast is still due, and for "2" the second check shows that
        // none has come late. The next round's clearToasts takes away what is left.
        driver->advance(2.9);
        EXPECT_EQ(toasts(), expected) << "the delayed toast stays for its 3 seconds";
    }
}

}
