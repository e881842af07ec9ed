/*
 * Calls the detail page's routing operations directly, as its tab views would, and checks which
 * screen ends up on top. A table drives most of it: each case opens a fresh page, sends one
 * operation, settles, then compares the class name of the top screen and, where given, the value
 * passed to it. The whole table runs first logged out and then logged in. The remaining tests
 * cover the comment reload, a screen that is presented rather than pushed, and a malformed game
 * record.
 */
#include "community/CommentDetailVC.h"
#include "community/UserHomepageVC.h"
#include "kernel/models/ActModel.h"
#include "kernel/models/CommentModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/NavView.h"
#include "gamedetail/BTGameDetailVC.h"
#include "kernel/models/GiftModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/gamedetail/GameDetailFixture.h"
#include "tests/support/RealFlow.h"
#include "trial/TrailPlayDetailVC.h"
#include "usercenter/MyInfoCenterVC.h"

#include <functional>
#include <string>

namespace GameDetailTests {

namespace {

class GameDetailRouting : public GameDetailFixture { };

// Every operation the tab views send opens its screen; those behind the login gate open the
// login flow for nobody logged in.
TEST_F(GameDetailRouting, TabOperationsOpenTheirScreens)
{
    auto act = [](const char* title2) {
        return ActModel::modelWithDict(Fnd::Json::object({ { "id", "5002" }, { "title2", title2 }, { "url", "https://web.sandbox.test/a" } }));
    };
    // The two user ids differ so that the cases can tell them apart: kind 1 must open the homepage
    // of user 1, the writer, and kind 2 that of user 2, who was replied to.
    auto comment = CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "3001" }, { "uid", 1 }, { "touid", 2 } }));
    struct Case {
        const char* name;
        // Gets the freshly opened page, so a case can also pass on what the page loaded, as the
        // vouchers case does with its game model.
        std::function<void(BTGameDetailVC&)> send;
        const char* opens;
        // True where a logged-out user must get the login flow instead of the screen named in
        // opens.
        bool gated;
        // What the opener set on the screen it opened.
        std::function<void(UI::ViewController&)> check = {};
    };
    // Some entries capture the record builder and the comment by reference, so both must be
    // declared before the table and outlive it.
    const Case cases[] = {
        { "discount guide", [](BTGameDetailVC& p) { p.gameWelfareScroll_toIntroduceDiscount(); }, "GameGuideVC", false },
        { "activity page", [&](BTGameDetailVC& p) { p.gameWelfareScroll_toActDetail(act("活动")); }, "QJWebVC", false },
        { "vouchers", [](BTGameDetailVC& p) { p.gameWelfareScroll_toGameVochers(p.gameModel); }, "CouponVC", false },
        { "trial", [](BTGameDetailVC& p) { p.gameWelfareScroll_toTrialDetail(Fnd::Json::object({ { "tid", "601" } })); }, "TrailPlayDetailVC",
            false, [](UI::ViewController& c) { EXPECT_EQ(dynamic_cast<TrailPlayDetailVC&>(c).tid, 601); } },
        { "BT activity", [&](BTGameDetailVC& p) { p.btWelfareScroll_toActDetail(act("活动")); }, "QJWebVC", false },
        { "gift detail", [](BTGameDetailVC& p) { p.btWelfareScroll_toGiftDetail(GiftModel::modelWithDict(Fnd::Json::object())); },
            "GiftDetailVC", false },
        { "my gifts", [](BTGameDetailVC& p) { p.btWelfareScroll_toMyGift(); }, "MyInfoCenterVC", true,
            [](UI::ViewController& c) { EXPECT_EQ(dynamic_cast<MyInfoCenterVC&>(c).showType, 1); } },
        { "feedback", [](BTGameDetailVC& p) { p.btWelfareScroll_toGameReplyVC(); }, "GameReplyVC", true },
        { "rebate", [](BTGameDetailVC& p) { p.btWelfareScroll_toApplyRebate(); }, "ApplyGameVC", true },
        { "writer", [&](BTGameDetailVC& p) { p.gameDetailCommentTable_toCommentIncome(comment, 1); }, "UserHomepageVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(dynamic_cast<UserHomepageVC&>(c).user_id, 1); } },
        { "replied-to user", [&](BTGameDetailVC& p) { p.gameDetailCommentTable_toCommentIncome(comment, 2); }, "UserHomepageVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(dynamic_cast<UserHomepageVC&>(c).user_id, 2); } },
        { "comment", [&](BTGameDetailVC& p) { p.gameDetailCommentTable_toCommentDetail(comment, 1); }, "CommentDetailVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(dynamic_cast<CommentDetailVC&>(c).cid, "3001"); } },
        { "ask", [](BTGameDetailVC& p) { p.to_ask(); }, "AskQuestionVC", false },
    };
    // The logged-out pass has to come first, since the user stays current once logged in. "my
    // gifts", for example, expects the login flow in the first pass and MyInfoCenterVC with
    // showType 1 in the second.
    for (bool loggedIn : { false, true }) {
        if (loggedIn)
            logIn();
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (loggedIn ? " logged in" : " logged out"));
            auto page = openGame("101");
            test.send(*page);
            settle();
            if (test.gated && !loggedIn) {
                EXPECT_TRUE(loginShown());
                // Only the login is dismissed here. The detail page stays on the stack and the
                // next case pushes its own page above it, until a case that opens its screen pops
                // back to the root.
                closeLogin();
                continue;
            }
            auto top = navigation->topViewController();
            ASSERT_NE(top, nullptr);
            EXPECT_STREQ(top->className(), test.opens);
            // The class name check above does not stop the test, so on a wrong screen the
            // reference cast in check throws std::bad_cast, which also counts as a failure.
            if (test.check)
                test.check(*top);
            // Drops the opened screen together with the detail page under it, so later cases do
            // not pile up on them.
            navigation->popToRootViewController(false);
            settle();
        }
    }
    TestSupport::expectRealFlow(server);
}

// "publishSuccess" reloads the welfare tab's comments; the customer service opens presented.
TEST_F(GameDetailRouting, PublishSuccessReloadsCommentsAndServiceIsPresented)
{
    auto page = openGame("101");
    // Opening the page must not ask for comments by itself; otherwise the count of 1 below would
    // not prove that publishSuccess caused the request.
    EXPECT_TRUE(requests("comment_game_list").empty());
    page->publishSuccess();
    settle();
    EXPECT_EQ(requests("comment_game_list").size(), 1u);

    page->btWelfareScroll_toServiceVC();
    settle();
    // A presented screen is not part of the navigation stack, so it is looked up here and through
    // the driver instead of as the stack's top.
    auto presented = navigation->presentedViewController();
    ASSERT_NE(presented, nullptr);
    EXPECT_STREQ(driver->topViewController()->className(), "ServiceVC");
    TestSupport::expectRealFlow(server);
}

// "gameinfo" answering "ok" without a dictionary shows its message and keeps the way out.
TEST_F(GameDetailRouting, NonDictionaryRecordLeavesThePageEmpty)
{
    // The state is "ok", so the reply takes the success path and only the type of its data is
    // wrong: an array holding "101" where a dictionary belongs.
    server.handlers().add("gameinfo", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::json(R"({"state":"ok","msg":"数据异常","data":["101"]})");
    });
    auto page = openGame("101");
    EXPECT_EQ(page->headView, nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string> { "数据异常" });
    // The back button matters most here: with no header or content built, it is how the user
    // leaves the page.
    ASSERT_NE(page->navView, nullptr);
    EXPECT_FALSE(page->navView->backBtn()->isHidden());
}

}

}
