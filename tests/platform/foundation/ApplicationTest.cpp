/*
 * Checks the application object's life cycle, URL handling and push registration, and the
 * reachability monitor, by recording what arrives and comparing it with an expected list. In the
 * life-cycle test the delegate and the notification observers append to the same list of strings,
 * so a single comparison proves both which calls came and how they interleave. Tests read that
 * list through takeCalls, which also empties it, so a comparison covers only what happened since
 * the previous one. The reachability test has no delegate: it changes the status and runs the main
 * loop by hand to see when a monitor hears of it.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns delegate calls into lines of text, with the arguments worked in where a test checks them,
// so that whole sequences can be compared as one vector.
class RecordingAppDelegate : public Fnd::ApplicationDelegate {
public:
    std::vector<std::string> calls;
    // The answer openURL gives. A test clears it to see the delegate's refusal come back as the
    // result of handleOpenURL.
    bool handlesURLs { true };

    bool didFinishLaunching(Fnd::Application&, const Fnd::Json&) override
    {
        calls.push_back("delegate launch");
        return true;
    }
    void willResignActive(Fnd::Application&) override { calls.push_back("delegate resign"); }
    void didEnterBackground(Fnd::Application&) override { calls.push_back("delegate background"); }
    void willEnterForeground(Fnd::Application&) override { calls.push_back("delegate foreground"); }
    void didBecomeActive(Fnd::Application&) override { calls.push_back("delegate active"); }
    void willTerminate(Fnd::Application&) override { calls.push_back("delegate terminate"); }
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str& source, const Fnd::Json&) override
    {
        // The source may be nil, and described() turns that into text: a URL handed over without a
        // source is recorded as ending in "from (null)".
        calls.push_back("open " + url + " from " + source.described());
        return handlesURLs;
    }
    void didRegisterForRemoteNotifications(Fnd::Application&, const std::string& token) override { calls.push_back("token " + token); }
    void didFailToRegisterForRemoteNotifications(Fnd::Application&, const std::string& error) override
    {
        calls.push_back("failed " + error);
    }
    void didReceiveRemoteNotification(Fnd::Application&, const Fnd::Json& payload) override
    {
        // dump() without arguments writes compact JSON, so the expected text has no space after
        // the colon.
        calls.push_back("payload " + payload.dump());
    }
};

class ApplicationFixture : public testing::Test {
protected:
    void SetUp() override
    {
        app.setDelegate(delegate);
        for (const char* name : { Fnd::Application::didFinishLaunchingNotification, Fnd::Application::willResignActiveNotification,
                 Fnd::Application::didEnterBackgroundNotification, Fnd::Application::willEnterForegroundNotification,
                 Fnd::Application::didBecomeActiveNotification, Fnd::Application::willTerminateNotification }) {
            // The observer adds the notification's name to the delegate's own list. With separate
            // lists the tests could not tell whether the delegate was called before or after the
            // notification was posted.
            Fnd::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const Fnd::Notification& note) { delegate->calls.push_back(note.name); });
        }
    }
    // Moves the recorded lines out and leaves an empty list, so the next comparison starts afresh.
    std::vector<std::string> takeCalls() { return std::exchange(delegate->calls, {}); }

    // Members are built in the order they are declared, so the environment exists before the
    // shared application is fetched, and it is destroyed after the other members. Keep it first.
    TestSupport::TestEnvironment test;
    Fnd::Application& app { Fnd::Application::shared() };
    // The fixture holds its own reference, so the recorder stays alive after a test calls
    // app.setDelegate(nullptr).
    std::shared_ptr<RecordingAppDelegate> delegate { std::make_shared<RecordingAppDelegate>() };
};

// Each step must give a pair: the delegate's call, then the notification for the same step.
// Swapping the two inside the application would fail here.
TEST_F(ApplicationFixture, LifeCycleCallsTheDelegateThenPostsInOrder)
{
    using State = Fnd::Application::State;
    EXPECT_EQ(app.state(), State::NotRunning);
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.state(), State::Active);
    EXPECT_EQ(takeCalls(),
        (std::vector<std::string> { "delegate launch", "UIApplicationDidFinishLaunchingNotification", "delegate active",
            "UIApplicationDidBecomeActiveNotification" }));

    app.enterBackground(); // from active: resigns first
    EXPECT_EQ(app.state(), State::Background);
    EXPECT_EQ(takeCalls(),
        (std::vector<std::string> { "delegate resign", "UIApplicationWillResignActiveNotification", "delegate background",
            "UIApplicationDidEnterBackgroundNotification" }));

    app.enterBackground(); // already there: nothing
    app.becomeActive(); // from background: enters the foreground first
    // The second enterBackground would have put its lines at the head of this list, so their
    // absence shows that it did nothing.
    EXPECT_EQ(takeCalls(),
        (std::vector<std::string> { "delegate foreground", "UIApplicationWillEnterForegroundNotification", "delegate active",
            "UIApplicationDidBecomeActiveNotification" }));

    // Terminating from the active state passes through resigning and the background first, so
    // three pairs are expected, not one.
    app.terminate();
    EXPECT_EQ(app.state(), State::NotRunning);
    EXPECT_EQ(takeCalls(),
        (std::vector<std::string> { "delegate resign", "UIApplicationWillResignActiveNotification", "delegate background",
            "UIApplicationDidEnterBackgroundNotification", "delegate terminate", "UIApplicationWillTerminateNotification" }));
}

TEST_F(ApplicationFixture, IncomingURLsReachTheDelegateWithTheirSource)
{
    EXPECT_TRUE(app.handleOpenURL("zentho://sdk/abc", "com.example.game"));
    // The first URL was accepted, so a false result now can only come from the delegate's answer.
    delegate->handlesURLs = false;
    EXPECT_FALSE(app.handleOpenURL("zentho://h5pay?result=success"));
    EXPECT_EQ(takeCalls(),
        (std::vector<std::string> { "open zentho://sdk/abc from com.example.game", "open zentho://h5pay?result=success from (null)" }));

    // With no delegate there is nobody to accept the URL, and the result is false even though the
    // same URL was taken above.
    app.setDelegate(nullptr);
    EXPECT_FALSE(app.handleOpenURL("zentho://sdk/abc"));
}

TEST_F(ApplicationFixture, OutgoingURLsOpenOnlyForInstalledSchemes)
{
    struct Case {
        const char* url;
        bool opens;
    };
    // Added with a capital on purpose: the cases below use "weixin" and "WEIXIN", and both must
    // match, so schemes are compared without regard to case.
    app.addInstalledScheme("Weixin");
    // The web and itms-services schemes open without the test adding them. "mqqapi" is well formed
    // but not installed, while the last three entries have no scheme at all: no colon, empty text,
    // and nothing before the colon.
    for (auto item : std::vector<Case> { { "https://example.com/a", true }, { "HTTP://example.com", true },
             { "itms-services://?action=download-manifest&url=https://x/m.plist", true }, { "weixin://app/pay", true },
             { "WEIXIN://app/pay", true }, { "mqqapi://share", false }, { "no scheme here", false }, { "", false },
             { "://empty", false } }) {
        EXPECT_EQ(app.canOpenURL(item.url), item.opens) << item.url;
    }
    // Removal ignores case as well: "weixin" takes away what was added as "Weixin".
    app.removeInstalledScheme("weixin");
    EXPECT_FALSE(app.openURL("weixin://app/pay"));
    EXPECT_TRUE(app.openURL("https://example.com/a"));
    // The list holds attempts, not successes: the refused weixin URL is in it. The canOpenURL
    // checks above left no entry.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string> { "weixin://app/pay", "https://example.com/a" }));
}

TEST_F(ApplicationFixture, RemoteNotificationRegistrationIsRecordedAndAnsweredByTheTest)
{
    app.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);

    app.registerForRemoteNotifications();
    Fnd::UserNotificationSettings settings;
    settings.badge = settings.sound = settings.alert = true;
    settings.categories.push_back({ "ACTIONABLE", { { "ACTION_ONE", "取消" }, { "ACTION_TWO", "回复" } } });
    app.registerUserNotificationSettings(settings);
    // Only registerForRemoteNotifications counts here; registering the user notification settings
    // leaves the number at 1.
    EXPECT_EQ(app.remoteNotificationRegistrations(), 1);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(app.userNotificationSettings().has_value());
    EXPECT_EQ(app.userNotificationSettings()->categories.at(0).actions.at(1).identifier, "ACTION_TWO");

    // No answer comes by itself: the test plays the push service and triggers success, failure and
    // delivery in turn. The token must reach the delegate unchanged, angle brackets and space
    // included.
    app.answerRemoteNotificationRegistration("<0a1b2c3d 4e5f6071>");
    app.failRemoteNotificationRegistration("no permission");
    app.deliverRemoteNotification(Fnd::Json::object({ { "message_type", 2 } }));
    EXPECT_EQ(takeCalls(),
        (std::vector<std::string> { "token <0a1b2c3d 4e5f6071>", "failed no permission", "payload {\"message_type\":2}" }));
}

TEST(Reachability, MonitorsHearTheCurrentStatusThenEveryChangeOnTheMainLoop)
{
    TestSupport::TestEnvironment test;
    auto& reachability = Fnd::Reachability::shared();
    auto& loop = Fnd::RunLoop::main();
    EXPECT_EQ(reachability.status(), Fnd::Reachability::ReachableViaWiFi);
    reachability.setStatus(Fnd::Reachability::NotReachable);
    EXPECT_FALSE(reachability.isReachable());

    std::vector<int> heard;
    // The callback writes into a local vector by reference, so heard has to outlive the
    // monitoring, which is stopped before the test ends.
    auto id = reachability.startMonitoring([&](Fnd::Reachability::Status status) { heard.push_back(status); });
    EXPECT_TRUE(heard.empty()); // never from inside the caller
    loop.runUntilIdle();
    // Statuses are stored as numbers: 0 is NotReachable, 1 ReachableViaWWAN and 2
    // ReachableViaWiFi. A new monitor first hears the status as it stands, without the change from
    // WiFi that came before it.
    EXPECT_EQ(heard, (std::vector<int> { 0 }));

    reachability.setStatus(Fnd::Reachability::ReachableViaWWAN);
    reachability.setStatus(Fnd::Reachability::ReachableViaWWAN); // no change
    reachability.setStatus(Fnd::Reachability::ReachableViaWiFi);
    loop.runUntilIdle();
    // Both changes were made before the loop ran, yet each is delivered in order. They are not
    // merged into the last status.
    EXPECT_EQ(heard, (std::vector<int> { 0, 1, 2 }));

    // A change that has not been heard yet when monitoring stops is not delivered.
    reachability.setStatus(Fnd::Reachability::Unknown);
    reachability.stopMonitoring(id);
    loop.runUntilIdle();
    EXPECT_EQ(heard, (std::vector<int> { 0, 1, 2 }));
    EXPECT_FALSE(reachability.isMonitoring(id));
}

}
