/*
 * Drives the task centre page with taps and reloads and compares its rows, red dots, reservation
 * pill and points line with the sandbox's state or with canned replies. Appearing makes the page
 * send three requests, for the task summaries, the sign-in days and the user; a test either pops
 * back to the page to cause them or calls one of its reload methods. Request counts run on from
 * the last clearRequests, and an expected toast is read before the loop settles. Row and dot
 * indexes in the calls start at 0, while the comments number rows from 1.
 */
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/ReserveGameVC.h"
#include "community/UserAskQuestionVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "tasks/ZRSignInTaskVC.h"
#include "tasks/ZRTaskCenterVC.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "tests/tasks/TaskCentreFixture.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/MyInfoCenterVC.h"
#include "welfare/PointShopVC.h"

#include <string>
#include <vector>

namespace TaskCentreTests {
namespace {

class TaskCentrePageTest : public TaskCentreFixture {
protected:
    std::shared_ptr<ZRTaskCenterVC> openPage()
    {
        auto page = ZRTaskCenterVC::make();
        push(page);
        return page;
    }
    std::size_t sent(const std::string& action) const { return requests(action).size(); }
    static std::string pill(const ZRTaskCenterVC& page) { return page.reservePill().label->text().utf8(); }
    // Reserves through the API client and not by tapping in the reservation page, so the test
    // needs just the game's id. The second and third callbacks fail the test; the first takes the
    // reply without looking at it.
    void reserveGame(const char* gameid)
    {
        GameApi::newGameReserve(Fnd::Str(gameid), [](const Fnd::Json&) { }, [](const Fnd::Json&) { ADD_FAILURE() << "no session"; },
            [](const HTTPError&) { ADD_FAILURE() << "no reply"; });
        settle();
    }
};

// Each appearance asks for the three again; the points line and the red dots of rows 2 and 3
// follow the replies; the rows push their pages, animated.
TEST_F(TaskCentrePageTest, EachAppearanceSendsTheThreeRequestsAndRowsOpenTheirPages)
{
    auto page = openPage();
    EXPECT_EQ(page->title().utf8(), "任务中心");
    for (const char* action : { "community_task_center", "community_sign_page", "get_userinfo" })
        EXPECT_EQ(sent(action), 1u) << action;
    EXPECT_EQ(page->pointLabel()->text().utf8(), "我的积分：" + std::to_string(sandboxPoints()));
    EXPECT_DOUBLE_EQ(page->pointLabel()->frame().midY(), page->pointLabel()->superview()->bounds().height() / 2)
        << "centred in its bar";
    EXPECT_FALSE(page->redPoint(1)->isHidden()) << "rookie tasks to do";
    EXPECT_FALSE(page->redPoint(2)->isHidden()) << "daily tasks to do";
    EXPECT_EQ(page->reserveDescription()->text().utf8(), "预约任意一款新游即可完成");
    // The first four rows carry a dot each; the last two none.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // A dot is recognised by its frame alone, two levels below the row; the comparison adds 1
        // for each view that has exactly that frame.
        int dots = 0;
        for (const auto& child : page->row(i)->subviews())
            for (const auto& inner : child->subviews())
                dots += inner->frame() == Gfx::Rect { 32, 0, 12, 12 };
        EXPECT_EQ(dots, i < 4 ? 1 : 0);
        if (i < 4)
            EXPECT_TRUE(page->redPoint(i)->isDescendantOfView(page->row(i).get()));
        // The title ends two points over its line.
        std::vector<std::shared_ptr<UI::Label>> texts;
        for (const auto& child : page->row(i)->subviews())
            if (auto label = std::dynamic_pointer_cast<UI::Label>(child); label && label->frame().x() > 0)
                texts.push_back(label);
        // texts holds the row's own labels with x above 0, in subview order, so the first two are
        // the title and its line. The assertion keeps the two subscripts valid.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0]->frame().maxY() + 2, texts[1]->frame().y());
    }

