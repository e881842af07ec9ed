#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "kernel/models/TaskModel.h"
#include "tasks/TaskSheet.h"
#include "tasks/ZRRookieTaskVC.h"
#include "tests/support/RealFlow.h"
#include "tests/tasks/TaskPageFixture.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/PersonInfoVC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TaskTests {
namespace {

using RookieTaskPageTest = TaskPageFixture;

// Seven tasks give five cards; the content keeps the header's height. Task 4's first tap slides the BT
// sheet up and reports the task; the reload under the sheet turns its pill to "领取". Closed,
// the pill claims once: the toast with the row's reward, the points on the sandbox once, then
// "已完成", whose tap only toasts. The sandbox refuses a second claim.
TEST_F(RookieTaskPageTest, ReadingTheBtSheetFinishesTaskFourWhichClaimsOnce)
{
    auto page = openPage<ZRRookieTaskVC>();
    EXPECT_EQ(requests("community_newbie_tasklist").size(), 1u) << "asked for as the page appears, not at load";
    ASSERT_EQ(page->taskAry().size(), 7u);
    for (std::size_t row = 0; row < 5; ++row)
        EXPECT_EQ(pill(*page, row), "去完成") << row;
    EXPECT_FALSE(page->contentView(5));
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->bgImg()->frame().maxY());
    ASSERT_EQ(page->taskAry()[3]->tid, 4);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const auto points = integral();
    const auto ledger = pointRows();

    ASSERT_TRUE(driver->tap(page->pillButton(3)));
    ASSERT_TRUE(page->btSheet());
    EXPECT_EQ(page->btSheet()->sheet()->frame().minY(), H - W * 503 / 375);
    EXPECT_EQ(page->btSheet()->dimming()->superview().get(), navigation->view().get());
    settle();
    ASSERT_EQ(requests("community_finished_task").size(), 1u);
    EXPECT_EQ(requests("community_finished_task")[0].decoded->value("tid"), "4");
    EXPECT_EQ(requests("community_newbie_tasklist").size(), 2u) << "the report's ok reloads the list";
    EXPECT_FALSE(page->btSheet()->dimming()->isHidden()) << "under the open sheet";
    EXPECT_EQ(pill(*page, 3), "领取");
    EXPECT_FALSE(page->pillLayer(3)->isHidden());

    ASSERT_TRUE(driver->tapText("关闭"));
    settle();
    EXPECT_TRUE(page->btSheet()->dimming()->isHidden());
    EXPECT_EQ(page->btSheet()->sheet()->frame().minY(), H);
    ASSERT_TRUE(driver->tap(page->pillButton(3)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "恭喜获得10积分" });
    settle();
    ASSERT_EQ(requests("community_task_reward").size(), 1u);
    EXPECT_EQ(requests("community_task_reward")[0].decoded->value("tid"), "4");
    EXPECT_EQ(integral(), points + 10);
    EXPECT_EQ(pointRows(), ledger + 1);
    EXPECT_EQ(pill(*page, 3), "已完成");
    EXPECT_TRUE(page->pillLayer(3)->isHidden());

    clearToasts();
    ASSERT_TRUE(driver->tap(page->pillButton(3)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "任务已完成" });
    settle();
    EXPECT_EQ(requests("community_task_reward").size(), 1u);

    std::string refusal;
    TaskApi::getTaskPrize(
        4, [&](Fnd::Json&& reply) { refusal = ToolClass::dataChangeString(reply["state"]) + " " + ToolClass::dataChangeString(reply["msg"]); }, {}, {});
    settle();
    EXPECT_EQ(refusal, "error 奖励已领取");
    EXPECT_EQ(integral(), points + 10);
    EXPECT_EQ(pointRows(), ledger + 1);
    TestSupport::expectRealFlow(server);
}

