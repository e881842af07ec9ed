/*
 * Runs the client side of the ledger tests against the sandbox server. Construction starts the
 * client and logs in, so a test body begins with the login reply handled and the request log
 * empty. Tests then shape the sandbox through sql or answer, push pages, and read back what the
 * client asked for or showed. Replies reach the client only while the run loop turns, which is
 * what settle and turnUntil do.
 */
#include "tests/payment/LedgerFixture.h"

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
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"


namespace LedgerTests {

LedgerFixture::LedgerFixture()
{
    startClient();
    logIn();
}

void LedgerFixture::startClient()
{
    // Trust, host suffix and base address are set before any screen exists, so that whatever a
    // screen sends goes to the sandbox.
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

void LedgerFixture::restartClient()
{
    // The driver is built on the window and goes first. AppDelegate has its own reference, which
    // must be dropped too, or the old window would live on past the environment's restart.
    driver.reset();
    navigation.reset();
    AppDelegate::shared().window.reset();
    window.reset();
    environment.restart();
    startClient();
    server.clearRequests();
}

LedgerFixture::~LedgerFixture()
{
    // Held replies are let go first, so that none is still waiting when the server stops.
    server.releaseHeld();
    server.stop();
}

void LedgerFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    // The callbacks above run while the loop turns, so the user data can be checked only after
    // this.
    settle();
    ASSERT_NE(TempData::getuserdata(), nullptr);
    server.clearRequests();
}

void LedgerFixture::push(const std::shared_ptr<UI::ViewController>& screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

void LedgerFixture::sql(const std::string& statement)
{
    server.withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
}

void LedgerFixture::answer(const std::string& action, const std::string& replyJson)
{
    // The handler outlives this call and so keeps its own copy of the text. It takes the place of
    // the action's present handler; a test that wants that one back must fetch it with find
    // beforehand.
    server.handlers().add(action, [replyJson](Sandbox::HandlerContext&) { return Sandbox::Reply::json(replyJson); });
}

void LedgerFixture::settle()
{
    // A later round picks up work that an earlier one set off.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

bool LedgerFixture::turnUntil(const std::function<bool()>& done)
{
    return TestSupport::turnUntil(done);
}

std::vector<Sandbox::RecordedRequest> LedgerFixture::requests(const std::string& action) const
{
    // Keeps the order of the server's log, so back() is the latest request for the action.
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> LedgerFixture::toasts() const { return TestSupport::toastTexts(*window); }

}
