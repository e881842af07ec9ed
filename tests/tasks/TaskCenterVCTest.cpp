/*
 * Checks the activity page: which rows its table lists and in what order, how rows and header are
 * drawn, and which screen, tip or login its entries lead to. The page is built in stages: pushing
 * it shows the activity list, initSubview adds the table, and two separate requests then fill the
 * rows and the user header. The tests feed it sandbox data or canned JSON, flatten the rows into
 * short strings for comparison, and select rows through the table's delegate method. Login state
 * lives in TempData, outside the page, so a test can change it at a chosen moment.
 */
#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/LevelView.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/QJGradientView.h"
#include "screenparts/tips/QJTipView.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tasks/TaskCenterCell.h"
#include "screenparts/lists/TaskCenterCell1.h"
#include "tasks/TaskCenterVC.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "trial/TrailPlayDetailVC.h"
#include "usercenter/MyInfoCenterVC.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

    std::string taskCenterReply(const std::string& data) { return R"({"state":"ok","msg":"","data":)" + data + "}"; }

    // With the page's ordering these values give six rows: the limited-time row, trials 31 and 32,
    // the novice row still open, the sign-in row done from sign_status 1 and the recharge row
    // open.
    const char* const twoTrials = R"({"trial_count":2,"trial_list":[{"tid":31,"gamename":"星河战纪","gameicon":"","total":800},)"
                                  R"({"tid":32,"gamename":"苍穹之翼","gameicon":"","total":500}],"sign_status":1,)"
                                  R"("today_pay_status":0,"newbie_task_status":0,"center_illustration":""})";

}

class TaskCenterVCTest : public LedgerFixture {
protected:
    // The page as the tour and the tests show it: set-up, then the body and its two requests.
    std::shared_ptr<TaskCenterVC> open()
    {
        auto page = TaskCenterVC::make();
        push(page);
        // The table does not exist before initSubview, so it comes ahead of the request whose
        // reply fills the rows.
        page->initSubview();
        page->getTaskCenterData();
        page->getUserInfo();
        settle();
        return page;
    }
    // The rows' "taskId" ("0" for a trial row) and state ("" for a trial row).
    static std::vector<std::string> rows(const TaskCenterVC& page)
    {
        std::vector<std::string> found;
        // A fixed row is written as its id and state, so "1:0" is the sign-in row not yet done; a
        // row without taskId is written as "trial" plus its tid, such as "trial31". Order and
        // content can then be compared in one go.
        for (const auto& row : page.taskAry)
            found.push_back(row["taskId"].isMissing() ? "trial" + std::to_string(row["tid"].intValue())
                                                      : row["taskId"].str().utf8() + ":" + row["state"].str().utf8());
        return found;
    }
    static std::shared_ptr<UI::TableViewCell> cell(TaskCenterVC& page, int row)
    {
        return page.cellForRowAtIndexPath(*page.taskTable, UI::IndexPath::forRow(row, 0));
    }
    // Calls the selection method itself instead of touching the screen, then settles so that the
    // pushed screen or tip is in place when the test looks at it.
    void tapRow(TaskCenterVC& page, int row)
    {
        page.didSelectRowAtIndexPath(*page.taskTable, UI::IndexPath::forRow(row, 0));
        settle();
    }
};