// Task 5 opens the discount sheet and is reported on every tap while unfinished; the sheet
// goes as the page disappears. Tasks 1 to 3 push the personal information page, and coming
// back asks for the list again; an unfinished task outside 1 to 5 does nothing.
TEST_F(RookieTaskPageTest, UnfinishedTasksOpenTheirSheetOrThePersonalPage)
{
    sql("UPDATE newbie_tasks SET sort = 0 WHERE tid = 6; UPDATE newbie_tasks SET sort = 10 WHERE tid = 3");
    auto page = openPage<ZRRookieTaskVC>();
    ASSERT_EQ(page->taskAry()[0]->tid, 6);
    ASSERT_TRUE(driver->tap(page->pillButton(0)));
    settle();
    EXPECT_FALSE(page->btSheet());
    EXPECT_FALSE(page->zkSheet());
    EXPECT_TRUE(requests("community_finished_task").empty());
    EXPECT_EQ(navigation->topViewController(), page);

    ASSERT_EQ(page->taskAry()[4]->tid, 5);
    ASSERT_TRUE(driver->tap(page->pillButton(4)));
    settle();
    ASSERT_TRUE(page->zkSheet());
    EXPECT_FALSE(page->zkSheet()->dimming()->isHidden());
    EXPECT_FALSE(page->btSheet());
    ASSERT_EQ(requests("community_finished_task").size(), 1u);
    EXPECT_EQ(requests("community_finished_task")[0].decoded->value("tid"), "5");

    ASSERT_TRUE(driver->tap(page->zkSheet()->dimming()));
    settle();
    EXPECT_TRUE(page->zkSheet()->dimming()->isHidden());
    sql("DELETE FROM newbie_task_progress");
    page->getNoviceTask();
    settle();
    ASSERT_TRUE(driver->tap(page->pillButton(4)));
    settle();
    EXPECT_EQ(requests("community_finished_task").size(), 2u) << "reported again while not finished";

    const auto lists = requests("community_newbie_tasklist").size();
    ASSERT_EQ(page->taskAry()[1]->tid, 1);
    navigation->pushViewController(PersonInfoVC::make(), false);
    settle();
    EXPECT_TRUE(page->zkSheet()->dimming()->isHidden()) << "the sheet goes as the page disappears";
    navigation->popViewController(false);
    settle();
    ASSERT_TRUE(driver->tap(page->pillButton(1)));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<PersonInfoVC>(navigation->topViewController()));
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(requests("community_newbie_tasklist").size(), lists + 2);
    TestSupport::expectRealFlow(server);
}

// A shorter list hides the cards it no longer reaches, their pills inert, and the content ends
// at the last card shown; the first card keeps what it was built with while its pill follows
// the new task at its place. A refusal toasts and changes nothing.
TEST_F(RookieTaskPageTest, AShorterListHidesTheCardsItNoLongerReaches)
{
    auto page = openPage<ZRRookieTaskVC>();
    ASSERT_TRUE(page->contentView(4));
    auto firstCard = page->contentView(0);
    sql("DELETE FROM newbie_tasks WHERE tid <> 4; INSERT INTO newbie_task_progress (uid, tid, status) VALUES (10001, 4, 10)");
    page->getNoviceTask();
    settle();
    ASSERT_EQ(page->taskAry().size(), 1u);
    EXPECT_EQ(page->contentView(0), firstCard);
    EXPECT_FALSE(page->contentView(0)->isHidden());
    EXPECT_TRUE(driver->visibleTexts().end()
        != std::find(driver->visibleTexts().begin(), driver->visibleTexts().end(), "设置昵称"))
        << "the card keeps its first name";
    EXPECT_EQ(pill(*page, 0), "已完成");
    for (std::size_t row = 1; row < 5; ++row)
        EXPECT_TRUE(page->contentView(row)->isHidden()) << row;
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->contentView(0)->frame().maxY());
    page->taskClick(*page->pillButton(2));
    settle();
    EXPECT_TRUE(requests("community_finished_task").empty());
    EXPECT_TRUE(requests("community_task_reward").empty());
    EXPECT_TRUE(toasts().empty());

    sql("DELETE FROM newbie_tasks");
    page->getNoviceTask();
    settle();
    EXPECT_TRUE(page->contentView(0)->isHidden());
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->bgImg()->frame().maxY());

    server.clearRequests();
    std::string refusal;
    TaskApi::finishKnowAppTask(
        3, [&](Fnd::Json&& reply) { refusal = ToolClass::dataChangeString(reply["state"]); }, {}, {});
    settle();
    EXPECT_EQ(refusal, "error") << "only tasks 4 and 5 are done by reading";
    TestSupport::expectRealFlow(server);
}

