#include "tests/home/HomeFixture.h"

#include "channels/BTGameVC.h"
#include "channels/H5GameVC.h"
#include "channels/ZKGameVC.h"
#include "api/store/DBHelper.h"
#include "api/store/SqliteDatabase.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "home/CommendGameVC.h"
#include "home/HomeVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"

#include <cmath>

namespace HomeTests {
namespace {

class HomeObservers : public HomeFixture {
protected:
    void post(const char* name) { Fnd::NotificationCenter::defaultCenter().post(name); }
};

// The sample configuration lists the four standard pages, then the extra ones.
TEST_F(HomeObservers, LoginReloadsOnePageLogoutAllAndTabReTapScrollsTheChannelPages)
{
    startHome();
    ASSERT_TRUE(home->commendGameVC && home->btVC && home->zkVC && home->h5VC);
    // The recommend page sends its own first load when its view loads.
    const int loads = home->commendGameVC->loadCount();
    post("login");
    EXPECT_EQ(home->commendGameVC->loadCount(), loads + 1);
    EXPECT_EQ(home->btVC->loadCount() + home->zkVC->loadCount() + home->h5VC->loadCount(), 0);

    post("loginOut");
    EXPECT_EQ(home->commendGameVC->loadCount(), loads + 2);
    EXPECT_EQ(home->btVC->loadCount(), 1);
    EXPECT_EQ(home->zkVC->loadCount(), 1);
    EXPECT_EQ(home->h5VC->loadCount(), 1);

    post("homeTabbarClick");
    EXPECT_EQ(home->btVC->upToTopCount(), 1);
    EXPECT_EQ(home->zkVC->upToTopCount(), 1);
    EXPECT_EQ(home->h5VC->upToTopCount(), 1);

    // Background stops every banner; the foreground restarts the current page's only.
    EXPECT_TRUE(home->commendGameVC->bannerAutoScroll());
    post(Fnd::Application::didEnterBackgroundNotification);
    EXPECT_FALSE(home->commendGameVC->bannerAutoScroll());
    EXPECT_FALSE(home->btVC->bannerAutoScroll());
    post(Fnd::Application::willEnterForegroundNotification);
    EXPECT_TRUE(home->commendGameVC->bannerAutoScroll());
    EXPECT_FALSE(home->btVC->bannerAutoScroll());

    post("appBackToForeground");
    EXPECT_EQ(home->originY, 0);
    settle();
    TestSupport::expectRealFlow(server);
}

// An empty or the same user name jumps at once, without asking the server.
TEST_F(HomeObservers, HandOffWithEmptyOrSameNameJumpsAtOnce)
{
    auto text = [](const std::string& name) {
        std::string dict = R"({"username":")" + name + R"(","token":"t","uid":5,"action":"action_sdk_jump_customer_service_center","params":{}})";
        return Fnd::Base64::encode(dict) + "/gamescheme";
    };
    auto top = [&] { return driver->topViewController(); };

    // A hand-off that arrived before the home tab was made is opened at its start.
    TempData::sharedview().setSdkStr(Fnd::Str(text("")));
    startHome();
    EXPECT_TRUE(TempData::sharedview().sdkStr.utf8().empty());
    EXPECT_NE(top(), home) << "an empty user name jumps";
    EXPECT_FALSE(TempData::getuserdata());

    auto before = top();
    Fnd::NotificationCenter::defaultCenter().post("sdkToApp", nullptr, Fnd::Json::object({ { "result", text("") } }));
    settle();
    EXPECT_NE(top(), before) << "and so does one posted while the client runs";

    rememberDemoUser();
    startHome();
    post("login");
    auto user = UserModel::modelWithDict(Fnd::Json::object({ { "username", "demo001" }, { "uid", 10001 } }));
    TempData::setuserdata(user);
    before = top();
    server.clearRequests();
    home->openApp(Fnd::Str(text("demo001")));
    settle();
    EXPECT_NE(top(), before) << "the same user name jumps";
    EXPECT_TRUE(requests("get_userinfo").empty());
    EXPECT_EQ(TempData::getuserdata(), user);
}

// The floating entry's slide: out for a finger moving up, in otherwise; a slide right after
// the quick menu opened only clears that mark.
TEST_F(HomeObservers, FloatingEntrySlidesWithThePagesScrolling)
{
    startHome();
    auto& screen = UI::Screen::main();
    double T = screen.statusBarHeight() > 20 ? 83 : 49;
    home->btScroll(-12);
    EXPECT_FALSE(home->isGifClick);
    EXPECT_EQ(home->gifFrame, (Gfx::Rect { screen.width() - 55, screen.height() - T - 120, 80, 90 }));
    EXPECT_NEAR(home->logoRotation, -0.19 * 3.14159265358979, 1e-9);
    home->btScrollDidEndDragging();
    EXPECT_TRUE(home->isGifClick);
    home->commendScroll(0);
    EXPECT_EQ(home->gifFrame.x(), screen.width() - 90) << "0 slides in";
    home->showSuspend = true;
    home->h5Scroll(-5);
    EXPECT_FALSE(home->showSuspend);
    EXPECT_EQ(home->gifFrame.x(), screen.width() - 90) << "a slide right after the quick menu opened moves nothing";

    // "sign" 1 sets the reminder whatever "icon_best" holds; a failed state shows its message.
    server.handlers().add("game_icon_best", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"icon_best":"","sign":1})"); });
    home->showMsg = false;
    home->getSuspendData();
    settle();
    EXPECT_TRUE(home->showMsg);
    server.handlers().add("game_icon_best", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("活动已结束"); });
    home->getSuspendData();
    settle();
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "活动已结束"), toasts.end());
}