// After the push alone the page has its title and activity list but no table, and neither request
// has gone out. The test calls the steps by hand, without open(), so that it can look between
// them.
TEST_F(TaskCenterVCTest, SetUpShowsTheActivityListOnlyAndTheBodyComesFromItsTwoRequests)
{
    auto page = TaskCenterVC::make();
    push(page);
    EXPECT_EQ(page->title().utf8(), "活动推荐");
    EXPECT_TRUE(page->actView);
    EXPECT_FALSE(page->taskTable);
    EXPECT_TRUE(requests("community_task_center").empty());
    EXPECT_TRUE(requests("get_userinfo").empty());

    page->initSubview();
    page->getTaskCenterData();
    page->getUserInfo();
    settle();
    EXPECT_EQ(requests("community_task_center").size(), 1u);
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(page->taskTable->tableHeaderView()->frame().height(), 380);
    // demo001 in the sample catalogue.
    EXPECT_EQ(page->nameLab->text().utf8(), "小试牛刀");
    EXPECT_EQ(page->nameLab->frame().minX(), page->headImg->frame().maxX() + 10) << "10 right of the avatar";
    EXPECT_EQ(page->pointLab->text().utf8(), "520");
    EXPECT_EQ(page->vitLab->text().utf8(), "活力值：2");
    EXPECT_FALSE(page->levelView->isHidden());
    EXPECT_EQ(page->inviteLab1->text().utf8(), "邀请好友");
    // The sample catalogue's two trials, then the fixed rows once each.
    auto shown = rows(*page);
    ASSERT_EQ(shown.size(), 6u);
    // The order of the first three is fixed here; the two rows below are merely counted, each
    // expected once. The size assertion above makes begin() + 3 valid.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), (std::vector<std::string> { "7:2", "trial31", "trial32" }));
    for (const char* fixed : { "1:0", "2:0" })
        EXPECT_EQ(std::count(shown.begin(), shown.end(), fixed), 1) << fixed;

    // Signed in today on the sandbox, a reload shows the sign-in row done.
    TaskApi::userSignToday([](const Fnd::Json&) {}, [](const Fnd::Json&) {}, [](const HTTPError&) {});
    // The sign-in has to reach the sandbox before the reload asks, otherwise the row could still
    // read "1:0".
    settle();
    page->getTaskCenterData();
    settle();
    shown = rows(*page);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "1:1"), 1);
    EXPECT_EQ(shown.size(), 6u);
    TestSupport::expectRealFlow(server);
}

TEST_F(TaskCenterVCTest, TrialsComeFirstAndAReloadListsTheFixedRowsOnce)
{
    // Until the body comes the table has no row.
    TestSupport::putReply(server, "community_task_center", TestSupport::ReplyKind::Held);
    auto waiting = TaskCenterVC::make();
    push(waiting);
    waiting->initSubview();
    waiting->getTaskCenterData();
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_EQ(waiting->numberOfRowsInSection(*waiting->taskTable, 0), 0);
    server.releaseHeld();
    settle();
    navigation->popViewController(false);
    settle();

    answer("community_task_center", taskCenterReply(twoTrials));
    auto page = open();
    const std::vector<std::string> shown { "7:2", "trial31", "trial32", "3:0", "1:1", "2:0" };
    EXPECT_EQ(rows(*page), shown);
    auto trial = std::dynamic_pointer_cast<TaskCenterCell1>(cell(*page, 1));
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->titleLab()->text().utf8(), "试玩《星河战纪》");
    EXPECT_EQ(trial->rewardLab()->text().utf8(), "最高奖励800积分/每人");
    EXPECT_EQ(*page->heightForRowAtIndexPath(*page->taskTable, UI::IndexPath::forRow(1, 0)), 95);
    EXPECT_EQ(*page->heightForRowAtIndexPath(*page->taskTable, UI::IndexPath::forRow(0, 0)), 84);
    auto limited = std::dynamic_pointer_cast<TaskCenterCell>(cell(*page, 0));
    ASSERT_TRUE(limited);
    EXPECT_FALSE(limited->joinView()->isHidden());
    EXPECT_TRUE(limited->undoneLab()->isHidden());
    auto sign = std::dynamic_pointer_cast<TaskCenterCell>(cell(*page, 4));
    ASSERT_TRUE(sign);
    EXPECT_FALSE(sign->doneLab()->isHidden());

    // A refused reload keeps the rows and still lists the fixed rows once; a reply of the wrong
    // shape changes nothing.
    const TestSupport::Reply replies[] = { R"({"state":"error","msg":"系统繁忙"})", R"({"state":"ok","msg":"","data":"x"})",
        R"({"state":"ok","msg":"","data":[1,2]})", TestSupport::ReplyKind::ServerError };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(server, "community_task_center", reply);
        page->getTaskCenterData();
        settle();
        // The same six rows after each reply also rule out a reload that appends the fixed rows
        // again to those already there.
        EXPECT_EQ(rows(*page), shown);
    }
    // The oldest toast comes first, and the refusal is the first reply of the loop, so its message
    // heads the list.
    EXPECT_EQ(toasts().front(), "系统繁忙");

    // A good reload replaces everything.
    answer("community_task_center", taskCenterReply(R"({"trial_count":0,"trial_list":[],"sign_status":2,"newbie_task_status":1})"));
    page->getTaskCenterData();
    settle();
    // trial_count 0 removes the limited-time row along with the trials, sign_status 2 reads as not
    // signed in, the absent today_pay_status leaves recharge open, and newbie_task_status 1 moves
    // the novice row from before the sign-in row to the end.
    EXPECT_EQ(rows(*page), (std::vector<std::string> { "1:0", "2:0", "3:1" })) << "novice tasks done: their row goes last";
    TestSupport::expectRealFlow(server);
}