// Two tasks end the content at the second card; seven later show five cards and leave it there;
// exactly five end it at the fifth card.
TEST_F(RookieTaskPageTest, MoreThanFiveTasksLeaveTheHeightAsItWas)
{
    sql("CREATE TABLE later_tasks AS SELECT * FROM newbie_tasks WHERE sort > 2; DELETE FROM newbie_tasks WHERE sort > 2");
    auto page = openPage<ZRRookieTaskVC>();
    ASSERT_EQ(page->taskAry().size(), 2u);
    const double second = page->contentView(1)->frame().maxY();
    EXPECT_EQ(page->mainScroll()->contentSize().height, second);

    sql("INSERT INTO newbie_tasks SELECT * FROM later_tasks");
    page->getNoviceTask();
    settle();
    ASSERT_EQ(page->taskAry().size(), 7u);
    ASSERT_TRUE(page->contentView(4));
    EXPECT_FALSE(page->contentView(4)->isHidden());
    EXPECT_EQ(page->mainScroll()->contentSize().height, second);

    sql("DELETE FROM newbie_tasks WHERE sort > 5");
    page->getNoviceTask();
    settle();
    ASSERT_EQ(page->taskAry().size(), 5u);
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->contentView(4)->frame().maxY());
}

// A list reply of another shape or a refusal leaves the list and the cards as they were; the
// refusal's message is toasted.
TEST_F(RookieTaskPageTest, RepliesOfOtherShapesKeepTheCards)
{
    // Before the list comes: the header alone, no card.
    TestSupport::putReply(server, "community_newbie_tasklist", TestSupport::ReplyKind::Held);
    auto waiting = ZRRookieTaskVC::make();
    navigation->pushViewController(waiting, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_FALSE(waiting->contentView(0));
    EXPECT_LE(waiting->mainScroll()->contentSize().height, waiting->bgImg()->frame().maxY());
    server.releaseHeld();
    settle();
    EXPECT_FALSE(waiting->contentView(4)->isHidden());
    pop();

    auto page = openPage<ZRRookieTaskVC>();
    ASSERT_EQ(page->taskAry().size(), 7u);
    // A list that fails keeps them too.
    TestSupport::putReply(server, "community_newbie_tasklist", TestSupport::ReplyKind::ServerError);
    page->getNoviceTask();
    settle();
    EXPECT_EQ(page->taskAry().size(), 7u);
    EXPECT_FALSE(page->contentView(4)->isHidden());
    for (const char* reply : { R"({"state":"ok","msg":"","data":{"tid":4}})", R"({"state":"ok","msg":"","data":""})",
             R"({"state":"error","msg":"列表暂不可用"})" }) {
        SCOPED_TRACE(reply);
        answer("community_newbie_tasklist", reply);
        clearToasts();
        page->getNoviceTask();
        if (std::string(reply).find("error") != std::string::npos) {
            EXPECT_EQ(shownToasts(), std::vector<std::string> { "列表暂不可用" });
        }
        settle();
        EXPECT_EQ(page->taskAry().size(), 7u);
        EXPECT_FALSE(page->contentView(4)->isHidden());
        EXPECT_EQ(pill(*page, 3), "去完成");
    }
}

}
}
