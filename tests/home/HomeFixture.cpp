/*
 * Sets up a client window against a sandbox server, puts a five-tab bar with the home page on it,
 * and reads back what the client requested. The constructor makes just the window and its driver,
 * so a test can seed server data or a remembered user before startHome builds the page and lets
 * its transfers end. Requests are found by action, from the server's record or from captured log
 * lines.
 */
#include "tests/home/HomeFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "home/HomeVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"

namespace HomeTests {

HomeFixture::HomeFixture()
{
    peer.trust();
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    driver = std::make_unique<TestSupport::Driver>(window);
}

HomeFixture::~HomeFixture()
{
    server.releaseHeld();
    server.stop();
}

void HomeFixture::setInitData(const std::string& json)
{
    server.withDatabase([&](Sandbox::Database& database) {
        database.run("UPDATE app_settings SET data = ? WHERE action = 'init'", { json });
    });
}

void HomeFixture::rememberDemoUser(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    // The login callbacks run in here. Clearing the current user and the request record has to
    // follow, or a late reply could undo both.
    settle();
    TempData::setuserdata(nullptr);
    server.clearRequests();
}

void HomeFixture::startHome()
{
    showHome();
    settle();
}

void HomeFixture::showHome()
{
    tabs = TestTabBar::make();
    home = HomeVC::make();
    std::vector<std::shared_ptr<UI::ViewController>> tabScreens { BaseNavVC::make(home) };
    // Indexes 1 to 4 get blank screens, which with the home page at index 0 makes five tabs.
    for (int i = 1; i < 5; ++i)
        tabScreens.push_back(BaseNavVC::make(UI::ViewController::make()));
    tabs->setViewControllers(tabScreens);
    // Set before the bar becomes the root, so code that runs while the views load already finds
    // this bar.
    AppDelegate::shared().kbVC = tabs;
    UI::setRootViewController(*window, tabs);
}

void HomeFixture::settle()
{
    // Work done by runOnce can start further transfers, so the wait is repeated. Three rounds
    // bound it: a longer chain of requests may need another settle.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> HomeFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> HomeFixture::actionsInOrder() const
{
    std::vector<std::string> actions;
    for (const auto& request : server.requests())
        actions.push_back(request.action());
    return actions;
}

std::vector<std::string> HomeFixture::actionsSent(const TestSupport::LogCapture& log)
{
    std::vector<std::string> actions;
    for (const auto& line : log.lines()) {
        if (!line.starts_with("str "))
            continue;
        std::size_t start = line.find("api=");
        if (start == std::string::npos)
            continue;
        start += 4;
        // For "str x?api=init&v=1" this yields "init". Without a '&', find gives npos and the
        // length is still larger than the rest, so the action runs to the end of the line.
        actions.push_back(line.substr(start, line.find('&', start) - start));
    }
    return actions;
}

}
