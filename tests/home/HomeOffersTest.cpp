/*
 * Drives the home page through what it puts before a user: the message badge, the hand-off by user
 * name, recall and coupon pop-ups, the version button and the repair offer. A test arranges server
 * replies, stored rows or defaults, then starts the page, calls one of its methods or posts a
 * notification, and checks the views, the recorded requests and the stored state. Transfers and
 * time are driven apart: settle ends transfers with the clock still, and advance moves the virtual
 * clock, so delays pass without real waiting.
 */
#include "tests/home/HomeFixture.h"

#include "api/store/DBHelper.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/UserModel.h"
#include "home/popups/UpdateView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "home/HomeVC.h"
#include "screenparts/install/InstallToolView.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Image.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "home/popups/GetSuccessView.h"
#include "home/popups/UserRecallView.h"
#include "home/popups/ZRPopCouponView_1.h"

namespace HomeTests {
namespace {

class HomeOffers : public HomeFixture {
protected:
    // rememberDemoUser leaves a stored row but no current user, so it is the start of the home
    // page that logs the user in again. The order matters: started first, the page would find no
    // row to use.
    void logInDemo()
    {
        rememberDemoUser();
        startHome();
    }

    // Writes one message row through the client's own store. A nonzero read marks by kind and uid,
    // not by mid, so earlier messages of the same kind and user become read as well.
    void storeMessage(int mid, int uid, int kind, int read = 0)
    {
        auto message = MsgModel::make();
        message->mid = mid;
        message->uid = uid;
        message->message_type = kind;
        // The time grows with mid, so a higher id is also the later message: 9001 gets 1700009001.
        message->logtime = 1700000000 + mid;
        DBHelper database;
        database.inittables();
        database.addmsgWithMid(message);
        if (read)
            database.changeTypeRead(kind, uid);
        database.close();
    }

