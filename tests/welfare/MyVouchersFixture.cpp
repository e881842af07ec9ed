/*
 * Builds a client window on a navigation stack, points it at a sandbox server and gives tests the
 * means to log in, push screens, alter data, replace replies and read back what was sent or shown.
 * The server address is set before the screens are made and before any login. Calls to the API
 * finish on the main run loop, so helpers that start work settle it before they return.
 */
#include "tests/welfare/MyVouchersFixture.h"

#include "account/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "core/screens/BaseNavVC.h"
#include "core/screens/BaseVC.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "tests/support/Toasts.h"

namespace MyVouchersTests {

MyVouchersFixture::MyVouchersFixture()
{
    peer.trust();
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    navigation = BaseNavVC::make(BaseVC::make());
    UI::setRootViewController(*window, navigation);
    driver = std::make_unique<TestSupport::Driver>(window);
    settle();
}

MyVouchersFixture::~MyVouchersFixture()
{
    // A test may end while a reply is still held, so held replies are let go before the server is
    // stopped.
    server.releaseHeld();
    server.stop();
}

void MyVouchersFixture::logIn(const std::string& name)
{
    // demo001 / demo123, demo002 / demo456.
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(name == "demo002" ? "demo456" : "demo123"),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // The login's callbacks have run once the loop has settled, so missing user data here means it
    // failed. Clearing the requests afterwards keeps the login out of what a test counts.
    ASSERT_NE(TempData::getuserdata(), nullptr);
    server.clearRequests();
}

void MyVouchersFixture::push(const std::shared_ptr<UI::ViewController>& screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

void MyVouchersFixture::sql(const std::string& statement)
{
    server.withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
}

void MyVouchersFixture::answer(const std::string& action, const std::string& replyJson)
{
    // The reply is captured by value because the handler stays registered long after this call has
    // returned.
    server.handlers().add(action, [replyJson](Sandbox::HandlerContext&) { return Sandbox::Reply::json(replyJson); });
}

void MyVouchersFixture::settle()
{
    // Each round finishes transitions and then runs tasks until none is ready. The rounds repeat
    // because a task may start a transition or queue work that the first round has already passed.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> MyVouchersFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> MyVouchersFixture::toasts() const { return TestSupport::toastTexts(*window); }

}
