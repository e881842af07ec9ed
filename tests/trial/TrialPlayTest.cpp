/*
 * Drives the trial list and the trial detail page against the sandbox server and checks what they
 * show, what they ask for and where they lead. A test sets up the server first, by SQL, a fixed
 * answer or a held or failing reply, then opens a page, lets it settle and reads its fields.
 * Requests are looked up in the server's record, so paging and ids are checked as sent. Where two
 * cases share one test, the page is popped before the next one is pushed.
 */
#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/Actions.h"
#include "screenparts/lists/TaskCenterCell1.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "kernel/models/TrialModel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

class TrialPlayTest : public LedgerFixture {
protected:
    // Returns after the page has settled, so the first reply has been handled. Tests that need the
    // moment before the reply push the page themselves.
    std::shared_ptr<TrailPlayVC> openList()
    {
        auto page = TrailPlayVC::make();
        push(page);
        settle();
        return page;
    }
    std::string lastAsked(const std::string& action, const std::string& key)
    {
        auto asked = requests(action);
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<int> ids(const TrailPlayVC& page)
    {
        std::vector<int> tids;
        for (const auto& trial : page.trialAry)
            tids.push_back(trial->tid);
        return tids;
    }
    bool toasted(const std::string& text) const
    {
        auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
};

TEST_F(TrialPlayTest, TheListShowsTheTasksAndARowOpensItsTaskWithItsStepsAndGame)
{
    auto page = openList();
    EXPECT_EQ(page->title().utf8(), "试玩赚钱");
    EXPECT_EQ(ids(*page), (std::vector<int> { 31, 32, 601, 602, 603, 604 }));
    EXPECT_EQ(lastAsked("trial_list", "page"), "1");
    EXPECT_EQ(lastAsked("trial_list", "pagecount"), "10");
    // Six rows came back for a page size of 10. A page that is not full is the last one, so the
    // load-more control is hidden.
    EXPECT_TRUE(page->tableView()->refreshFooter()->isHidden());
    // Row 2 is the third entry of the ids above, task 601.
    auto row = std::dynamic_pointer_cast<TaskCenterCell1>(page->cellForRowAtIndexPath(*page->tableView(), UI::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLab()->text().utf8(), "试玩《幻海传说》");

    // A row outside the list opens nothing.
    for (const std::int64_t outside : { -1, 6, 7 }) {
        page->didSelectRowAtIndexPath(*page->tableView(), UI::IndexPath::forRow(outside, 0));
        settle();
        EXPECT_EQ(navigation->topViewController(), page) << outside;
    }
    page->didSelectRowAtIndexPath(*page->tableView(), UI::IndexPath::forRow(2, 0));
    settle();
    auto detail = std::dynamic_pointer_cast<TrailPlayDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->tid, 601);
    EXPECT_EQ(lastAsked("trial_info", "tid"), "601");
    EXPECT_EQ(detail->title().utf8(), "试玩《幻海传说》");
    EXPECT_FALSE(detail->trialRow->isHidden());
    ASSERT_EQ(detail->stepLabs.size(), 4u);
    EXPECT_EQ(detail->stepLabs[0]->text().utf8(), "1. 下载并登录游戏");
    EXPECT_EQ(detail->stepLabs[3]->text().utf8(), "+200积分");
    // The introduction takes as many lines as it needs across the page, 15 in from each side;
    // the download button ends 16 above the bottom.
    const double W = UI::Screen::main().width();
    EXPECT_EQ(detail->introLab->numberOfLines(), 0);
    EXPECT_EQ(detail->introLab->frame().minX(), 15);
    EXPECT_EQ(detail->introLab->frame().width(), W - 30);
    EXPECT_DOUBLE_EQ(detail->downBtn->frame().maxY(), UI::Screen::main().height() - 16);
    // The download button gets the task's game.
    EXPECT_EQ(detail->gameDict["gameid"].text(), "103");
    EXPECT_TRUE(detail->gameDict["game_download_url"].text().find("/dl/103") != std::string::npos);
    TestSupport::expectRealFlow(server);
}

// The download button shows the install help for the task's game, and does nothing for a game
// whose iOS package is lost; logged out, it opens the login.
TEST_F(TrialPlayTest, TheDownloadButtonSkipsAGameWhoseIOSPackageIsLost)
{
    const struct {
        int lost;
        bool installHelp;
    } cases[] = { { 1, false }, { 0, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        // Set before the page is made, since the page reads the game with its own request when it
        // opens.
        sql("UPDATE game_details SET is_ios_lost = " + std::to_string(c.lost) + " WHERE gameid = 103");
        auto detail = TrailPlayDetailVC::make();
        detail->setTid(601);
        push(detail);
        settle();
        ASSERT_EQ(detail->gameDict["gameid"].text(), "103");
        ASSERT_TRUE(driver->tap(detail->downBtn));
        settle();
        EXPECT_EQ(driver->viewOfClass("DownView") != nullptr, c.installHelp);
        // In both cases the tap shows no toast, so for a lost package the button is silent.
        EXPECT_TRUE(toasts().empty());
        // The install help is taken away by hand, or the check after the logout would still find
        // this one.
        if (auto help = driver->viewOfClass("DownView"))
            help->removeFromSuperview();
        navigation->popViewController(false);
        settle();
    }

    // Logged out by the time of the tap: the login opens instead, and no install help.
    auto detail = TrailPlayDetailVC::make();
    detail->setTid(601);
    push(detail);
    settle();
    // The logout comes after the task has loaded, so the game is known and the missing user alone
    // decides what the tap does.
    TempData::setuserdata(nullptr);
    ASSERT_TRUE(driver->tap(detail->downBtn));
    settle();
    EXPECT_FALSE(driver->viewOfClass("DownView"));
    const std::string top = driver->topViewController()->className();
    EXPECT_TRUE(top == "LoginVC" || top == "MobileRegisterVC") << top;
    TestSupport::expectRealFlow(server);
}

TEST_F(TrialPlayTest, AFailedPageIsAskedForAgainAndTheListEndsWithAShortPage)
{
    // Adds ten tasks with sort values above 100. With the six already there that makes 16: a full
    // first page of 10 and a second page of 6.
    sql("INSERT INTO trial_tasks (tid, gameid, total, sort) SELECT 7000 + gameid, gameid, 100, 100 + gameid FROM games "
        "WHERE gameid NOT IN (101, 102, 103, 204, 105, 104) LIMIT 10");
    auto page = openList();
    ASSERT_EQ(page->trialAry.size(), 10u);
    EXPECT_FALSE(page->tableView()->refreshFooter()->isHidden());

    // The second page fails. The rows already shown must stay, and the page number must not move
    // on, which the repeated request below proves.
    answer("trial_list", R"({"state":"error","msg":"服务器繁忙"})");
    page->loadNextPage();
    settle();
    EXPECT_TRUE(toasted("服务器繁忙"));
    EXPECT_EQ(page->trialAry.size(), 10u);

    // Puts the sandbox's own trial actions back in place of the fixed error answer, so the next
    // request is answered from the database again.
    server.handlers().replaceWith(Sandbox::registerTrialActions);
    page->loadNextPage();
    settle();
    // Page 2 is asked for again and not page 3, which would have skipped six tasks. The 6 new rows
    // are fewer than 10, so the list ends here.
    EXPECT_EQ(lastAsked("trial_list", "page"), "2");
    EXPECT_EQ(page->trialAry.size(), 16u);
    EXPECT_TRUE(page->tableView()->refreshFooter()->isHidden());
    navigation->popViewController(false);
    settle();

    // Before the first reply and after a first page that fails: no rows and no picture, the
    // load-more control as built; an empty list shows the picture and hides the control.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        TestSupport::putReply(server, "trial_list", reply);
        auto waiting = TrailPlayVC::make();
        navigation->pushViewController(waiting, false);
        if (reply.isHeld()) {
            // Waits until the server holds the request. Without this the checks below could run
            // before the page has asked for anything.
            ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
        } else {
            settle();
        }
        EXPECT_TRUE(waiting->trialAry.empty());
        EXPECT_FALSE(waiting->tableView()->refreshFooter()->isHidden());
        EXPECT_NE(waiting->tableView()->tableFooterView(), waiting->footView());
        server.releaseHeld();
        settle();
        // The held reply is the real first page and brings its 10 rows once released. The failed
        // one had already been handled, so releasing changes nothing and the list stays empty.
        EXPECT_EQ(waiting->trialAry.size(), reply.isHeld() ? 10u : 0u);
        navigation->popViewController(false);
        settle();
    }
    // A good reply with no entries differs from a failed one: the page now knows that there is
    // nothing to show.
    answer("trial_list", R"({"state":"ok","msg":"","data":[]})");
    page = openList();
    EXPECT_TRUE(page->trialAry.empty());
    EXPECT_EQ(page->tableView()->tableFooterView(), page->footView());
    EXPECT_TRUE(page->tableView()->refreshFooter()->isHidden());
}

TEST_F(TrialPlayTest, ATaskNeedsALoginAndAnUnknownTaskShowsTheServersAnswer)
{
    // Until the task comes, and after a reply that fails: no task row, no step, no introduction.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        TestSupport::putReply(server, "trial_info", reply);
        auto waiting = TrailPlayDetailVC::make();
        waiting->setTid(601);
        navigation->pushViewController(waiting, false);
        if (reply.isHeld()) {
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        EXPECT_TRUE(waiting->trialRow->isHidden());
        EXPECT_TRUE(waiting->stepLabs.empty());
        EXPECT_EQ(waiting->introLab->text().utf8(), "");
        server.releaseHeld();
        settle();
        // A released reply fills the page and shows the row; after the server error it stays
        // hidden.
        EXPECT_EQ(waiting->trialRow->isHidden(), !reply.isHeld());
        navigation->popViewController(false);
        settle();
    }

    auto detail = TrailPlayDetailVC::make();
    // No task has the id 0, so the server refuses it, and its message is what the toast shows.
    detail->setTid(0);
    push(detail);
    settle();
    EXPECT_TRUE(toasted("试玩任务不存在"));
    EXPECT_TRUE(detail->trialRow->isHidden());
    EXPECT_TRUE(detail->stepLabs.empty());

    restartClient();
    bool askedLogin = false;
    // The second callback alone sets the flag. A good reply or an HTTP error would leave it false,
    // and the wait would fail.
    TaskApi::getTrialPlayInfo(601, [](Fnd::Json&&) { }, [&](Fnd::Json&&) { askedLogin = true; }, [](const HTTPError&) { });
    EXPECT_TRUE(turnUntil([&] { return askedLogin; }));
}

}