    // Marks the four kinds as read instead of deleting rows, with uid 0 when nobody is logged in.
    // The badge cases count on this reaching rows of uid 0 too: 9012 would otherwise still show in
    // the case after it.
    void clearMessages()
    {
        DBHelper database;
        database.inittables();
        auto user = TempData::getuserdata();
        for (int kind = 1; kind <= 4; ++kind)
            database.changeTypeRead(kind, user ? user->uid : 0);
        database.close();
    }
};

// The badge counts the kinds that hold unread rows of the current user or of nobody.
TEST_F(HomeOffers, BadgeCountsKindsWithUnreadMessagesOfThisUser)
{
    logInDemo();
    ASSERT_TRUE(TempData::getuserdata());
    int uid = TempData::getuserdata()->uid;
    clearMessages();
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> rows; // mid, uid, kind
        const char* badge; // nullptr: hidden
        int dot;
    };
    // Kinds are counted, not rows: five rows of kind 2 give "1", while one row each of kinds 1 and
    // 4 give "2", although the second belongs to nobody. Rows of uid + 1 add nothing, which hides
    // the badge and sends 0 to the tab bar.
    const Case cases[] = {
        { "none", {}, nullptr, 0 },
        { "five of kind 2", { { 9001, uid, 2 }, { 9002, uid, 2 }, { 9003, uid, 2 }, { 9004, 0, 2 }, { 9005, uid, 2 } }, "1", 1 },
        { "kinds 1 and 4", { { 9011, uid, 1 }, { 9012, 0, 4 } }, "2", 2 },
        { "another user's rows", { { 9021, uid + 1, 3 }, { 9022, uid + 1, 4 } }, nullptr, 0 },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Rows from the case before are still in the database, so they must stop being unread
        // before new ones go in.
        clearMessages();
        for (auto& row : test.rows)
            storeMessage(row[0], row[1], row[2]);
        // The rows were written straight to the store, so the page has to be told to count again.
        home->getMsgNum();
        EXPECT_EQ(home->msgRedPoint()->isHidden(), test.badge == nullptr);
        if (test.badge) {
            EXPECT_EQ(home->msgRedPoint()->text().utf8(), test.badge);
        }
        EXPECT_EQ(tabs->redDot, test.dot);
    }
}

// "logtime" is "0" the first time, then the time the last successful fetch was sent.
TEST_F(HomeOffers, GameChangeMessagesAreAskedSinceTheLastSuccessfulFetch)
{
    logInDemo();
    auto sent = requests("msg_gamechange");
    ASSERT_EQ(sent.size(), 1u) << "the login notification fetched them";
    EXPECT_EQ(sent[0].decoded->value("logtime"), "0");
    // settle does not move the clock, so this reading, taken after the fetch ended, is still the
    // second in which it was sent.
    std::int64_t firstSentAt = Fnd::Environment::current().get<Fnd::Clock>().wallSeconds();

    // The demo user's game news is stored; its kinds show on the badge.
    EXPECT_FALSE(home->msgRedPoint()->isHidden());

    Fnd::RunLoop::main().advance(60);
    // With T as the first fetch's time, this one goes out at T + 60 and fails, and the next at T +
    // 120. Both must carry T; a third request with T + 60 would skip messages the failed fetch
    // never delivered.
    TestSupport::putReply(server, "msg_gamechange", TestSupport::ReplyKind::Closed, -1);
    home->getGameDevelopMsg();
    settle();
    server.clearFaults();
    Fnd::RunLoop::main().advance(60);
    home->getGameDevelopMsg();
    settle();
    sent = requests("msg_gamechange");
    // A lower bound, with the newest request read through back(), so the check also holds if the
    // closed connection led to more than one attempt.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[1].decoded->value("logtime"), std::to_string(firstSentAt));
    EXPECT_EQ(sent.back().decoded->value("logtime"), std::to_string(firstSentAt)) << "a failed fetch does not move the window";

    // The same messages again are stored once.
    DBHelper database;
    // Two fetches succeeded, yet one row of kind 4 exists for the user.
    EXPECT_EQ(database.getTypeMsg(4, TempData::getuserdata()->uid).count(), 1u);
}

// The hand-off decision by user name; a silent login waits for "get_userinfo".
TEST_F(HomeOffers, SdkHandOffDecidesByUserName)
{
    startHome();
    int demoUid = 0;
    // demoUid is captured by reference: the first hand-off carries 0, and later ones carry the uid
    // read from the stored row without building a new lambda.
    auto text = [&demoUid](const std::string& name, const std::string& token) {
        std::string dict = R"({"username":")" + name + R"(","token":")" + token + R"(","uid":)" + std::to_string(demoUid)
            + R"(,"action":"action_sdk_jump_customer_service_center","params":{}})";
        return Fnd::Str(Fnd::Base64::encode(dict) + "/gamescheme");
    };
    // Screens are compared by class name, with an empty string when there is none on top. A jump
    // therefore shows as a different class.
    auto jumps = [&] { return driver->topViewController() ? driver->topViewController()->className() : std::string(); };

    // Logged out, a refused token: nobody logs in, nothing opens.
    std::string before = jumps();
    home->openApp(text("demo001", "bad-token"));
    settle();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(jumps(), before);
    EXPECT_TRUE(TempData::sharedview().sdkStr.utf8().empty());

    // Logged out, a good token: "get_userinfo", then the jump, "ios_personal_pop", no "login".
    rememberDemoUser();
    DBHelper rows;
    // The real login has just stored this row, so its token is one the server accepts, unlike
    // "bad-token" above.
    auto token = rows.getOneUser();
    ASSERT_TRUE(token.next());
    std::string demoToken = token.stringForColumn("token").utf8();
    demoUid = token.intForColumn("uid");
    rows.close();
    int logins = 0;
    // Counts "login" posts, because the hand-off must set the current user without announcing a
    // login to the rest of the client.
    auto observer = Fnd::NotificationCenter::defaultCenter().addObserver("login", nullptr, [&](const Fnd::Notification&) { ++logins; });
    home->openApp(text("demo001", demoToken));
    settle();
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username.utf8(), "demo001");
    // rememberDemoUser emptied the request record, so these counts cover the hand-off alone.
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(requests("ios_personal_pop").size(), 1u);
    EXPECT_NE(jumps(), before) << "the customer-service centre opened";
    EXPECT_EQ(logins, 0);
    DBHelper stored;
    EXPECT_EQ(stored.getUserCount(), 1) << "the hand-off account is not written to the database";
    auto remembered = stored.getOneUser();
    ASSERT_TRUE(remembered.next());
    EXPECT_EQ(remembered.stringForColumn("token").utf8(), demoToken);
    stored.close();

