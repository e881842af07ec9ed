#include "kernel/models/UserModel.h"
#include "platform/foundation/Json.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tasks/EveryTaskView.h"
#include "tasks/NoviceTaskVC.h"
#include "tasks/NoviceTaskView.h"
#include "kernel/models/TaskModel.h"
#include "tasks/TaskPointView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/Actions.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/tasks/TaskPageFixture.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/PersonInfoVC.h"

#include <string>
#include <vector>

namespace TaskTests {
namespace {

class NoviceTaskPageTest : public TaskPageFixture {
protected:
    std::shared_ptr<EveryTaskView> row(NoviceTaskVC& page, std::int64_t index)
    {
        return std::dynamic_pointer_cast<EveryTaskView>(page.view()->viewWithTag(NoviceTaskVC::firstRowTag + index));
    }
    // "doing", "claim" or "done": the one control the row shows, else "mixed".
    std::string control(const EveryTaskView& row)
    {
        const bool doing = !row.doingBtn()->isHidden();
        const bool claim = !row.finishBtn()->isHidden();
        const bool done = !row.finishImg()->isHidden();
        if (doing + claim + done != 1)
            return "mixed";
        return doing ? "doing" : claim ? "claim" : "done";
    }
    std::string points(NoviceTaskVC& page) { return page.headView()->pointLab->text().utf8(); }
};

// A row per task under the header with the user's points. Task 4's "进行中" opens its guide;
// the guide's report reloads the list and the row offers "领取", whose claim toasts the reward
// and refreshes the user, the list and the points; the row then shows the done picture.
TEST_F(NoviceTaskPageTest, TheGuideFinishesTaskFourWhichIsClaimedOnce)
{
    auto page = openPage<NoviceTaskVC>();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_EQ(page->taskAry().size(), 7u);
    ASSERT_TRUE(page->taskView());
    EXPECT_EQ(page->taskView()->frame().height(), 115 * 7 - 5);
    EXPECT_EQ(points(*page), std::to_string(integral()));
    ASSERT_TRUE(row(*page, 6));
    // "进行中" and the claim button take turns in one place.
    EXPECT_EQ(row(*page, 0)->doingBtn()->frame(), row(*page, 0)->finishBtn()->frame());
    EXPECT_EQ(row(*page, 0)->numLab()->text(), "(0/1)");
    EXPECT_EQ(control(*row(*page, 0)), "doing");
    ASSERT_EQ(row(*page, 3)->taskModel->tid, 4);

    ASSERT_TRUE(driver->tap(row(*page, 3)->doingBtn()));
    settle();
    auto guide = driver->first<NoviceTaskView>();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->type, 4);
    EXPECT_EQ(guide->superview().get(), navigation->view().get());
    driver->advance(10);
    settle();
    ASSERT_EQ(requests("community_finished_task").size(), 1u);
    EXPECT_EQ(requests("community_newbie_tasklist").size(), 2u) << "the guide's report reloads the list";
    EXPECT_EQ(control(*row(*page, 3)), "claim");
    ASSERT_TRUE(driver->tap(guide->closeBtn()));
    guide.reset();
    settle();

    const auto before = integral();
    server.clearRequests();
    ASSERT_TRUE(driver->tap(row(*page, 3)->finishBtn()));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "恭喜获得10积分" });
    settle();
    EXPECT_EQ(integral(), before + 10);
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(requests("community_newbie_tasklist").size(), 1u);
    EXPECT_EQ(requests("get_user_integral").size(), 1u);
    EXPECT_EQ(points(*page), std::to_string(before + 10));
    EXPECT_EQ(control(*row(*page, 3)), "done");

    ASSERT_TRUE(driver->tap(row(*page, 0)->doingBtn()));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<PersonInfoVC>(navigation->topViewController()));
    TestSupport::expectRealFlow(server);
}

