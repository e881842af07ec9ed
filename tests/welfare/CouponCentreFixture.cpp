#include "tests/welfare/CouponCentreFixture.h"

#include "account/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "core/screens/BaseNavVC.h"
#include "core/screens/BaseVC.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/support/Toasts.h"
#include "welfare/GoodVoucherVC.h"

namespace CouponCentreTests {

CouponCentreFixture::CouponCentreFixture()
{
    peer.trust();
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    // The membership centre's form posts go to the sandbox's web host.
    Fnd::Config::shared().set(UserApi::webHostKey, std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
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

CouponCentreFixture::~CouponCentreFixture()
{
    server.releaseHeld();
    server.stop();
}

void CouponCentreFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    ASSERT_NE(TempData::getuserdata(), nullptr);
    server.clearRequests();
}

void CouponCentreFixture::openAt(std::int64_t wallTime, std::int32_t showType)
{
    navigation->popToRootViewController(false);
    settle();
    Fnd::Clock::main().setWallTime(static_cast<double>(wallTime));
    page = GoodVoucherVC::make();
    page->setShowType(showType);
    navigation->pushViewController(page, false);
    settle();
    // The zone's scroll and the rings have run on the clock: back to the moment asked for.
    Fnd::Clock::main().setWallTime(static_cast<double>(wallTime));
}

void CouponCentreFixture::idle() { ASSERT_TRUE(Fnd::RunLoop::main().runUntilOnlyTransitions()); }

void CouponCentreFixture::settle() { ASSERT_TRUE(driver->runUntilIdle()); }

std::shared_ptr<UI::TableViewCell> CouponCentreFixture::rowCell(UI::TableView& table, std::int64_t section, std::int64_t row)
{
    table.scrollToRowAtIndexPath({ section, row }, UI::TableViewScrollPosition::Top, false);
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath({ section, row });
}

void CouponCentreFixture::tapRow(UI::TableView& table, std::int64_t section, std::int64_t row)
{
    auto cell = rowCell(table, section, row);
    ASSERT_TRUE(cell) << "no cell at " << section << "/" << row;
    ASSERT_TRUE(driver->tap(cell));
    idle();
}

std::vector<Sandbox::RecordedRequest> CouponCentreFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

std::vector<std::string> CouponCentreFixture::toasts() const { return TestSupport::toastTexts(*window); }

void CouponCentreFixture::clearToasts() { TestSupport::removeToasts(*window); }

std::int64_t CouponCentreFixture::points(std::int64_t uid)
{
    std::int64_t value = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        value = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { uid }).at(0), "integral"));
    });
    return value;
}

}