    // Another name while logged in: the switch dialog, no jump.
    server.clearRequests();
    // demo001 is current from the step before, so this name differs and the user has to choose; no
    // user data is requested until then.
    home->openApp(text("someone-else", "t"));
    settle();
    EXPECT_TRUE(driver->viewOfClass("SwitchAccountView"));
    EXPECT_TRUE(requests("get_userinfo").empty());

    // Not Base64 of JSON: ignored.
    home->openApp(Fnd::Str("%%%/gamescheme"));
    settle();
    // The observer holds a reference to the local logins, so it must be gone before the test
    // returns.
    Fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    TestSupport::expectRealFlow(server);
}

// Type "3": the recall pop-up only for a newer add_time; the ball always.
TEST_F(HomeOffers, RecallPopUpShowsOnlyForANewerOffer)
{
    struct Case {
        const char* name;
        const char* stored; // nullptr: nothing stored
        const char* addTime;
        bool popUp;
    };
    // The pop-up needs an add_time greater than the stored one, and nothing stored counts as 0. So
    // 1719000500 after 1719000000 shows it, equal values do not, "0" with nothing stored does not,
    // and "5" does.
    const Case cases[] = {
        { "equal add_time", "1719000000", "1719000000", false },
        { "later add_time", "1719000000", "1719000500", true },
        { "zero with nothing stored", nullptr, "0", false },
        { "any with nothing stored", nullptr, "5", true },
    };
    logInDemo();
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto& defaults = Fnd::UserDefaults::standard();
        // Set or removed anew for each case, since showing an offer in one case may change the
        // stored time for the next.
        if (test.stored)
            defaults.setString(UserRecallView::addTimeKey, Fnd::Str(test.stored));
        else
            defaults.removeObjectForKey(UserRecallView::addTimeKey);
        server.handlers().add("userrecall_vip_mt", [addTime = std::string(test.addTime)](Sandbox::HandlerContext&) {
            return Sandbox::Reply::ok(R"({"type_id":"3","add_time":")" + addTime + R"(","content":"https://www.zentho.com/recall"})");
        });
        // A pop-up left from an earlier case would pass for one opened by this case.
        for (auto& view : driver->viewsOfClass("UserRecallView", false))
            view->removeFromSuperview();
        home->getUserGoHomeData();
        settle();
        EXPECT_EQ(driver->viewOfClass("UserRecallView") != nullptr, test.popUp);
        EXPECT_TRUE(driver->viewOfClass("UserRecallSuspendedBallView"));
        EXPECT_EQ(AppDelegate::shared().userRecallUrl, "https://www.zentho.com/recall");
    }
}

// A logged-out start offers the new-user coupons once the privacy notice was agreed, until the
// pop-up is closed with its don't-show-again mark.
TEST_F(HomeOffers, NewUserCouponPopUpWaitsForConsentAndStopsWhenRefused)
{
    auto& defaults = Fnd::UserDefaults::standard();
    startHome();
    EXPECT_FALSE(driver->viewOfClass("ZRPopCouponView_1")) << "no consent yet";
    // The mall coupons are loaded even without consent; consent holds back just the pop-up.
    EXPECT_EQ(AppDelegate::shared().couponMallData.size(), 5u) << "the points-mall coupons";

    // Stored before the restart, because the decision is made while the home page starts.
    defaults.setString("PersonalInfoGuidePopView", Fnd::Str("1"));
    startHome();
    auto popUp = driver->first<ZRPopCouponView_1>();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->superview(), window);
    EXPECT_EQ(popUp->couponList().size(), 3u);
    EXPECT_TRUE(driver->viewWithText("新人专享10元券"));
    // The mark is set while the pop-up is still on the window; the refusal is then checked after
    // the closing tap.
    ASSERT_TRUE(driver->tap(popUp->neverButton()));
    ASSERT_TRUE(driver->tap(popUp->closeButton()));
    EXPECT_FALSE(popUp->superview());
    EXPECT_EQ(defaults.stringForKey(ZRPopCouponView_1::neverKey).utf8(), "1");

    // Consent is still stored, so the refusal is what keeps the pop-up away this time.
    startHome();
    EXPECT_FALSE(driver->viewOfClass("ZRPopCouponView_1"));
    TestSupport::expectRealFlow(server);
}