// The rows of the first list stay: a shorter list leaves the last row on its old task, whose
// tap acts on that task; a longer one gets no new row. A status other than 0, 1 and 10 shows
// "进行中" alone and its tap claims. Logged out, a tap opens the login and sends nothing.
TEST_F(NoviceTaskPageTest, RowsStayAsFirstBuilt)
{
    // Until the list comes the header shows the points the client knows and no rows; a failed
    // or refused list (its message toasted) leaves it so, and a later one builds the rows.
    const std::string known = std::to_string(TempData::getuserdata()->integral);
    for (const TestSupport::Reply& reply : { TestSupport::Reply(TestSupport::ReplyKind::Held), TestSupport::Reply(TestSupport::ReplyKind::ServerError),
             TestSupport::Reply(R"({"state":"error","msg":"任务繁忙"})") }) {
        SCOPED_TRACE(reply.name());
        const bool held = reply.isHeld();
        TestSupport::putReply(server, "community_newbie_tasklist", reply);
        auto waiting = NoviceTaskVC::make();
        navigation->pushViewController(waiting, false);
        if (held) {
            ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
        } else if (reply.kind() == TestSupport::ReplyKind::Body) {
            EXPECT_EQ(shownToasts(), std::vector<std::string> { "任务繁忙" });
        }
        if (!held)
            settle();
        EXPECT_EQ(points(*waiting), known);
        EXPECT_FALSE(waiting->taskView());
        EXPECT_FALSE(row(*waiting, 0));
        server.releaseHeld();
        server.handlers().replaceWith(Sandbox::registerTaskActions);
        waiting->getNoviceTask();
        settle();
        EXPECT_TRUE(row(*waiting, 0));
        pop();
        clearToasts();
    }

    answer("community_newbie_tasklist", R"({"state":"ok","msg":"","data":[{"tid":1,"task_status":7,"task_name":"设置昵称"},)"
                                         R"({"tid":9,"task_status":0,"task_name":"关注公众号"}]})");
    auto page = openPage<NoviceTaskVC>();
    ASSERT_TRUE(row(*page, 1));
    EXPECT_EQ(control(*row(*page, 0)), "doing");
    ASSERT_TRUE(driver->tap(row(*page, 0)->doingBtn()));
    settle();
    ASSERT_EQ(requests("community_task_reward").size(), 1u);
    EXPECT_EQ(requests("community_task_reward")[0].decoded->value("tid"), "1");

    answer("community_newbie_tasklist", R"({"state":"ok","msg":"","data":[{"tid":2,"task_status":10},{"tid":3,"task_status":0},)"
                                         R"({"tid":5,"task_status":0}]})");
    page->getNoviceTask();
    settle();
    EXPECT_FALSE(row(*page, 2)) << "no row for a third task";
    answer("community_newbie_tasklist", R"({"state":"ok","msg":"","data":[{"tid":2,"task_status":1}]})");
    page->getNoviceTask();
    settle();
    EXPECT_EQ(control(*row(*page, 0)), "claim");
    EXPECT_EQ(row(*page, 1)->taskModel->tid, 3) << "the second row keeps the task it showed";
    ASSERT_TRUE(driver->tap(row(*page, 1)->doingBtn()));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<PersonInfoVC>(navigation->topViewController()));
    pop();

    server.clearRequests();
    TempData::setuserdata(nullptr);
    ASSERT_TRUE(driver->tap(row(*page, 0)->finishBtn()));
    settle();
    EXPECT_TRUE(requests("community_task_reward").empty());
    TestSupport::expectRealFlow(server);
}

// Each status shows its one control, one row reused from status to status: 0 and every status
// but 1 and 10 "进行中", 1 "领取", 10 the done picture.
TEST_F(NoviceTaskPageTest, EachStatusShowsItsOneControl)
{
    auto row = EveryTaskView::make(Gfx::Rect { 0, 0, 345, 110 });
    const std::pair<const char*, const char*> cases[] = {
        { R"({"task_status":1})", "claim" },
        { R"({"task_status":0})", "doing" },
        { R"({"task_status":10})", "done" },
        { R"({"task_status":1})", "claim" },
        { R"({"task_status":2})", "doing" },
        { R"({"task_status":10})", "done" },
        { R"({"task_status":11})", "doing" },
        { R"({"task_status":9})", "doing" },
        { R"({"task_status":-1})", "doing" },
        { R"({"task_status":"1"})", "claim" },
        { R"({"task_name":"绑定手机"})", "doing" },
    };
    for (const auto& [task, shown] : cases) {
        SCOPED_TRACE(task);
        row->setTaskModel(TaskModel::modelWithDict(Fnd::Json::parse(task)));
        EXPECT_EQ(control(*row), shown);
    }
}

// The points refresh: a whole number is shown, anything else reads 0, and a "data" that is
// not a dictionary leaves the balance as it was.
TEST_F(NoviceTaskPageTest, PointsRefreshReadsWholeNumbersOnly)
{
    auto page = openPage<NoviceTaskVC>();
    const std::string shown = points(*page);
    const std::pair<const char*, std::string> cases[] = {
        { R"({"state":"ok","msg":"","data":{"integral":"1234"}})", "1234" },
        { R"({"state":"ok","msg":"","data":{"integral":"12a"}})", "0" },
        { R"({"state":"ok","msg":"","data":{"integral":88}})", "88" },
        { R"({"state":"ok","msg":"","data":[1,2]})", "88" },
        { R"({"state":"ok","msg":"","data":""})", "88" },
    };
    for (const auto& [reply, expected] : cases) {
        SCOPED_TRACE(reply);
        answer("get_user_integral", reply);
        driver->advance(0.3); // past the button's repeated-tap guard
        ASSERT_TRUE(driver->tap(page->headView()->refreshBtn));
        settle();
        EXPECT_EQ(points(*page), expected);
    }
    EXPECT_NE(shown, "");
}

}
}