    struct Row {
        std::shared_ptr<UI::Button> tap;
        const char* opened;
    };
    // The indexes skip 1 to 3: row 3 is tapped at the end of the test and rows 1 and 2 are not
    // opened here.
    const Row rows[] = {
        { page->shopButton(), PointShopVC::staticClassName() },
        { page->row(0), ZRSignInTaskVC::staticClassName() },
        { page->row(4), MyInfoCenterVC::staticClassName() },
        { page->row(5), UserAskQuestionVC::staticClassName() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opened);
        ASSERT_TRUE(driver->tap(row.tap));
        // Looked at before settle, which runs the loop until idle and so would let the push
        // finish.
        EXPECT_TRUE(navigation->isTransitioning()) << "pushed animated";
        settle();
        ASSERT_TRUE(navigation->topViewController()->isKindOfClassNamed(row.opened));
        if (auto games = std::dynamic_pointer_cast<MyInfoCenterVC>(navigation->topViewController())) {
            EXPECT_EQ(games->showType, 0);
        }
        // Emptied just before the pop, so that the counts of 1 belong to this reappearance and not
        // to earlier ones or to the screen that was open.
        server.clearRequests();
        navigation->popViewController(false);
        settle();
        for (const char* action : { "community_task_center", "community_sign_page", "get_userinfo" })
            EXPECT_EQ(sent(action), 1u) << action;
    }
    ASSERT_TRUE(driver->tap(page->row(3)));
    settle();
    EXPECT_EQ(navigation->topViewController(), page) << "the reservation row itself does nothing";
    TestSupport::expectRealFlow(server);
}

// The pill in its three states against the sandbox: "去完成" opens the reservation page; a
// reservation makes it "领取", whose claim toasts, asks for the centre and the user again and
// turns it "已完成" on grey; then a tap only toasts.
TEST_F(TaskCentrePageTest, TheReservationPillGoesFromToDoToClaimToDone)
{
    auto page = openPage();
    EXPECT_EQ(pill(*page), "去完成");
    EXPECT_EQ(page->reservePill().view->layer().borderWidth(), 1);
    EXPECT_EQ(page->reservePill().button->tag(), ZRTaskCenterVC::reservePillTag);
    EXPECT_FALSE(page->redPoint(3)->isHidden());
    ASSERT_TRUE(driver->tap(page->reservePill().button));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ReserveGameVC>(navigation->topViewController()));
    // Made while the reservation page is on top; the page below learns of it from the reload when
    // it appears again.
    reserveGame("104");
    navigation->popToViewController(page, false);
    settle();

    EXPECT_EQ(pill(*page), "领取");
    EXPECT_FALSE(page->reservePill().layer->isHidden());
    EXPECT_EQ(page->reservePill().view->layer().borderWidth(), 0);
    EXPECT_FALSE(page->redPoint(3)->isHidden());
    server.clearRequests();
    const auto before = sandboxPoints();
    ASSERT_TRUE(driver->tap(page->reservePill().button));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "领取成功" });
    settle();
    ASSERT_EQ(sent("community_task_reward"), 1u);
    EXPECT_EQ(requests("community_task_reward")[0].decoded->value("tid"), "204");
    EXPECT_EQ(sent("community_task_center"), 1u);
    EXPECT_EQ(sent("get_userinfo"), 1u);
    // The 10 points must appear both in the database and, after the user reload, in the points
    // line.
    EXPECT_EQ(sandboxPoints(), before + 10);
    EXPECT_EQ(page->pointLabel()->text().utf8(), "我的积分：" + std::to_string(before + 10));
    EXPECT_EQ(pill(*page), "已完成");
    EXPECT_TRUE(page->reservePill().layer->isHidden());
    EXPECT_EQ(page->reservePill().view->backgroundColor(), Gfx::Color::rgb(0xCCCCCC));
    EXPECT_TRUE(page->redPoint(3)->isHidden());

    clearToasts();
    driver->advance(0.3); // past the button's repeated-tap guard
    ASSERT_TRUE(driver->tap(page->reservePill().button));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "任务已完成" });
    settle();
    EXPECT_EQ(sent("community_task_reward"), 1u);
    TestSupport::expectRealFlow(server);
}

// Row 1's dot follows today's "is_sign": shown before the sign-in, hidden when the page shows
// again after it.
TEST_F(TaskCentrePageTest, TheSignInDotFollowsTodaysSignIn)
{
    auto page = openPage();
    EXPECT_FALSE(page->redPoint(0)->isHidden());
    ASSERT_TRUE(driver->tap(page->row(0)));
    settle();
    auto signIn = std::dynamic_pointer_cast<ZRSignInTaskVC>(navigation->topViewController());
    ASSERT_TRUE(signIn);
    // The tap on this card signs in; the page below still has its old days until the pop makes it
    // appear and ask again.
    ASSERT_TRUE(driver->tap(signIn->dayCard(3)));
    settle();
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(page->redPoint(0)->isHidden());
    TestSupport::expectRealFlow(server);
}

