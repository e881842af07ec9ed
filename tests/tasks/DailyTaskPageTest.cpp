/*
 * Drives the daily task page with taps against the sandbox server and checks the requests sent,
 * the cards shown and the points stored. A test opens the page through the fixture, changes the
 * listed tasks by SQL or a canned reply, asks again with getDailyTask and settles before looking.
 * The page is kept across reloads, so these tests also cover what one list leaves behind for the
 * next.
 */
#include "kernel/base/BaseNavVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "sandbox/actions/DailyTaskActions.h"
#include "kernel/models/TaskModel.h"
#include "tasks/TaskSheet.h"
#include "tasks/ZRDailyTaskVC.h"
#include "tests/support/RealFlow.h"
#include "tests/tasks/TaskPageFixture.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/PersonInfoVC.h"

#include <string>
#include <vector>

namespace TaskTests {
namespace {

using DailyTaskPageTest = TaskPageFixture;

// Opening asks for the list twice; five tasks give three cards. An unfinished 201 slides up the
// tip sheet with its description, which goes as the page disappears; 204 does nothing. A
// finished task claims its points with a ledger row.
TEST_F(DailyTaskPageTest, ThreeCardsTipsAndAClaim)
{
    // Done before the page opens, so the second card starts out claimable while the first, task
    // 201, is still unfinished.
    ASSERT_TRUE(Sandbox::DailyTaskActions::recordDone(server, demo001, 202));
    auto page = openPage<ZRDailyTaskVC>();
    EXPECT_EQ(requests("community_daily_tasklist").size(), 2u);
    ASSERT_EQ(page->taskAry().size(), 5u);
    ASSERT_TRUE(page->contentView(2));
    // Cards count from 0, so index 3 would be a fourth card; it stays null although five tasks are
    // listed.
    EXPECT_FALSE(page->contentView(3));
    EXPECT_EQ(pill(*page, 0), "去完成");
    EXPECT_EQ(pill(*page, 1), "领取");
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->contentView(2)->frame().maxY());

    ASSERT_TRUE(driver->tap(page->pillButton(0)));
    settle();
    ASSERT_TRUE(page->tipSheet());
    const double W = UI::Screen::main().width();
    // The sheet rests on the bottom edge and its height follows the screen's width: a width of 375
    // gives 375 * 554 / 750 = 277.
    EXPECT_EQ(page->tipSheet()->sheet()->frame().minY(), UI::Screen::main().height() - W * 554 / 750);
    EXPECT_EQ(page->tipContent()->text(), "当天任意充值一次即可完成");
    // The tap on an unfinished task only explains it; no claim is sent.
    EXPECT_TRUE(requests("community_task_reward").empty());
    navigation->pushViewController(PersonInfoVC::make(), false);
    settle();
    // The sheet is hidden, not dropped: tipSheet() still gives it after the other page has covered
    // this one.
    EXPECT_TRUE(page->tipSheet()->dimming()->isHidden());
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(requests("community_daily_tasklist").size(), 3u) << "once more on coming back";

    // Taken just before the claim, so the checks below measure the change and need no fixed
    // balance.
    const auto points = integral();
    const auto ledger = pointRows();
    ASSERT_TRUE(driver->tap(page->pillButton(1)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "恭喜获得10积分" });
    settle();
    EXPECT_EQ(requests("community_task_reward").size(), 1u);
    EXPECT_EQ(integral(), points + 10);
    EXPECT_EQ(pointRows(), ledger + 1);
    EXPECT_EQ(pill(*page, 1), "已完成");
    TestSupport::expectRealFlow(server);
}

// The pill follows each reply's status: 1 claims on the gradient, 10 is done in grey, any other
// value (none, 0, -1, 2, 9, 11) shows the call to action in blue, outlined.
TEST_F(DailyTaskPageTest, EachStatusPaintsItsPill)
{
    // A null status leaves task_status out of the reply. The border's colour is checked only where
    // its width is above 0.
    struct Case {
        const char* status;
        const char* text;
        bool gradient;
        std::uint32_t background;
        std::uint32_t ink;
        double border;
    };
    // The order matters, as one card is repainted throughout: 1 and 10 come again after outlined
    // cases, so a gradient, grey or border left over from the case before would show. The 1 after
    // 0, for example, must bring the gradient back and take the border off.
    const Case cases[] = {
        { "1", "领取", true, 0xFFFFFF, 0xFFFFFF, 0 },
        { "10", "已完成", false, 0xCCCCCC, 0xFFFFFF, 0 },
        { nullptr, "去完成", false, 0xFFFFFF, 0x288DFF, 1 },
        { "0", "去完成", false, 0xFFFFFF, 0x288DFF, 1 },
        { "1", "领取", true, 0xFFFFFF, 0xFFFFFF, 0 },
        { "-1", "去完成", false, 0xFFFFFF, 0x288DFF, 1 },
        { "2", "去完成", false, 0xFFFFFF, 0x288DFF, 1 },
        { "10", "已完成", false, 0xCCCCCC, 0xFFFFFF, 0 },
        { "9", "去完成", false, 0xFFFFFF, 0x288DFF, 1 },
        { "11", "去完成", false, 0xFFFFFF, 0x288DFF, 1 },
    };
    auto page = openPage<ZRDailyTaskVC>();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status ? test.status : "none");
        // The object is left open here, so the status can be added before the closing brace joins
        // it below; status 10 ends the reply with "task_status":10}]}, a number without quotes.
        std::string task = R"({"tid":201,"task_name":"充值","description":"d","reward_integral":10)";
        if (test.status)
            task += std::string(R"(,"task_status":)") + test.status;
        answer("community_daily_tasklist", R"({"state":"ok","msg":"","data":[)" + task + "}]}");
        page->getDailyTask();
        settle();
        ASSERT_EQ(page->taskAry().size(), 1u);
        EXPECT_EQ(pill(*page, 0), test.text);
        EXPECT_EQ(!page->pillLayer(0)->isHidden(), test.gradient);
        EXPECT_EQ(page->pillLabel(0)->textColor(), Gfx::Color::rgb(test.ink));
        // The background and border belong to the view holding the label, while the gradient is a
        // layer of its own, checked above by whether it is hidden.
        auto shape = page->pillLabel(0)->superview();
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->backgroundColor(), Gfx::Color::rgb(test.background));
        EXPECT_EQ(shape->layer().borderWidth(), test.border);
        if (test.border > 0)
            EXPECT_EQ(shape->layer().borderColor(), Gfx::Color::rgb(0x288DFF));
    }
    TestSupport::expectRealFlow(server);
}