// A fixed row's badge by "state" and its "推荐" tag by "taskId", one cell reused row after row.
TEST_F(TaskCenterVCTest, EachStateShowsItsOneBadgeAndTaskFourItsTag)
{
    auto row = BaseTableViewCell::makeWithReuseIdentifier<TaskCenterCell>("TaskCenterCell");
    // Searches the cell's views depth first for the label with this text. The type is spelled out
    // as std::function because the lambda calls itself through the captured name, which auto would
    // not allow. Null means no such label; a hidden one is still found.
    std::function<std::shared_ptr<UI::Label>(const UI::View&)> tag = [&](const UI::View& view) -> std::shared_ptr<UI::Label> {
        for (const auto& child : view.subviews()) {
            if (auto label = std::dynamic_pointer_cast<UI::Label>(child); label && label->text().utf8() == "推荐")
                return label;
            if (auto found = tag(*child))
                return found;
        }
        return nullptr;
    };
    struct Case {
        const char* dict;
        const char* badge;
        bool tagged;
    };
    // States "0" and "1" have badges of their own; 2, -1, 10, an empty state and a missing one all
    // fall to "参与". The id is matched whole, so "4" and the number 4 are tagged while "40" is not.
    // The order mixes tagged and untagged rows, so a tag or badge left over from the previous
    // dictionary would show.
    const Case cases[] = {
        { R"({"taskId":"1","state":"0"})", "未完成", false },
        { R"({"taskId":"1","state":"1"})", "已完成", false },
        { R"({"taskId":"4","state":"2"})", "参与", true },
        { R"({"taskId":"2","state":"0"})", "未完成", false },
        { R"({"taskId":4,"state":1})", "已完成", true },
        { R"({"taskId":"3","state":"-1"})", "参与", false },
        { R"({"taskId":"5","state":""})", "参与", false },
        { R"({"taskId":"40","state":"10"})", "参与", false },
        { R"({"title":"每日签到"})", "参与", false },
    };
    ASSERT_TRUE(tag(*row));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dict);
        row->setDict(Fnd::Json::parse(c.dict));
        // Collects the visible badges, so two showing at once fail just as none or the wrong one
        // does.
        std::vector<std::string> shown;
        if (!row->undoneLab()->isHidden())
            shown.push_back(row->undoneLab()->text().utf8());
        if (!row->doneLab()->isHidden())
            shown.push_back(row->doneLab()->text().utf8());
        if (!row->joinView()->isHidden())
            shown.push_back(row->joinView()->titleLab->text().utf8());
        EXPECT_EQ(shown, std::vector<std::string> { c.badge });
        EXPECT_EQ(!tag(*row)->isHidden(), c.tagged);
    }
    // The two drawn badges: "未完成" outlined, "已完成" grey.
    EXPECT_EQ(row->undoneLab()->textColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(row->undoneLab()->layer().borderColor(), Gfx::Color::rgb(0xFFB464));
    EXPECT_EQ(row->doneLab()->backgroundColor(), Gfx::Color::rgb(0xCCCCCC));
}