// Replies of other shapes: a "data" that is no dictionary changes nothing; missing summaries
// keep theirs; a missing reservation status reads "去完成"; four days or fewer leave the dot.
TEST_F(TaskCentrePageTest, RepliesOfOtherShapesKeepWhatTheyDoNotSay)
{
    // Until the summaries and the user come rows 2 to 4 carry no dot; then a reply that fails
    // changes nothing.
    TestSupport::putReply(server, "community_task_center", TestSupport::ReplyKind::Held);
    TestSupport::putReply(server, "get_userinfo", TestSupport::ReplyKind::Held);
    // Pushed on the stack directly, because the fixture's push would settle at once, while this
    // part wants the page before its replies. The sign-in days are not held, hence two held
    // requests for three sent.
    auto waiting = ZRTaskCenterVC::make();
    navigation->pushViewController(waiting, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 2; }));
    for (int row : { 1, 2, 3 })
        EXPECT_TRUE(waiting->redPoint(row)->isHidden()) << row;
    server.releaseHeld();
    settle();
    answer("community_task_center",
        R"({"state":"ok","msg":"","data":{"newbie_task_status":"1","daily_task_status":"1","daily_task_reserver":{"task_status":"1"}}})");
    // Gives the page summaries that hide both dots and set the pill to "领取", a state unlike the
    // initial one, so the failed reload after it has something to lose.
    waiting->getTaskCenterData();
    settle();
    TestSupport::putReply(server, "community_task_center", TestSupport::ReplyKind::ServerError);
    waiting->getTaskCenterData();
    settle();
    EXPECT_TRUE(waiting->redPoint(1)->isHidden());
    EXPECT_TRUE(waiting->redPoint(2)->isHidden());
    EXPECT_EQ(pill(*waiting), "领取");
    pop();

    answer("community_task_center",
        R"({"state":"ok","msg":"","data":{"newbie_task_status":"1","daily_task_status":"1","daily_task_reserver":{"task_status":"10","description":"d"}}})");
    auto page = openPage();
    EXPECT_TRUE(page->redPoint(1)->isHidden());
    EXPECT_TRUE(page->redPoint(2)->isHidden());
    EXPECT_EQ(pill(*page), "已完成");
    // A string and an array as data; the pill and the description of the reply before must both
    // survive them.
    for (const char* reply : { R"({"state":"ok","msg":"","data":"x"})", R"({"state":"ok","msg":"","data":[1,2]})" }) {
        answer("community_task_center", reply);
        page->getTaskCenterData();
        settle();
        EXPECT_EQ(pill(*page), "已完成") << reply;
        EXPECT_EQ(page->reserveDescription()->text().utf8(), "d");
    }
    answer("community_task_center", R"({"state":"ok","msg":"","data":{"daily_task_reserver":{"description":"e"}}})");
    page->getTaskCenterData();
    settle();
    EXPECT_TRUE(page->redPoint(1)->isHidden()) << "no summary keeps the last";
    // The two parts behave differently: absent summaries keep their dots hidden, while a
    // daily_task_reserver without task_status does reset the pill.
    EXPECT_EQ(pill(*page), "去完成");
    EXPECT_EQ(page->reservePill().label->textColor(), Gfx::Color::rgb(0x288DFF));

    // The list says today is signed, which would hide the dot if it were used; with four entries
    // it is not, and the dot stays as it was.
    const bool dotBefore = page->redPoint(0)->isHidden();
    answer("community_sign_page", R"({"state":"ok","msg":"","data":{"sign_list":[{"is_today":1,"is_sign":1},{},{},{}]}})");
    page->getSignData();
    settle();
    EXPECT_EQ(page->redPoint(0)->isHidden(), dotBefore);
    answer("community_task_center", R"({"state":"error","msg":"服务繁忙","data":""})");
    clearToasts();
    page->getTaskCenterData();
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "服务繁忙" });
    TestSupport::expectRealFlow(server);
}

