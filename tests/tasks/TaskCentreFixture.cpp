#include "tests/tasks/TaskCentreFixture.h"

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
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "tests/support/Toasts.h"

#include <chrono>

namespace TaskCentreTests {

TaskCentreFixture::TaskCentreFixture()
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
    UserApi::loginWithUsername(Fnd::Str("demo001"), Fnd::Str("demo123"),
        [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo001")); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    EXPECT_NE(TempData::getuserdata(), nullptr);
    server.clearRequests();
}

TaskCentreFixture::~TaskCentreFixture()
{
    server.releaseHeld();
    server.stop();
}

void TaskCentreFixture::push(const std::shared_ptr<UI::ViewController>& screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

void TaskCentreFixture::pop()
{
    navigation->popViewController(false);
    settle();
}

void TaskCentreFixture::settle() { ASSERT_TRUE(driver->runUntilIdle()); }

void TaskCentreFixture::answer(const std::string& action, const std::string& replyJson)
{
    server.handlers().add(action, [replyJson](Sandbox::HandlerContext&) { return Sandbox::Reply::json(replyJson); });
}

std::int64_t TaskCentreFixture::sandboxPoints(std::int64_t uid)
{
    std::int64_t points = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        points = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { uid }).front(), "integral"));
    });
    return points;
}

std::vector<Sandbox::RecordedRequest> TaskCentreFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> TaskCentreFixture::shownToasts() const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (TestSupport::toastTexts(*window).empty() && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    return TestSupport::toastTexts(*window);
}

void TaskCentreFixture::clearToasts() { TestSupport::removeToasts(*window); }

}