// Customer-service messages after the largest id received; "serviceMid" never goes back.
TEST_F(HomeObservers, ServiceMessagesAreAskedAfterTheLargestIdReceived)
{
    startHome();
    auto& defaults = Fnd::UserDefaults::standard();
    server.handlers().add("msg_kefumsg", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"([{"id":730,"uid":0,"message_type":1,"msgtitle":"a","logtime":1},{"id":712,"uid":0,"message_type":1,"msgtitle":"b","logtime":2}])");
    });
    home->getServiceMsg();
    settle();
    EXPECT_EQ(defaults.stringForKey("serviceMid").utf8(), "730");
    home->getServiceMsg();
    settle();
    auto sent = requests("msg_kefumsg");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].decoded->value("id"), "0");
    EXPECT_EQ(sent[1].decoded->value("id"), "730");
    DBHelper database;
    EXPECT_EQ(database.getTypeMsg(1, 0).count(), 2u) << "the same messages again are stored once";
}

// A reply's messages are stored together or not at all; "serviceMid" moves only once they are,
// so messages that could not be stored are asked for again.
TEST_F(HomeObservers, ServiceMessagesNotStoredAreAskedForAgain)
{
    startHome();
    auto& defaults = Fnd::UserDefaults::standard();
    server.handlers().add("msg_kefumsg", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"([{"id":730,"uid":0,"message_type":1,"msgtitle":"a","logtime":1},{"id":712,"uid":0,"message_type":1,"msgtitle":"b","logtime":2}])");
    });
    DBHelper database;
    database.inittables();
    SqliteDatabase raw;
    ASSERT_TRUE(raw.open(Fnd::Environment::current().dataDir() / DBHelper::fileName, 0));
    ASSERT_TRUE(raw.execute("create trigger refuse before insert on message when new.mid=712 begin select raise(abort,'refused'); end"));
    home->getServiceMsg();
    settle();
    EXPECT_EQ(database.getTypeMsg(1, 0).count(), 0u);
    EXPECT_EQ(defaults.stringForKey("serviceMid").utf8(), "");

    ASSERT_TRUE(raw.execute("drop trigger refuse"));
    home->getServiceMsg();
    settle();
    auto sent = requests("msg_kefumsg");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].decoded->value("id"), "0");
    EXPECT_EQ(database.getTypeMsg(1, 0).count(), 2u);
    EXPECT_EQ(defaults.stringForKey("serviceMid").utf8(), "730");
}

}
}
