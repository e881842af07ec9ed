/*
 * Checks the winning-record page against prepared sandbox replies: held back, valid, malformed,
 * refused and failing. A reply is set up before the page is opened or getUserLotteryRecord() is
 * called, since it has to be in place when the request arrives. The last test takes the longer
 * path from a draw on the wheel to the voucher list.
 */
#include "tests/welfare/wheel/WheelFixture.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/LotteryActions.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "welfare/IntegralTurntableVC.h"
#include "welfare/MyCouponVC.h"
#include "welfare/WinningRecordVC.h"

#include <gtest/gtest.h>

namespace WheelTests {
namespace {

class WinningRecordTest : public WheelFixture {
protected:
    std::shared_ptr<WinningRecordVC> openRecords()
    {
        auto page = WinningRecordVC::make();
        push(page);
        return page;
    }
};

TEST_F(WinningRecordTest, WithoutPrizesOnlyTheMessageShows)
{
    // Before the reply the message shows already, without the headers.
    TestSupport::putReply(server, "user_lottery_record", TestSupport::ReplyKind::Held);
    auto page = WinningRecordVC::make();
    navigation->pushViewController(page, false);
    // Waits until the request has reached the server and is held there, so the checks that follow
    // see the page as it is before an answer.
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_TRUE(driver->viewWithText("没有抽奖记录"));
    EXPECT_FALSE(driver->viewWithText("中奖时间"));
    server.releaseHeld();
    settle();
    // Exactly one request: neither showing the page nor the arriving reply may start a second one.
    EXPECT_EQ(requests("user_lottery_record").size(), 1u);
    EXPECT_TRUE(driver->viewWithText("没有抽奖记录"));
    EXPECT_FALSE(driver->viewWithText("中奖时间"));
    EXPECT_FALSE(driver->viewWithText("奖品"));
    // The table stays hidden with no rows, so the message is not covered by an empty list.
    EXPECT_TRUE(page->recordTable()->isHidden());
    TestSupport::expectRealFlow(server);
}

// "addtime" as a number or as text shows the same local time, the calendar year also in the
// last days of December; rows replace the message and show the headers.
TEST_F(WinningRecordTest, RowsShowTheTimeOfTheWinAndThePrize)
{
    answer("user_lottery_record", R"({"state":"ok","msg":"","data":[)"
                                  R"({"addtime":1594450131,"remarks":"10积分"},)"
                                  R"({"addtime":"1594450131","remarks":"20元代金券"},)"
                                  R"({"addtime":1735487999,"remarks":"7天PLUS会员"}]})");
    auto page = openRecords();
    ASSERT_EQ(page->recordAry().size(), 3u);
    // Two matches, one from the number and one from the text: 1594450131 is 06:48:51 UTC, shown
    // eight hours later as 14:48:51.
    EXPECT_EQ(driver->viewsWithText("2020-07-11 14:48:51").size(), 2u);
    // 29 December 2024 is a Sunday. A week-based year whose weeks start on Sunday would already
    // count it to 2025, so this row tells the two kinds of year apart.
    EXPECT_TRUE(driver->viewWithText("2024-12-29 23:59:59"));
    EXPECT_TRUE(driver->viewWithText("20元代金券"));
    EXPECT_TRUE(driver->viewWithText("中奖时间"));
    EXPECT_TRUE(driver->viewWithText("奖品"));
    EXPECT_FALSE(driver->viewWithText("没有抽奖记录"));

    // An answer that is not a list changes nothing; a refusal is a toast.
    answer("user_lottery_record", R"({"state":"ok","msg":"","data":""})");
    page->getUserLotteryRecord();
    settle();
    // The three rows of the first answer must survive, and the table must stay visible.
    EXPECT_EQ(page->recordAry().size(), 3u);
    EXPECT_FALSE(page->recordTable()->isHidden());
    answer("user_lottery_record", R"({"state":"error","msg":"请稍后再试"})");
    page->getUserLotteryRecord();
    settle();
    EXPECT_EQ(toasts(), (std::vector<std::string> { "请稍后再试" }));
    EXPECT_EQ(page->recordAry().size(), 3u);
    // A transport failure changes nothing either.
    TestSupport::putReply(server, "user_lottery_record", TestSupport::ReplyKind::ServerError);
    page->getUserLotteryRecord();
    settle();
    EXPECT_EQ(page->recordAry().size(), 3u);
    EXPECT_FALSE(page->recordTable()->isHidden());
    EXPECT_TRUE(driver->viewWithText("中奖时间"));
    EXPECT_FALSE(driver->viewWithText("没有抽奖记录"));
    TestSupport::expectRealFlow(server);
}

// A wheel voucher is listed under my vouchers.
TEST_F(WinningRecordTest, AWheelVoucherIsAmongMyVouchers)
{
    if (server.handlers().isStandIn("coupon_record"))
        GTEST_SKIP() << "waits for the my-vouchers list (coupon_record)";
    setPoints(30);
    // The draw is queued before the tap, so its result is settled in advance and the voucher list
    // can be checked for one particular prize.
    Sandbox::LotteryActions::queueDraw(server, uid, 1);
    auto wheel = IntegralTurntableVC::make();
    push(wheel);
    tapPointer(*wheel);
    // The clock moves on five seconds before the pop-up's button is looked for; the ASSERT below
    // stops the test if it is not there.
    driver->advance(5);
    settle();
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();
    push(MyCouponVC::make());
    EXPECT_TRUE(driver->viewWithText("20元代金券"));
    TestSupport::expectRealFlow(server);
}

}
}