// Two tasks end the content at the second card; seven later end it at the third, the last shown.
TEST_F(DailyTaskPageTest, MoreThanThreeTasksEndTheContentAtTheThirdCard)
{
    // The tasks beyond the second are set aside in a table of their own, so that they can be put
    // back later.
    sql("CREATE TABLE later_tasks AS SELECT * FROM daily_tasks WHERE sort > 2; DELETE FROM daily_tasks WHERE sort > 2");
    auto page = openPage<ZRDailyTaskVC>();
    ASSERT_EQ(page->taskAry().size(), 2u);
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->contentView(1)->frame().maxY());

    // Two tasks are left; the three set aside return, and those sorted above 3 are added again
    // with tid and sort raised by 10, two more, which makes 2 + 3 + 2 = 7.
    sql("INSERT INTO daily_tasks SELECT * FROM later_tasks;"
        "INSERT INTO daily_tasks SELECT tid + 10, sort + 10, task_name, description, task_icon, task_count, task_type,"
        " reward_integral FROM later_tasks WHERE sort > 3");
    // The same page reloads, so it must add the third card to the two it already has.
    page->getDailyTask();
    settle();
    ASSERT_EQ(page->taskAry().size(), 7u);
    ASSERT_TRUE(page->contentView(2));
    EXPECT_FALSE(page->contentView(3));
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->contentView(2)->frame().maxY());
}

// A shorter list hides the cards beyond it; a tap on their pills sends nothing. Task 204 does
// nothing either.
TEST_F(DailyTaskPageTest, AShorterListHidesTheExtraCards)
{
    // Before the list comes: no card; a list that fails later keeps the cards.
    TestSupport::putReply(server, "community_daily_tasklist", TestSupport::ReplyKind::Held);
    auto waiting = ZRDailyTaskVC::make();
    navigation->pushViewController(waiting, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    // The request has reached the server but its reply is held, so this sees the page before any
    // list.
    EXPECT_FALSE(waiting->contentView(0));
    server.releaseHeld();
    settle();
    pop();

    auto page = openPage<ZRDailyTaskVC>();
    ASSERT_TRUE(page->contentView(2));
    // Remembered to show that the failed reload below leaves the list as it was.
    const std::size_t listed = page->taskAry().size();
    TestSupport::putReply(server, "community_daily_tasklist", TestSupport::ReplyKind::ServerError);
    page->getDailyTask();
    settle();
    EXPECT_EQ(page->taskAry().size(), listed);
    EXPECT_FALSE(page->contentView(2)->isHidden());
    // Task 204 alone remains and moves to the first card, so the second and third have no task
    // behind them.
    sql("DELETE FROM daily_tasks WHERE tid NOT IN (204)");
    page->getDailyTask();
    settle();
    ASSERT_EQ(page->taskAry().size(), 1u);
    EXPECT_FALSE(page->contentView(0)->isHidden());
    EXPECT_TRUE(page->contentView(1)->isHidden());
    EXPECT_TRUE(page->contentView(2)->isHidden());
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->contentView(0)->frame().maxY());
    // Emptied after the reloads, so the check below sees only what the taps send.
    server.clearRequests();
    EXPECT_FALSE(driver->tap(page->pillButton(2)));
    // The driver refuses the hidden pill, so the handler is called directly to reach the page's
    // own answer to a card beyond the list.
    page->taskClick(*page->pillButton(2));
    ASSERT_TRUE(driver->tap(page->pillButton(0)));
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(page->tipSheet());
    EXPECT_TRUE(toasts().empty());
    TestSupport::expectRealFlow(server);
}

}
}
