/*
 * Puts a new coupon centre on the navigation stack at a chosen wall time and works its rows for
 * the tests. openAt comes first, since it fills the page whose tables the row helpers are given;
 * toastsOfTap builds on tapRow, which builds on rowCell. The table is a parameter, so the same
 * helpers serve both zones.
 */
#include "tests/welfare/CouponCentreFixture.h"

#include "api/facades/UserApi.h"
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "welfare/GoodVoucherVC.h"

namespace CouponCentreTests {

CouponCentreFixture::CouponCentreFixture()
{
    Fnd::Config::shared().set(UserApi::webHostKey, std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
}

void CouponCentreFixture::openAt(std::int64_t wallTime, std::int32_t showType)
{
    navigation->popToRootViewController(false);
    settle();
    // Set before the page is made, so that the lists it loads are requested at this time and not
    // at the one an earlier openAt left.
    Fnd::Clock::main().setWallTime(static_cast<double>(wallTime));
    page = GoodVoucherVC::make();
    page->setShowType(showType);
    navigation->pushViewController(page, false);
    settle();
    // The zone's scroll and the rings have run on the clock: back to the moment asked for.
    Fnd::Clock::main().setWallTime(static_cast<double>(wallTime));
}

// A failed ASSERT leaves only this function: the caller runs on, with the test already marked as
// failed.
void CouponCentreFixture::idle() { ASSERT_TRUE(Fnd::RunLoop::main().runUntilOnlyTransitions()); }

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

std::vector<std::string> CouponCentreFixture::toastsOfTap(UI::TableView& table, std::int64_t section, std::int64_t row)
{
    clearToasts();
    tapRow(table, section, row);
    return toasts();
}

std::int64_t CouponCentreFixture::points(std::int64_t uid)
{
    // Read from the users table and not from the page, so it tells what the sandbox booked: 3000
    // points less an exchange of 160 gives 2840.
    std::int64_t value = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        value = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { uid }).at(0), "integral"));
    });
    return value;
}

}
