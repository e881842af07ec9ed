/*
 * Runs a client against the loopback sandbox and gives the detail page tests their steps. The
 * constructor points the configuration at the sandbox's hosts and ports before it builds the
 * window, the navigation stack and the driver that works on that window. Steps that start a
 * request or change the screen end in settle, so a test can assert right after them. Results are
 * read back from the server's recorded requests, the window's toasts and the topmost screen.
 */
#include "tests/gamedetail/GameDetailFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/support/Toasts.h"

namespace GameDetailTests {

GameDetailFixture::GameDetailFixture()
{
    peer.trust();
    // The sandbox's hosts are the platform's (its foreign host is not).
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    Fnd::Config::shared().set("video.host", std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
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

GameDetailFixture::~GameDetailFixture()
{
    // Held replies are let go before the stop, so a test that ends early does not leave a request
    // waiting on a server that is going away.
    server.releaseHeld();
    server.stop();
}

void GameDetailFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // A fatal assertion leaves only this helper; the calling test carries on, so later failures
    // there may stem from this one.
    ASSERT_NE(TempData::getuserdata(), nullptr);
}

void GameDetailFixture::logOut() { TempData::setuserdata(nullptr); }

std::shared_ptr<BTGameDetailVC> GameDetailFixture::openGame(
    const std::string& gameid, const std::function<void(BTGameDetailVC&)>& configure)
{
    auto page = BTGameDetailVC::make();
    page->setGameid(Fnd::Str(gameid));
    // Settings go in before the push, so the page has them when it loads. An empty function is
    // skipped, as calling one would throw.
    if (configure)
        configure(*page);
    navigation->pushViewController(page, false);
    settle();
    return page;
}

void GameDetailFixture::sql(const std::string& statement)
{
    server.withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
}

void GameDetailFixture::settle()
{
    // One round can start new work, such as a load begun by a finished transfer, so the wait and
    // the drain are repeated. The inner loop turns until runOnce returns false.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> GameDetailFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    // The recorded order is kept, so a test may read index 1 as the second request of that action.
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

bool GameDetailFixture::loginShown() const
{
    auto top = driver->topViewController();
    if (!top)
        return false;
    const std::string name = top->className();
    return name == "LoginVC" || name == "MobileRegisterVC";
}

void GameDetailFixture::closeLogin()
{
    if (auto presented = navigation->presentedViewController())
        navigation->dismissViewController(false);
    settle();
}

std::vector<std::string> GameDetailFixture::toasts() const { return TestSupport::toastTexts(*window); }

}
