/*
 * Starts the client's tab bar against a sandbox server and gives recharge tests the steps to drive
 * it: log in, tap a tab, wait for transfers, and read back requests, toasts and the top screen.
 * Configuration, stored consent and the base URL are set before the tab bar is made, so it starts
 * with them in place. Logging in and tapping both end with settle, which lets the replies arrive
 * before the test looks at the result.
 */
#include "tests/recharge/RechargeVCFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "shell/KBTabbarController.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "recharge/RechargeVC.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/CatalogueJson.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"
#include "usercenter/PersonalInfoGuidePopView.h"


namespace RechargeTests {

bool TabRule::tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller)
{
    return KBTabbarController::shouldSelectViewController(tabs, controller);
}

RechargeVCFixture::RechargeVCFixture()
{
    peer.trust();
    auto& config = Fnd::Config::shared();
    config.set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    config.set("ws.url", std::string("wss://") + Sandbox::Hosts::ws + ":" + std::to_string(peer.ports.tls) + Sandbox::Hosts::webSocketPath);
    // The catalogue gets the same TLS port as the WebSocket URL above, both read from the peer, so
    // the two agree.
    server.withDatabase([this](Sandbox::Database& database) { Sandbox::CatalogueJson::setTlsPort(database, peer.ports.tls); });
    Fnd::UserDefaults::standard().setString(PersonalInfoGuidePopView::agreedKey, Fnd::Str("1"));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    driver = std::make_unique<TestSupport::Driver>(window);
    tabs = KBTabbarController::make();
    // Set before the tab bar becomes the root. The rule member is declared before tabs, so it is
    // destroyed after the fixture lets go of the tab bar.
    tabs->setDelegate(rule);
    UI::setRootViewController(*window, tabs);
    settle();
}

RechargeVCFixture::~RechargeVCFixture()
{
    // The socket is closed while its server still runs, and held replies are let go before the
    // server stops.
    tabs->unConnectWebSocket();
    server.releaseHeld();
    server.stop();
}

void RechargeVCFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_NE(TempData::getuserdata(), nullptr);
}

std::shared_ptr<RechargeVC> RechargeVCFixture::openFromTab()
{
    tapTab(KBTabbarController::rechargeIndex);
    // The presentation ends.
    EXPECT_TRUE(driver->runUntilIdle());
    auto navigation = std::dynamic_pointer_cast<BaseNavVC>(tabs->presentedViewController());
    if (!navigation || navigation->viewControllers().empty())
        return nullptr;
    // The first page of the stack is taken, so the recharge page is found even with others pushed
    // over it. The result is null if that page has another class.
    return std::dynamic_pointer_cast<RechargeVC>(navigation->viewControllers().front());
}

std::shared_ptr<RechargeVC> RechargeVCFixture::openLoggedIn()
{
    logIn();
    return openFromTab();
}

void RechargeVCFixture::tapTab(std::size_t index)
{
    auto& bar = tabs->tabBar();
    bar->tapItem(bar->items().at(index));
    settle();
}

void RechargeVCFixture::sql(const std::string& statement)
{
    server.withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
}

void RechargeVCFixture::settle()
{
    // Work done in one round can start more, such as a reply whose handler sends a further
    // request, hence the repeats. A chain longer than three rounds may still be open on return;
    // pumpUntil waits for a condition instead.
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

bool RechargeVCFixture::pumpUntil(const std::function<bool()>& condition)
{
    return TestSupport::turnUntil(condition, "the recharge page's condition");
}

std::vector<Sandbox::RecordedRequest> RechargeVCFixture::requests(const std::string& action) const
{
    // The matches are copied, so the result stays as it was when later requests are recorded.
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> RechargeVCFixture::toasts() const { return TestSupport::toastTexts(*window); }

bool RechargeVCFixture::loginShown() const
{
    auto top = driver->topViewController();
    if (!top)
        return false;
    const std::string name = top->className();
    return name == "LoginVC" || name == "MobileRegisterVC";
}

}