TEST_F(TaskCenterVCTest, BadInputGivesTheBuiltInBackgroundNoTrialRowsAndZeroPoints)
{
    answer("community_task_center", taskCenterReply(R"({"trial_count":1,"trial_list":{"tid":31},"center_illustration":["x"]})"));
    answer("get_userinfo", R"({"state":"ok","msg":"","data":{"user_nickname":"小试牛刀","integral":"abc","act_num":"x","user_level":1}})");
    auto page = open();
    // trial_count 1 is enough for the limited-time row, but trial_list is a dictionary here and
    // yields no trial rows. The statuses left out of the reply read as open.
    EXPECT_EQ(rows(*page), (std::vector<std::string> { "7:2", "3:0", "1:0", "2:0" }));
    EXPECT_FALSE(page->bgDict.isObject());
    EXPECT_EQ(page->bgImg->image(), UI::Image::named("qj_task_bg"));
    EXPECT_TRUE(page->bgImg->imageURL().empty());
    // Text that is no number counts as 0, here "abc" for the points and "x" for the vitality.
    EXPECT_EQ(page->pointLab->text().utf8(), "0");
    EXPECT_EQ(page->vitLab->text().utf8(), "活力值：0");

    // A dictionary illustration is the background and its router jump.
    answer("community_task_center",
        taskCenterReply(R"({"center_illustration":{"illustration_pic":"","page_type":"trial","param":{}}})"));
    page->getTaskCenterData();
    settle();
    // The type decides: the array of the first reply was not taken, while this dictionary is kept
    // with its page_type for the jump.
    EXPECT_TRUE(page->bgDict.isObject());
    EXPECT_EQ(page->bgDict["page_type"].str().utf8(), "trial");
    TestSupport::expectRealFlow(server);
}