// State "1" in the notification is the already-claimed form of the pop-up, which sits on the tab
// bar's view. The clock stops at 1.9 and then 2.1 seconds, on either side of the two-second limit,
// so the check does not depend on what happens at the exact instant.
TEST_F(HomeOffers, CouponReceivedPopUpClosesAfterTwoSeconds)
{
    startHome();
    Fnd::NotificationCenter::defaultCenter().post("ShowGetCouponSuccessView", nullptr, Fnd::Json::object({ { "state", "1" } }));
    auto popUp = driver->first<GetSuccessView>();
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(popUp->alreadyClaimed());
    EXPECT_EQ(popUp->superview(), tabs->view());
    Fnd::RunLoop::main().advance(1.9);
    EXPECT_TRUE(popUp->superview());
    Fnd::RunLoop::main().advance(0.2);
    EXPECT_FALSE(popUp->superview());
}

// Build 9 against the server's 10: the new-version button, whose tap shows the prompt.
TEST_F(HomeOffers, NewerBuildShowsTheVersionButtonAndItsPrompt)
{
    // Set before startHome, which compares builds: 9 is below the server's 10, so the version
    // button takes the message button's place.
    Fnd::Config::shared().set("app.version", "9");
    server.withDatabase([](Sandbox::Database& database) {
        // The text is split at '|' into four parts, which is the size expected of versionInfoArray
        // below; the last two appear as lines of the prompt.
        database.run("UPDATE app_versions SET vercode = 10, update_content = '新版本：1.1|大小：40M|更快|更稳'");
    });
    startHome();
    EXPECT_FALSE(home->newVersionBtn()->isHidden());
    EXPECT_TRUE(home->msgBtn()->isHidden());
    EXPECT_TRUE(home->newVersionGif()->image() && home->newVersionGif()->image()->isAnimated());
    EXPECT_FALSE(driver->viewOfClass("UpdateView")) << "the prompt never shows on its own";
    ASSERT_TRUE(driver->tap(home->newVersionBtn()));
    auto prompt = driver->first<UpdateView>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(AppDelegate::shared().versionInfoArray.size(), 4u);
    EXPECT_TRUE(driver->viewWithText("更快"));
    EXPECT_TRUE(driver->viewWithText("更稳"));

    // The same build: the message button.
    Fnd::Config::shared().set("app.version", "10");
    // The page is built anew with 10 against 10. Equal builds are not an update, so the two
    // buttons swap back.
    startHome();
    EXPECT_TRUE(home->newVersionBtn()->isHidden());
    EXPECT_FALSE(home->msgBtn()->isHidden());
    EXPECT_FALSE(home->newVersionGif()->image()) << "a hidden button's picture is not decoded";
    TestSupport::expectRealFlow(server);
}

// The same repair flag leads two ways, chosen by "presonal_sign_url": empty opens the install
// tool, a filled one posts "popSignViewNotification" instead. Both wait two seconds on the virtual
// clock.
TEST_F(HomeOffers, RepairFlagOffersTheToolOrTheStableEditionAfterTwoSeconds)
{
    // Stops right after the last key's colon, so each half of the test completes the object with
    // its own value and closing brace.
    const std::string base = R"({"frame":["1234"],"ios_xiufu":"1","tf_sign_url":"","presonal_sign_url":)";
    setInitData(base + R"(""})");
    startHome();
    // Starting the page ends its transfers but moves no time, so the delay has not begun to run
    // down yet.
    EXPECT_FALSE(driver->viewOfClass("InstallToolView"));
    Fnd::RunLoop::main().advance(2);
    EXPECT_TRUE(driver->first<InstallToolView>());

    int posted = 0;
    // Added before the second start so no post can be missed. It refers to the local posted, hence
    // its removal before the test ends.
    auto observer = Fnd::NotificationCenter::defaultCenter().addObserver(
        "popSignViewNotification", nullptr, [&](const Fnd::Notification&) { ++posted; });
    setInitData(base + R"("https://www.zentho.com/sign"})");
    startHome();
    Fnd::RunLoop::main().advance(2);
    EXPECT_EQ(posted, 1);
    Fnd::NotificationCenter::defaultCenter().removeObserver(observer);
}

}
}