// The summaries as drawn, reply after reply: rows 2 and 3 dotted only while their summary is
// "0", an empty one keeping the last; the pill "领取" on its gradient, "已完成" on grey or
// "去完成" outlined, and row 4's dot on all but a done reservation.
TEST_F(TaskCentrePageTest, TheDotsAndThePillFollowEachSummary)
{
    auto page = openPage();
    struct Case {
        const char* newbie;
        const char* daily;
        const char* reserve; // nullptr: no "task_status"
        bool dot2, dot3;
        const char* pill;
    };
    // Each row is judged after the ones before it, so the order counts. The empty newbie value in
    // the fourth row keeps the "0" of the third and its dot; the empty daily value in the fifth
    // keeps the fourth's "0". Statuses match whole: 1 is claimable and 10 done, while 0, 2, 11, -1
    // and none give "去完成".
    const Case cases[] = {
        { "0", "0", "0", true, true, "去完成" },
        { "1", "1", "1", false, false, "领取" },
        { "0", "10", "10", true, false, "已完成" },
        { "", "0", "2", true, true, "去完成" },
        { "-1", "", "-1", false, true, "去完成" },
        { "0", "2", "10", true, false, "已完成" },
        { "2", "0", nullptr, false, true, "去完成" },
        { "0", "0", "11", true, true, "去完成" },
    };
    for (const Case& c : cases) {
        // A null reserve leaves task_status out altogether, which differs from sending it empty.
        const std::string reserver = c.reserve ? std::string(R"({"task_status":")") + c.reserve + "\"}" : "{}";
        const std::string reply = std::string(R"({"state":"ok","msg":"","data":{"newbie_task_status":")") + c.newbie
            + R"(","daily_task_status":")" + c.daily + R"(","daily_task_reserver":)" + reserver + "}}";
        SCOPED_TRACE(reply);
        answer("community_task_center", reply);
        page->getTaskCenterData();
        settle();
        EXPECT_EQ(!page->redPoint(1)->isHidden(), c.dot2);
        EXPECT_EQ(!page->redPoint(2)->isHidden(), c.dot3);
        EXPECT_EQ(pill(*page), c.pill);
        // Copied into a std::string so that == below compares the text and not two pointers.
        const std::string shown = c.pill;
        const auto& drawn = page->reservePill();
        EXPECT_EQ(!drawn.layer->isHidden(), shown == "领取");
        EXPECT_EQ(drawn.view->layer().borderWidth(), shown == "去完成" ? 1 : 0);
        EXPECT_EQ(drawn.view->backgroundColor(), Gfx::Color::rgb(shown == "已完成" ? 0xCCCCCC : 0xFFFFFF));
        EXPECT_EQ(drawn.label->textColor(), Gfx::Color::rgb(shown == "去完成" ? 0x288DFF : 0xFFFFFF));
        // A claimable reward still counts as something to do, so the dot goes at "已完成" and not yet
        // at "领取".
        EXPECT_EQ(page->redPoint(3)->isHidden(), shown == "已完成");
    }
    TestSupport::expectRealFlow(server);
}

// The refresh toast: on the next "ok" user reply; a transport failure or "no_login" keeps the
// flag for a later reply; a reply of another state clears it (and the user) without a toast.
TEST_F(TaskCentrePageTest, TheRefreshToastWaitsForAnOkUserReply)
{
    auto page = openPage();
    clearToasts();
    ASSERT_TRUE(driver->tap(page->refreshButton()));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "刷新成功！" });
    settle();
    EXPECT_FALSE(page->isShowUpdateTip());

    TestSupport::putReply(server, "get_userinfo", TestSupport::ReplyKind::ServerError);
    clearToasts();
    driver->advance(0.3); // past the button's repeated-tap guard
    ASSERT_TRUE(driver->tap(page->refreshButton()));
    settle();
    EXPECT_TRUE(page->isShowUpdateTip()) << "a transport failure keeps it";
    // Lets time pass and then removes toasts, so that the one read next comes from the reload
    // below.
    driver->advance(5);
    clearToasts();
    // No refresh button this time: the flag left up by the failed attempt makes a plain reload
    // toast. The failing reply was used up by the tap, so this request gets an ok answer.
    page->getUserInfo();
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "刷新成功！" }) << "the next ordinary reload confirms";
    settle();
    EXPECT_FALSE(page->isShowUpdateTip());

    answer("get_userinfo", R"({"state":"error","msg":"x","data":""})");
    clearToasts();
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(page->refreshButton()));
    settle();
    EXPECT_FALSE(page->isShowUpdateTip());
    EXPECT_TRUE(TestSupport::toastTexts(*window).empty());
    // The "error" state clears the stored user as well as the flag, which is why the points line
    // falls to 0.
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_EQ(page->pointLabel()->text().utf8(), "我的积分：0");

    answer("get_userinfo", R"({"state":"no_login","msg":"","data":""})");
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(page->refreshButton()));
    settle();
    // The tap raises the flag again and this answer leaves it up, so the toast is still owed to a
    // later ok reply. The user was already cleared by the step before.
    EXPECT_TRUE(page->isShowUpdateTip()) << "\"no_login\" keeps it";
    TestSupport::expectRealFlow(server);
}

}
}
