/*
 * Sets up a client with a window, a navigation stack and one plain screen against a local sandbox
 * server, and gives install tests their helpers. The constructor points the app's settings at the
 * sandbox before it builds any screen, and the helpers then act on the server, the run loop or the
 * view tree.
 */
#include "tests/install/InstallFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/support/Toasts.h"

namespace InstallTests {

InstallFixture::InstallFixture()
{
    // Trust, host suffixes and base addresses come first, so that a request made by the screens
    // below already goes to the sandbox.
    peer.trust();
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    // The repair and verification pages are the sandbox's web host's files.
    Fnd::Config::shared().set("install.repairServer", peer.tlsRoot(Sandbox::Hosts::web));
    Fnd::Config::shared().set("install.verifyServer", peer.tlsRoot(Sandbox::Hosts::web));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    screen = BaseVC::make();
    navigation = BaseNavVC::make(screen);
    UI::setRootViewController(*window, navigation);
    driver = std::make_unique<TestSupport::Driver>(window);
    settle();
}

InstallFixture::~InstallFixture()
{
    // Held requests are let go before the server stops. The fixture's members, client side
    // included, are still alive at this point.
    server.releaseHeld();
    server.stop();
}

void InstallFixture::logIn()
{
    // The reply arrives during settle(). The assertion after it returns only from this helper, so
    // a caller's test carries on after a failed login.
    UserApi::loginWithUsername(Fnd::Str("demo002"), Fnd::Str("demo456"),
        [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo002")); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    ASSERT_NE(TempData::getuserdata(), nullptr);
}

void InstallFixture::sql(const std::string& statement)
{
    // The statement is captured by reference, which relies on withDatabase() running the lambda
    // before it returns.
    server.withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
}

void InstallFixture::settle()
{
    // Work drained in one round can start more, hence three rounds. The inner loop ends only when
    // nothing is ready, so a task that keeps requeueing itself would hang it.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> InstallFixture::requests(const std::string& action) const
{
    // Searches the server's whole record, not just the requests since the last call, and returns
    // copies in recorded order.
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> InstallFixture::toasts() const { return TestSupport::toastTexts(*window); }

std::vector<std::shared_ptr<UI::WebView>> InstallFixture::hiddenWebViews(const UI::View& host)
{
    std::vector<std::shared_ptr<UI::WebView>> found;
    for (const auto& view : host.subviews()) {
        // Zero width is what counts as hidden here, not isHidden(). Only direct subviews are
        // searched.
        if (auto web = std::dynamic_pointer_cast<UI::WebView>(view); web && web->frame().width() == 0)
            found.push_back(web);
    }
    return found;
}

}
