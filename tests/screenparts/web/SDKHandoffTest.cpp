/*
 * Checks how an action handed over by the SDK becomes an open page, and how a handed-over login is
 * accepted or refused. The jump test feeds a table of actions straight to SDKJumpToApp and
 * inspects the tab's stack and the presented controller. The login tests go through
 * SDKHandoffLogin, whose get_userinfo request reaches a local sandbox server; the answer decides
 * whether the session in TempData changes and whether the jump follows. All of them depend on the
 * fixture's run loop, which has to be turned before an answer or a transition can be observed.
 */
#include "account/LoginVC.h"
#include "home/sdk/SDKHandoffLogin.h"
#include "home/sdk/SDKJumpToApp.h"
#include "gamedetail/BTGameDetailVC.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/RunLoop.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "recharge/RechargeVC.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/screenparts/web/WebScreenFixture.h"
#include "tests/support/RealWait.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/ReplyKind.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace WebScreenTests {

class SDKJumpTest : public WebScreenFixture { };

// The rows share one window and one stack, so a row sets its login state, jumps, settles, checks,
// and then restores the home screen for the next. A failed ASSERT leaves the whole test, skipping
// that cleanup and the remaining rows.
TEST_F(SDKJumpTest, EachActionOpensItsPage)
{
    struct Case {
        const char* name;
        const char* action;
        const char* params;
        bool loggedIn;
        const char* pushed; // class pushed on the tab's stack, or nullptr
        const char* presented; // root class of the presented BaseNavVC, or nullptr
        const char* gameid;
    };
    // game_type may be a number or a string, a missing gameid reaches the page as the text
    // "(null)", and type 4 opens nothing even for a logged-in user. The recharge action is run in
    // both login states: logged out, it presents LoginVC instead.
    const Case cases[] = {
        { "detail, type 1", "action_sdk_jump_game_detail", R"({"game_type":1,"gameid":77})", false, "BTGameDetailVC", nullptr, "77" },
        { "detail, type 3 same page", "action_sdk_jump_game_detail", R"({"game_type":"3","gameid":"78"})", false, "BTGameDetailVC",
            nullptr, "78" },
        { "detail, missing id", "action_sdk_jump_game_detail", R"({"game_type":2})", false, "BTGameDetailVC", nullptr, "(null)" },
        { "detail, type 4 ignored", "action_sdk_jump_game_detail", R"({"game_type":4,"gameid":1})", true, nullptr, nullptr, nullptr },
        { "recharge logged in", "action_sdk_jump_pay_gold", "{}", true, nullptr, "RechargeVC", nullptr },
        { "recharge logged out", "action_sdk_jump_pay_gold", "{}", false, nullptr, "LoginVC", nullptr },
        { "service without login", "action_sdk_jump_customer_service_center", "{}", false, "ServiceVC", nullptr, nullptr },
        { "rebate without login", "action_sdk_jump_rebates_center", "{}", false, "ChooseApplyGameTypeVC", nullptr, nullptr },
        { "unknown action", "action_other", "{}", true, nullptr, nullptr, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TempData::setuserdata(test.loggedIn ? makeUser(9, "t") : nullptr);
        SDKJumpToApp::jumpToAppointVC(test.action, Fnd::Json::parse(test.params));
        settle();
        auto top = navigation->topViewController();
        if (test.pushed) {
            ASSERT_TRUE(top->isKindOfClassNamed(test.pushed));
            EXPECT_TRUE(top->hidesBottomBarWhenPushed());
            EXPECT_NE(std::static_pointer_cast<BaseVC>(top)->backFlag, "1");
            if (test.gameid) {
                // The cast is unchecked. It holds because the rows with a gameid all expect
                // BTGameDetailVC, which the ASSERT above has confirmed.
                EXPECT_EQ(std::static_pointer_cast<BTGameDetailVC>(top)->gameid, test.gameid);
            }
        } else {
            EXPECT_EQ(top, home);
        }
        auto presented = std::dynamic_pointer_cast<BaseNavVC>(tabs->presentedViewController());
        if (test.presented) {
            ASSERT_NE(presented, nullptr);
            EXPECT_EQ(presented->modalPresentationStyle(), UI::ModalPresentationStyle::FullScreen);
            auto root = presented->viewControllers().front();
            EXPECT_TRUE(root->isKindOfClassNamed(test.presented));
            // The dynamic cast is null for another kind of root, so this check and the login check
            // below run only on their own screens.
            if (auto recharge = std::dynamic_pointer_cast<RechargeVC>(root)) {
                EXPECT_EQ(recharge->backFlag, "1");
            }
            if (auto login = std::dynamic_pointer_cast<LoginVC>(root)) {
                EXPECT_TRUE(login->flag.isNil());
                login->back();
                settle();
                EXPECT_TRUE(TempData::getcontrollerdata().isMissing()) << "no login marker";
            }
        } else {
            EXPECT_EQ(presented, nullptr);
        }
        // Some rows present nothing, and back() may already have closed the login screen, so only
        // what is still presented is dismissed.
        if (tabs->presentedViewController())
            tabs->dismissViewController(false);
        navigation->popToRootViewController(false);
        settle();
    }
}

// The hand-off login against the sandbox: its get_userinfo is answered per test, and the
// token it was sent with is recorded.
class SDKHandoffLoginTest : public WebScreenFixture {
protected:
    SDKHandoffLoginTest()
    {
        TempData::setAppBaseURL(peer.apiURL());
    }
    // The request handler captures this and writes to the members below, so the server is stopped
    // here, before those members are destroyed.
    ~SDKHandoffLoginTest() override
    {
        sandbox.releaseHeld();
        sandbox.stop();
    }

    void answerUserInfo(std::string body)
    {
        // The lambda keeps its own copy of body, because requests arrive after answerUserInfo has
        // returned.
        sandbox.handlers().add("get_userinfo", [this, body](Sandbox::HandlerContext& context) {
            std::lock_guard lock(m_mutex);
            sentTokens.push_back(context.request.value("token"));
            sentUids.push_back(context.request.value("uid"));
            return Sandbox::Reply::json(body);
        });
    }
    size_t tokenCount()
    {
        std::lock_guard lock(m_mutex);
        return sentTokens.size();
    }
    // Turns the loop until the get_userinfo answer was handled.
    void waitForAnswer(const bool& done)
    {
        // done is a reference because the callback sets the caller's variable during runOnce; a
        // copy would never change. On timeout the ASSERT returns from this helper only, so the
        // calling test still goes on to its own checks.
        auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
        while (!done) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no answer";
            Fnd::RunLoop::main().runOnce();
        }
        settle();
    }

    static Fnd::Json handoff()
    {
        // uid is text and gameid a number here, while the tests expect the integer 31 on the user
        // and the string "5" on the page.
        return Fnd::Json::parse(R"({"username":"gamer","token":"hand-tok","uid":"31","action":"action_sdk_jump_game_detail",)"
                                R"("params":{"game_type":1,"gameid":5}})");
    }

    TestSupport::SandboxPeer peer;
    Sandbox::Server& sandbox { peer.server };
    std::mutex m_mutex;
    std::vector<std::string> sentTokens;
    std::vector<std::string> sentUids;
};

