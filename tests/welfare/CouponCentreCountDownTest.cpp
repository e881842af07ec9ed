// The limited-time count-downs of the coupon centre on the virtual clock: the boxes tick, the
// page is told once at the opening time and loads the lists again, and a popped page leaves no
// timer running.
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/welfare/CouponCentreFixture.h"
#include "tests/support/ReplyKind.h"
#include "welfare/GoodVoucherCell.h"
#include "welfare/GoodVoucherVC.h"

#include <array>
#include <chrono>
#include <memory>
#include <string>

namespace CouponCentreTests {
namespace {

// 2402 opens at 13:00 (row 1), 2403 at 20:00 (row 2).
constexpr std::int64_t opens = midnight + 46800;

using Boxes = std::array<std::string, 3>;

Boxes boxes(const GoodVoucherCell& cell)
{
    return { cell.m_time[0]->text().utf8(), cell.m_time[1]->text().utf8(), cell.m_time[2]->text().utf8() };
}

TEST_F(CouponCentreFixture, CountDownTicksAndOpensTheRowOnceAtItsTime)
{
    logIn("demo002", "demo456");
    openAt(opens - 4, 1);
    // Fill the rows again now, so that the cells' timers tick on whole seconds of the wall clock.
    page->m_voucherTable->reloadData();
    page->m_voucherTable->layoutIfNeeded();
    // Both rows are on screen from the top.
    auto soon = std::dynamic_pointer_cast<GoodVoucherCell>(page->m_voucherTable->cellForRowAtIndexPath({ 0, 1 }));
    auto evening = std::dynamic_pointer_cast<GoodVoucherCell>(page->m_voucherTable->cellForRowAtIndexPath({ 0, 2 }));
    ASSERT_TRUE(soon && evening);
    ASSERT_TRUE(soon->_timer && evening->_timer);
    EXPECT_FALSE(soon->m_tip->isHidden());
    EXPECT_TRUE(soon->m_circle->isHidden());
    server.clearRequests();

    const Boxes ticks[] = { { "00", "00", "03" }, { "00", "00", "02" }, { "00", "00", "01" } };
    for (const auto& expected : ticks) {
        driver->advance(1);
        EXPECT_EQ(boxes(*soon), expected);
    }
    EXPECT_EQ(boxes(*evening), (Boxes { "7", "0", "1" })) << "25201 seconds to 20:00";
    EXPECT_TRUE(requests("couponlist_v2").empty());

    // The opening second: the page is told once and loads the lists again; the cell has left
    // (the reply is held meanwhile, so that the reload does not take the cell back).
    TestSupport::putReply(server, "couponlist_v2", TestSupport::ReplyKind::Held);
    driver->advance(1);
    EXPECT_FALSE(soon->superview());
    EXPECT_FALSE(soon->_timer);
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    server.releaseHeld();
    idle();
    EXPECT_EQ(requests("couponlist_v2").size(), 1u);
    auto opened = std::dynamic_pointer_cast<GoodVoucherCell>(page->m_voucherTable->cellForRowAtIndexPath({ 0, 1 }));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->m_circle->isHidden()) << "the ring of the open voucher";
    EXPECT_FALSE(opened->m_pill.view->isHidden());
    EXPECT_EQ(opened->m_pill.text->text().utf8(), "立即领取");
    EXPECT_TRUE(opened->m_tip->isHidden());
    EXPECT_FALSE(opened->_timer);
    driver->advance(3);
    idle();
    EXPECT_EQ(requests("couponlist_v2").size(), 1u) << "exactly once";

    // Popped: the page goes, and with it every cell timer.
    auto counting = std::dynamic_pointer_cast<GoodVoucherCell>(page->m_voucherTable->cellForRowAtIndexPath({ 0, 2 }));
    ASSERT_TRUE(counting && counting->_timer);
    std::weak_ptr<Fnd::Timer> timer = counting->_timer;
    std::weak_ptr<GoodVoucherVC> gone = page;
    page = nullptr;
    soon = evening = opened = counting = nullptr;
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(timer.expired());
    driver->advance(5);
    idle();
    EXPECT_EQ(requests("couponlist_v2").size(), 1u);
    TestSupport::expectRealFlow(server);
}

}
}