TEST_F(TaskCenterVCTest, ALoggedOutPageListsTheNoviceRowFirstAndAsksNoUserRecord)
{
    // Has to come before the page opens, since the login state decides whether getUserInfo sends
    // anything.
    TempData::setuserdata(nullptr);
    answer("community_task_center", taskCenterReply(R"({"newbie_task_status":1})"));
    auto page = open();
    EXPECT_TRUE(requests("get_userinfo").empty());
    // Unlike for a logged-in user, the novice row leads even with state 1.
    EXPECT_EQ(rows(*page), (std::vector<std::string> { "3:1", "1:0", "2:0" }));
    EXPECT_EQ(page->nameLab->text().utf8(), "请点击登录/注册");
    EXPECT_EQ(page->nameLab->frame().minX(), page->headImg->frame().maxX() + 10);
    EXPECT_TRUE(page->levelView->isHidden());
    EXPECT_EQ(page->pointLab->text().utf8(), "0");
    EXPECT_EQ(page->inviteLab2->text().utf8(), "一起来赚金");

    // Each entry for a user, and each tip's OK, asks to log in and opens nothing.
    struct Entry {
        const char* name;
        void (TaskCenterVC::*open)();
        bool tip;
    };
    const Entry entries[] = {
        { "homepage", &TaskCenterVC::to_homepage, false },
        { "vitality record", &TaskCenterVC::to_vitRecord, false },
        { "point detail", &TaskCenterVC::to_pointDetail, false },
        { "invite", &TaskCenterVC::to_inivite, false },
        { "comment tip", &TaskCenterVC::to_gameCommunity, true },
        { "Q&A tip", &TaskCenterVC::to_gameQuestion, true },
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        ((*page).*entry.open)();
        // An entry with a tip asks for login after OK is pressed, so the tip has to be confirmed
        // before the login can be looked for.
        if (entry.tip) {
            auto tip = std::dynamic_pointer_cast<QJTipView>(page->shownTip());
            ASSERT_TRUE(tip);
            tip->ok();
        }
        settle();
        EXPECT_EQ(navigation->topViewController(), page);
        auto login = std::dynamic_pointer_cast<UI::NavigationController>(navigation->presentedViewController());
        ASSERT_TRUE(login);
        EXPECT_STREQ(login->topViewController()->className(), "MobileRegisterVC"); // the mainland login
        login->dismissViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(TaskCenterVCTest, RowsAndEntriesOpenTheirScreensAndTips)
{
    answer("community_task_center", taskCenterReply(twoTrials));
    auto page = open();

    tapRow(*page, 1);
    auto detail = std::dynamic_pointer_cast<TrailPlayDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->tid, 31);
    navigation->popViewController(false);
    settle();
    // The limited-time, novice and sign-in rows.
    struct Case {
        int row;
        const char* screen;
    };
    // The row numbers follow the list that twoTrials gives: 0 limited-time, 3 novice, 4 sign-in
    // and, further down, 5 recharge. A change of that order must be carried over here.
    for (const Case& c : { Case { 0, "TrailPlayVC" }, Case { 3, "NoviceTaskVC" }, Case { 4, "SignTaskVC" } }) {
        tapRow(*page, c.row);
        EXPECT_STREQ(navigation->topViewController()->className(), c.screen);
        navigation->popViewController(false);
        settle();
    }

    // The daily recharge row: a tip with one button.
    tapRow(*page, 5);
    auto recharge = std::dynamic_pointer_cast<QJTipView>(page->shownTip());
    ASSERT_TRUE(recharge);
    EXPECT_TRUE(recharge->okBtn->isHidden());
    EXPECT_EQ(recharge->closeBtn->currentTitle().utf8(), "我知道了");
    recharge->close();
    settle();

    // The comment entry's tip opens the user's games once its OK is pressed.
    page->to_gameCommunity();
    auto comment = std::dynamic_pointer_cast<QJTipView>(page->shownTip());
    ASSERT_TRUE(comment);
    EXPECT_TRUE(driver->viewWithText("任务名：优质点评有奖"));
    EXPECT_EQ(navigation->topViewController(), page);
    comment->ok();
    settle();
    auto games = std::dynamic_pointer_cast<MyInfoCenterVC>(navigation->topViewController());
    ASSERT_TRUE(games);
    EXPECT_EQ(games->showType, 0);
    navigation->popViewController(false);
    settle();

    // The Q&A tip keeps the login state of the moment it opened.
    page->to_gameQuestion();
    auto question = std::dynamic_pointer_cast<QJTipView>(page->shownTip());
    ASSERT_TRUE(question);
    // Logged out between opening the tip and confirming it: if OK read the login state afresh, the
    // login would come up here instead of the question page.
    TempData::setuserdata(nullptr);
    question->ok();
    settle();
    EXPECT_STREQ(navigation->topViewController()->className(), "UserAskQuestionVC");
    TestSupport::expectRealFlow(server);
}

TEST_F(TaskCenterVCTest, TheHelpHintShowsUntilTheHelpPageWasOpenedOnce)
{
    auto page = open();
    ASSERT_TRUE(page->tipImg);
    EXPECT_TRUE(page->tipImg->superview());
    page->to_help();
    settle();
    // The hint is taken off its parent but the page still holds it, so the test can ask for its
    // superview.
    EXPECT_FALSE(page->tipImg->superview());
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("taskTip").utf8(), "yes");
    auto web = std::dynamic_pointer_cast<QJWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    const std::string url = web->webURL.utf8();
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(url.find("/index.php/gf/integral"), std::string::npos) << url;
    // Two pops, the help page and then the task page, so that the second open() builds a fresh
    // page that reads the stored flag.
    navigation->popViewController(false);
    navigation->popViewController(false);
    settle();

    auto again = open();
    // With "taskTip" stored the new page does not create the hint at all, where the first page had
    // created and then removed it.
    EXPECT_FALSE(again->tipImg);
    TestSupport::expectRealFlow(server);
}

}