TEST_F(SDKHandoffLoginTest, AnOkAnswerMakesTheHandedOverSessionCurrentAndJumps)
{
    answerUserInfo(R"({"state":"ok","data":{"tgid":12,"mobile":"138","pingtaibi":3.5,"idcard":"id","real_name":"R",)"
                   R"("invite_type":2}})");
    // Another user is current first, so the checks can see the switch from uid 8 to 31, and that
    // the request carried "hand-tok" rather than "previous".
    logIn(8, "previous");
    bool done = false;
    SDKHandoffLogin::verify(handoff(), [&] { done = true; }, [&] { ADD_FAILURE() << "refused"; });
    EXPECT_EQ(TempData::getuserdata()->uid, 8) << "not current before the answer";
    waitForAnswer(done);
    ASSERT_EQ(sentTokens.size(), 1u);
    EXPECT_EQ(sentTokens[0], "hand-tok");
    EXPECT_EQ(sentUids[0], "31");
    auto user = TempData::getuserdata();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->uid, 31);
    EXPECT_EQ(user->token, "hand-tok");
    EXPECT_EQ(user->username, "gamer");
    // Numbers in the answer end up as text on the user: 12 becomes "12" and 3.5 becomes "3.5".
    EXPECT_EQ(user->tgid, "12");
    EXPECT_EQ(user->pingtaibi, "3.5");
    EXPECT_EQ(user->mobile, "138");
    EXPECT_EQ(user->real_name, "R");
    EXPECT_EQ(TempData::getInvitationData(), 2);
    EXPECT_EQ(DBHelper().getUserCount(), 0) << "not remembered";

    // loginAndJump opens the asked page once accepted.
    SDKHandoffLogin::loginAndJump(handoff());
    // loginAndJump is given no callbacks, so a changed top controller is the signal to wait for.
    // Running out of time merely ends the loop; the null check on detail then reports the failure.
    auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    while (navigation->topViewController() == home && std::chrono::steady_clock::now() < giveUp)
        Fnd::RunLoop::main().runOnce();
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->gameid, "5");
}

TEST_F(SDKHandoffLoginTest, ARefusalKeepsThePreviousSessionAndJumpsNowhere)
{
    // Two refusals times two starting sessions give four runs, since a refusal must leave TempData
    // as it was whether or not somebody was logged in.
    for (const char* reply : { R"({"state":"no_login","msg":"expired"})", R"({"state":"error","msg":"bad"})" }) {
        SCOPED_TRACE(reply);
        answerUserInfo(reply);
        for (bool previous : { true, false }) {
            SCOPED_TRACE(previous ? "another user logged in" : "nobody logged in");
            TempData::setuserdata(previous ? makeUser(8, "previous") : nullptr);
            auto before = TempData::getuserdata();
            bool done = false;
            SDKHandoffLogin::verify(handoff(), [&] { ADD_FAILURE() << "accepted"; }, [&] { done = true; });
            waitForAnswer(done);
            EXPECT_EQ(TempData::getuserdata(), before);

            // Counted before the request starts: the server may answer it at once.
            auto count = tokenCount();
            SDKHandoffLogin::loginAndJump(handoff());
            Fnd::RunLoop::main().runUntilIdle();
            // Shows that the request reached the server, so the unchanged screen and session below
            // follow from a refusal and not from a call that sent nothing.
            EXPECT_EQ(tokenCount(), count + 1);
            // Moves time on before looking, so that a delayed jump would show up.
            driver->advance(1);
            settle();
            EXPECT_EQ(navigation->topViewController(), home);
            EXPECT_EQ(TempData::getuserdata(), before);
        }
    }

    // A check that fails on the way counts as a refusal.
    TestSupport::putReply(sandbox, "get_userinfo", TestSupport::ReplyKind::ServerError, -1);
    TempData::setuserdata(makeUser(8, "previous"));
    auto before = TempData::getuserdata();
    bool done = false;
    SDKHandoffLogin::verify(handoff(), [&] { ADD_FAILURE() << "accepted"; }, [&] { done = true; });
    waitForAnswer(done);
    EXPECT_EQ(TempData::getuserdata(), before);
    SDKHandoffLogin::loginAndJump(handoff());
    settle();
    driver->advance(1);
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_EQ(TempData::getuserdata(), before);
}

}
