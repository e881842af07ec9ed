/*
 * Drives the router with literal jump types, parameters and back flags, then checks which screen
 * ends up pushed on the tab's navigation stack or presented over the tab bar. One table of jump
 * cases feeds two tests, one with a user logged in and one without, so a row added there is
 * exercised under both sessions. Share, login and browser jumps, empty opener slots, going back
 * and the forced real-name check have tests of their own. The usual order is to set the session
 * and is_cn_ip, build a fresh root, jump, let the loop settle, and only then read pushed() and
 * presentedRoot().
 */
#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "account/VerifyRealNameVC.h"
#include "activities/ShareVC.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "screenparts/screens/GameGuideVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/web/QJWebVC.h"
#include "discover/GameCollectVC.h"
#include "discover/GameStrategyDetailVC.h"
#include "discover/GameStrategyVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "messages/AppSuggestVC.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Application.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/MoveGameVC.h"
#include "recharge/RechargeVC.h"
#include "tests/screenparts/router/RouterFixture.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "vip/VipSystemVC.h"

#include <functional>
#include <string>

namespace RouterTests {

using Fnd::Json;

class JumpRouter : public RouterFixture { };

namespace {

// One row of the jump table, read by two tests: logged in, `opens` is the expected class; logged
// out, `needsLogin` decides between LoginVC and that same class.
struct JumpCase {
    const char* type;
    Json param;
    // Class of the screen opened; nullptr: nothing opens.
    const char* opens;
    // Read only by the logged-out test, which skips rows that open nothing before it looks at
    // this.
    bool needsLogin;
    // Extra checks on the opened screen's fields. Empty for many rows, so it has to be tested
    // before the call: calling an empty std::function throws std::bad_function_call.
    std::function<void(UI::ViewController&)> check = {};
    // The web screen keeps loading, so the loop is not run after opening it.
    bool settles = true;
};

// The router helpers return a plain UI::ViewController, so a row's check goes through this cast to
// reach the fields of the class it expects.
template<class T>
T& as(UI::ViewController& controller)
{
    auto* screen = dynamic_cast<T*>(&controller);
    EXPECT_NE(screen, nullptr);
    return *screen;
}

// Several rows share a type to pin how the parameters steer it: "gameinfo" leads to BTGameDetailVC
// for game_type 1, 2 and 3, but opens nothing for 4 or when game_type is missing. Types are
// matched by exact case, so "GOLD" opens nothing where "gold" opens RechargeVC.
std::vector<JumpCase> everyJumpType()
{
    // Parameters come as numbers or as text and both must work: gameid 31 arrives at the screen as
    // "31", and "88" as "88". A missing gameid does not stop the jump; the detail page then holds
    // the text "(null)".
    return {
        { "gameinfo", Json::object({ { "game_type", 1 }, { "gameid", 31 } }), "BTGameDetailVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<BTGameDetailVC>(c).gameid, "31"); } },
        { "gameinfo", Json::object({ { "game_type", 2 }, { "gameid", 1024 } }), "BTGameDetailVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<BTGameDetailVC>(c).gameid, "1024"); } },
        { "gameinfo", Json::object({ { "game_type", "3" }, { "gameid", "88" } }), "BTGameDetailVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<BTGameDetailVC>(c).gameid, "88"); } },
        { "gameinfo", Json::object({ { "game_type", 2 } }), "BTGameDetailVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<BTGameDetailVC>(c).gameid, "(null)"); } },
        { "gameinfo", Json::object({ { "game_type", 4 }, { "gameid", 1 } }), nullptr, false },
        { "gameinfo", Json::object({ { "gameid", 1 } }), nullptr, false },
        { "activityinfo", Json::object({ { "newsid", "5" } }), nullptr, false },
        { "url", Json::object({ { "target_url", "https://web.zentho.test/a" } }), "QJWebVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<QJWebVC>(c).webURL, "https://web.zentho.test/a"); }, false },
        { "reward", Json::object(), "ChooseApplyGameTypeVC", false },
        { "gamelist", Json::object({ { "game_list_id", "12" } }), "GameCollectVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<GameCollectVC>(c).game_list_id, "12"); } },
        { "gonglv", Json::object(), "GameGuideVC", false },
        { "gamecenter", Json::object({ { "game_type", "2" } }), "GameTypeClassifyVC", false,
            [](UI::ViewController& c) {
                // The parameter is the text "2", while the screen holds the number 2.
                EXPECT_EQ(as<GameTypeClassifyVC>(c).gameType, 2);
                EXPECT_EQ(as<GameTypeClassifyVC>(c).input, 1);
            } },
        { "kefu", Json::object(), "ServiceVC", false },
        { "gold", Json::object(), "RechargeVC", true },
        { "appopinion", Json::object(), "AppSuggestVC", true },
        { "transfer", Json::object(), "MoveGameVC", true },
        { "trial", Json::object({ { "trial_list", 1 } }), "TrailPlayVC", false },
        { "trial", Json::object({ { "trial_id", "42" } }), "TrailPlayDetailVC", false,
            [](UI::ViewController& c) { EXPECT_EQ(as<TrailPlayDetailVC>(c).tid, 42); } },
        { "trial", Json::object({ { "trial_list", 2 }, { "trial_id", 3 } }), nullptr, false },
        { "user_cert", Json::object({ { "page_id", 6 } }), "VerifyRealNameVC", true,
            [](UI::ViewController& c) {
                // The number 6 is kept as text. The next row leaves page_id out and expects
                // "(null)" instead.
                EXPECT_EQ(as<VerifyRealNameVC>(c).pageId, "6");
                EXPECT_FALSE(as<VerifyRealNameVC>(c).IsAgainVerify);
            } },
        { "user_cert", Json::object(), "VerifyRealNameVC", true,
            [](UI::ViewController& c) { EXPECT_EQ(as<VerifyRealNameVC>(c).pageId, "(null)"); } },
        { "vip_center", Json::object(), "VipSystemVC", true },
        { "strategy_info", Json::object({ { "newsid", 77 } }), "GameStrategyDetailVC", true,
            [](UI::ViewController& c) { EXPECT_EQ(as<GameStrategyDetailVC>(c).newsId(), "77"); } },
        { "strategy_info", Json::object(), "GameStrategyVC", true },
        { "strategy_info", Json::object({ { "newsid", "" } }), "GameStrategyVC", true },
        { "GOLD", Json::object(), nullptr, false },
        { "", Json::object(), nullptr, false },
    };
}

}

// Runs each row once per back flag, with a user logged in so that the login gate stays out of the
// way. An empty flag must push onto the tab with the bottom bar hidden; "1" must present full
// screen over the tab bar and leave the tab's stack alone.
TEST_F(JumpRouter, EveryJumpTypeOpensItsScreenPushedOrPresentedByTheBackFlag)
{
    logIn();
    for (const auto& test : everyJumpType()) {
        for (const char* flag : { "", "1" }) {
            SCOPED_TRACE(std::string(test.type) + " " + test.param.dump() + " backFlag \"" + flag + "\"");
            // A fresh root for each pass, because a screen left from the pass before would still
            // be found by pushed() or presentedRoot().
            makeRoot();
            JumpToAppointVC::jumpToAppointVC(test.type, test.param, flag);
            if (test.settles)
                settle();
            // A row without a target must leave both places empty. The pass ends here, since the
            // non-null assertion further down would fail it.
            if (!test.opens) {
                EXPECT_EQ(pushed(), nullptr);
                EXPECT_EQ(tabs->presentedViewController(), nullptr);
                continue;
            }
            // The flag alone decides where to look: presentedRoot() unwraps the presented
            // BaseNavVC, while pushed() takes the top of the tab's stack.
            auto screen = std::string(flag) == "1" ? presentedRoot() : pushed();
            ASSERT_NE(screen, nullptr);
            EXPECT_STREQ(screen->className(), test.opens);
            if (test.settles) {
                EXPECT_EQ(driver->topViewController(), screen);
            }
            // backFlag belongs to BaseVC, so each screen that the table opens has to derive from
            // it.
            auto* base = dynamic_cast<BaseVC*>(screen.get());
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->backFlag, flag);
            if (std::string(flag) == "1") {
                EXPECT_EQ(pushed(), nullptr);
                EXPECT_EQ(tabs->presentedViewController()->modalPresentationStyle(), UI::ModalPresentationStyle::FullScreen);
            } else {
                EXPECT_EQ(tabs->presentedViewController(), nullptr);
                EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
            }
            if (test.check)
                test.check(*screen);
        }
    }
}

// Replays the same table without a user and with an empty back flag. Gated rows such as "gold"
// must present LoginVC and push nothing, while open rows such as "kefu" still push their own
// screen.
TEST_F(JumpRouter, LoginGateSendsALoggedOutUserToTheLoginFlowInstead)
{
    logOut();
    // With "0" the login flow starts at LoginVC. With "1" it would start at MobileRegisterVC and
    // the class check below would fail.
    AppDelegate::shared().is_cn_ip = "0";
    for (const auto& test : everyJumpType()) {
        SCOPED_TRACE(std::string(test.type) + " " + test.param.dump());
        makeRoot();
        JumpToAppointVC::jumpToAppointVC(test.type, test.param, "");
        if (test.settles)
            settle();
        if (!test.opens)
            continue;
        if (test.needsLogin) {
            EXPECT_EQ(pushed(), nullptr);
            auto login = presentedRoot();
            ASSERT_NE(login, nullptr);
            EXPECT_STREQ(login->className(), "LoginVC");
        } else {
            ASSERT_NE(pushed(), nullptr);
            EXPECT_STREQ(pushed()->className(), test.opens);
        }
    }
}

// Share jumps are kept out of the table because the back flag does not change how they open: with
// "1" as with "", a logged-in user gets ShareVC pushed. The second half of each pass expects the
// login flow in its place.
TEST_F(JumpRouter, ShareTypesPushTheSharePageOnlyForALoggedInUser)
{
    AppDelegate::shared().is_cn_ip = "0";
    for (const char* type : { "inivite", "share_web_page" }) {
        for (const char* flag : { "", "1" }) {
            SCOPED_TRACE(std::string(type) + " backFlag \"" + flag + "\"");
            logIn();
            makeRoot();
            JumpToAppointVC::jumpToAppointVC(type, Json::object(), flag);
            settle();
            ASSERT_NE(pushed(), nullptr);
            EXPECT_STREQ(pushed()->className(), "ShareVC");
            // The flag is not handed on to the share page, so this stays nil even when the jump
            // was given "1".
            EXPECT_TRUE(as<ShareVC>(*pushed()).backFlag.isNil());
            EXPECT_EQ(tabs->presentedViewController(), nullptr);

            logOut();
            // Needs its own root, or pushed() would still find the ShareVC from the first half.
            makeRoot();
            JumpToAppointVC::jumpToAppointVC(type, Json::object(), flag);
            settle();
            EXPECT_EQ(pushed(), nullptr);
            ASSERT_NE(presentedRoot(), nullptr);
            EXPECT_STREQ(presentedRoot()->className(), "LoginVC");
        }
    }
}

// The "login" jump does not depend on the session: a logged-in user gets the flow too, here
// starting at MobileRegisterVC because is_cn_ip is "1".
TEST_F(JumpRouter, LoginTypePresentsTheLoginFlowEvenWhenLoggedIn)
{
    logIn();
    AppDelegate::shared().is_cn_ip = "1";
    makeRoot();
    JumpToAppointVC::jumpToAppointVC("login", Json::object(), "");
    settle();
    ASSERT_NE(presentedRoot(), nullptr);
    EXPECT_STREQ(presentedRoot()->className(), "MobileRegisterVC");
    EXPECT_EQ(as<MobileRegisterVC>(*presentedRoot()).flag, "1");
}

// The features hand their screens in; a slot that nobody filled opens nothing and breaks nothing.
TEST_F(JumpRouter, AScreenNoFeatureHandedInOpensNothing)
{
    logIn();
    // Directs the "login" jump to the mobile registration screen, whose slot is among those
    // cleared below; with "0" it would lead to LoginVC instead.
    AppDelegate::shared().is_cn_ip = "1";
    auto& openers = ScreenOpeners::shared();
    // A copy by value, taken before a slot is cleared. The openers are shared by the whole
    // process, so without putting the copy back, later tests would find these slots empty.
    const auto kept = openers;
    openers.gameDetail = nullptr;
    openers.recharge = nullptr;
    openers.share = nullptr;
    openers.mobileRegister = nullptr;
    for (const char* flag : { "", "1" }) {
        SCOPED_TRACE(std::string("backFlag \"") + flag + "\"");
        makeRoot();
        // The four jumps share one root, as none of them should leave anything behind for the
        // next.
        JumpToAppointVC::jumpToAppointVC("gameinfo", Json::object({ { "game_type", 1 }, { "gameid", 31 } }), flag);
        JumpToAppointVC::jumpToAppointVC("gold", Json::object(), flag);
        JumpToAppointVC::jumpToAppointVC("inivite", Json::object(), flag);
        JumpToAppointVC::jumpToAppointVC("login", Json::object(), flag);
        settle();
        EXPECT_EQ(pushed(), nullptr);
        EXPECT_EQ(tabs->presentedViewController(), nullptr);
    }
    openers = kept;
    // Shows that the restored slots work: the gameinfo jump that opened nothing in the loop must
    // open the detail page again.
    makeRoot();
    JumpToAppointVC::jumpToAppointVC("gameinfo", Json::object({ { "game_type", 1 }, { "gameid", 31 } }), "");
    settle();
    ASSERT_NE(pushed(), nullptr);
    EXPECT_STREQ(pushed()->className(), "BTGameDetailVC");
}

TEST_F(JumpRouter, OpenBrowserHandsTheUrlToTheSystem)
{
    makeRoot();
    JumpToAppointVC::jumpToAppointVC("openBrowser", Json::object({ { "browser_url", "https://www.zentho.test/x" } }), "");
    JumpToAppointVC::jumpToAppointVC("openBrowser", Json::object(), "");
    settle();
    // Two jumps but one URL: the jump without browser_url must not hand over an empty address.
    // Comparing the whole list also requires that nothing was recorded before this test.
    EXPECT_EQ(Fnd::Application::shared().openedURLs(), std::vector<std::string> { "https://www.zentho.test/x" });
    EXPECT_EQ(pushed(), nullptr);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

// Opens the service screen once pushed and once presented, goes back from each, and requires that
// nothing owns the screen afterwards.
TEST_F(JumpRouter, PoppingAPushedTargetReturnsToTheTabAndFreesIt)
{
    logIn();
    makeRoot();
    JumpToAppointVC::home_to_serviceCenter("");
    settle();
    // Held weakly, since a shared_ptr kept here would own the screen and expired() would stay
    // false.
    std::weak_ptr<UI::ViewController> opened = pushed();
    ASSERT_NE(opened.lock(), nullptr);
    // The temporary from lock() owns the screen until this statement ends, so it stays alive while
    // back() runs. The reference cast throws std::bad_cast if the screen is no BaseVC.
    dynamic_cast<BaseVC&>(*opened.lock()).back();
    settle();
    // The one remaining controller is the home screen that makeRoot() put there.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(opened.expired());

    JumpToAppointVC::home_to_serviceCenter("1");
    settle();
    opened = presentedRoot();
    ASSERT_NE(opened.lock(), nullptr);
    dynamic_cast<BaseVC&>(*opened.lock()).back();
    settle();
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_TRUE(opened.expired());
}

// compelUserCert() both returns whether verification is demanded and opens the screen for it, so
// the two are checked together. Being logged out counts as having no real name: with "1" it leads
// to the demand, while with an empty is_cn_ip it does not.
TEST_F(JumpRouter, CompelUserCertDemandsVerificationOnlyOnTheMainlandWithoutARealName)
{
    struct Case {
        const char* name;
        const char* isCnIp;
        bool loggedIn;
        // Has no effect when loggedIn is false, as logOut() stores no user at all.
        const char* realName;
        // The expected return value, and also whether a screen must have opened.
        bool demands;
    };
    const Case cases[] = {
        { "abroad, no real name", "0", true, "", false },
        { "unknown address, logged out", "", false, "", false },
        { "mainland, no real name", "1", true, "", true },
        { "mainland, logged out", "1", false, "", true },
        { "mainland, verified", "1", true, "张三", false },
    };
    for (const auto& test : cases) {
        for (const char* flag : { "", "1" }) {
            SCOPED_TRACE(std::string(test.name) + " backFlag \"" + flag + "\"");
            // The address and the session outlive a pass, so both are set anew each time.
            AppDelegate::shared().is_cn_ip = test.isCnIp;
            if (test.loggedIn)
                logIn(test.realName);
            else
                logOut();
            makeRoot();
            EXPECT_EQ(JumpToAppointVC::compelUserCert(flag), test.demands);
            settle();
            auto screen = std::string(flag) == "1" ? presentedRoot() : pushed();
            if (!test.demands) {
                EXPECT_EQ(pushed(), nullptr);
                EXPECT_EQ(tabs->presentedViewController(), nullptr);
                continue;
            }
            ASSERT_NE(screen, nullptr);
            auto& verify = as<VerifyRealNameVC>(*screen);
            EXPECT_EQ(verify.type, 1);
            // Empty text here, whereas a "user_cert" jump without page_id leaves "(null)".
            EXPECT_EQ(verify.pageId, "");
            EXPECT_FALSE(verify.IsAgainVerify);
            EXPECT_EQ(verify.backFlag, flag);
        }
    }
}

TEST_F(JumpRouter, WithoutATabBarRootNothingIsPushed)
{
    logIn();
    auto plain = BaseNavVC::make(BaseVC::make());
    // makeRoot() is bypassed, so the fixture's `tabs` and `navigation` stay null. pushed() and
    // presentedRoot() read through them and cannot be used in this test.
    setRoot(plain);
    JumpToAppointVC::jumpToAppointVC("kefu", Json::object(), "");
    settle();
    // "kefu" needs no login, so the unchanged stack comes from the missing tab bar and not from
    // the login gate.
    EXPECT_EQ(plain->viewControllers().size(), 1u);
    EXPECT_EQ(JumpToAppointVC::getCurViewController(), nullptr);
}

}
