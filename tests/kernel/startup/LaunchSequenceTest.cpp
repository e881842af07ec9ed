/*
 * Launches the whole client against a loopback sandbox server and checks what the launch leaves
 * behind: calls to outside clients, the window and stored settings, network recovery, the
 * registration event and the life-cycle timer. The tests go through launchOnChannel, which
 * prepares the configuration and a bundle carrying a channel id, then lets Application launch with
 * AppDelegate as its delegate. Results are read from the delegate, the shell, the user defaults,
 * the service log or the server's recorded requests. Whatever must influence a launch, such as a
 * prepared server reply or a vendor id, has to be in place before launchOnChannel is called.
 */
#include "shell/KBTabbarController.h"
#include "kernel/startup/AppDelegate.h"
#include "shell/AppDelegateShell.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Color.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace LaunchSequenceTests {

// A client that starts as the platform starts it: the application launches with the
// AppDelegate as its delegate. The installed bundle is a temporary folder holding the
// repository's resources and a "cid_<channel>" marker; every request goes to a sandbox
// server on loopback, whose API host is the configured default endpoint.
class LaunchSequence : public testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the server stops while peer
    // and environment still exist.
    ~LaunchSequence() override { server.stop(); }

    std::string sandboxEndpoint() const
    {
        return peer.apiURL();
    }

    // A fresh process of the client (same data folder as the last one) in a bundle marked
    // with that channel id; then the platform's launch.
    void launchOnChannel(const std::string& channel)
    {
        // The first launch uses the process the fixture already made, so what a test set up
        // beforehand, such as an observer or a vendor id, is kept. The counter goes from 0 to 1
        // without a restart, and from 1 to 2 with one.
        if (m_launches++)
            environment.restart();
        peer.trust();
        auto& config = environment.env().get<Fnd::Config>();
        // Both values must be set before launch(): the launch copies them into the user defaults
        // and already sends its splash_screen request with them.
        config.set("api.endpoint", sandboxEndpoint());
        config.set("api.domainWord", "zentho-word");

        // The launch number gives each bundle its own folder (bundle1, bundle2, ...). Reusing one
        // would make create_symlink throw on links that already exist, and would leave the
        // previous channel's marker beside the new one.
        auto bundle = environment.root() / ("bundle" + std::to_string(m_launches)) / "Zentho.app";
        std::filesystem::create_directories(bundle);
        for (const auto& entry : std::filesystem::directory_iterator(TestSupport::sourceDir() / "resources"))
            std::filesystem::create_symlink(entry.path(), bundle / entry.path().filename());
        // The channel id is carried by the file name, not by its content. The temporary stream
        // closes at the end of this statement, so the marker is on disk before the launch looks
        // for it.
        std::ofstream(bundle / ("cid_" + channel)) << "x";
        Fnd::Bundle::main().setBundlePath(bundle);

        auto& application = environment.env().get<Fnd::Application>();
        // The result is dropped on purpose: the call only asks the environment for the
        // AppDelegateShell before the delegate is set and the launch begins.
        shell();
        application.setDelegate(app().shared_from_this());
        EXPECT_TRUE(application.launch());
    }

    AppDelegate& app() { return AppDelegate::shared(); }
    AppDelegateShell& shell() { return environment.env().get<AppDelegateShell>(); }
    Fnd::Application& application() { return environment.env().get<Fnd::Application>(); }
    Fnd::UserDefaults& defaults() { return environment.env().get<Fnd::UserDefaults>(); }

    // The calls made of these outside clients, as "Service.name", in order.
    static std::vector<std::string> clientCalls()
    {
        // This list only filters. The order of the result is the order of the log, which is what
        // lets a test compare the sequence of calls across services.
        static const std::vector<std::string> watched { "WeChat", "Push", "Analytics", "MarketingAnalytics", "Attribution" };
        std::vector<std::string> calls;
        for (const auto& record : Svc::ServiceLog::shared().records()) {
            if (std::find(watched.begin(), watched.end(), record.service) != watched.end())
                calls.push_back(record.service + "." + record.name);
        }
        return calls;
    }
    static Fnd::Json firstCallArguments(const std::string& service, const std::string& name)
    {
        // The earliest matching record wins; a missing value, not an empty object, tells the
        // caller that no such call was logged.
        for (const auto& record : Svc::ServiceLog::shared().records(service)) {
            if (record.name == name)
                return record.arguments;
        }
        return Fnd::Json::missing();
    }

    // Lets the requests in flight finish (real time for the transfers, no clock movement).
    void settleTransfers() { Fnd::RunLoop::main().runUntilOnlyTransitions(); }

    // The order of these members matters: server is a reference into peer, so peer must be
    // declared before it, and peer is destroyed before the environment.
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };

private:
    int m_launches { 0 };
};

TEST_F(LaunchSequence, OutsideClientsInOrderWithTheChannelsKeys)
{
    struct Case {
        const char* channel;
        std::vector<std::string> calls;
        const char* analyticsKey;
    };
    const std::vector<std::string> common { "WeChat.registerApp", "Push.startSdk", "Push.runBackgroundEnable", "Push.lbsLocationEnable" };
    // Works on a copy of the four common calls, so a tail appended for one channel does not leak
    // into the next. For "12" the result is those four followed by two Analytics calls.
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> calls = common;
        calls.insert(calls.end(), tail.begin(), tail.end());
        return calls;
    };
    const Case cases[] = {
        { "dd0013519", with({ "Analytics.start", "MarketingAnalytics.configure", "Analytics.setLogEnabled" }), "2f91a7c4e05b8d3e6a47c19b" },
        // Only the exact id takes the first key.
        { "dd00135190", with({ "Analytics.start", "Analytics.setLogEnabled" }), "a8e370f2d91b46c5e2f7a03d" },
        { "12", with({ "Analytics.start", "Analytics.setLogEnabled" }), "a8e370f2d91b46c5e2f7a03d" },
        { "aa4017", with({ "Analytics.start", "Analytics.setLogEnabled", "Attribution.setLogLevel", "Attribution.start" }),
            "a8e370f2d91b46c5e2f7a03d" },
        // "aa4" must begin the id.
        { "5aa4", with({ "Analytics.start", "Analytics.setLogEnabled" }), "a8e370f2d91b46c5e2f7a03d" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        launchOnChannel(c.channel);
        // The whole list is compared, so an extra, absent or reordered call fails. It also relies
        // on the log holding the current launch alone, although the loop launches five times.
        EXPECT_EQ(clientCalls(), c.calls);

        EXPECT_EQ(firstCallArguments("WeChat", "registerApp")["appId"].text(), "wx5d02c7e18b36af4e");
        Fnd::Json push = firstCallArguments("Push", "startSdk");
        EXPECT_EQ(push["appId"].text(), "Rw8TzLp2dYh6MuVx3JbQe7") << push.dump();
        EXPECT_EQ(push["appKey"].text(), "Gm3zQs9HoRf0HwPd9QoTf7") << push.dump();
        EXPECT_EQ(push["appSecret"].text(), "Vd0XqcN1IsY7xSf6NtVd8m") << push.dump();
        // Counted per process: the value is 1 after each launch and does not add up over the loop.
        EXPECT_EQ(application().remoteNotificationRegistrations(), 1);

        Fnd::Json analytics = firstCallArguments("Analytics", "start");
        EXPECT_EQ(analytics["appKey"].text(), c.analyticsKey);
        EXPECT_EQ(analytics["channelId"].text(), c.channel);
        EXPECT_EQ(firstCallArguments("Analytics", "setLogEnabled")["enabled"], Fnd::Json(false));
        // Attribution is started only for ids that begin with "aa4", so its arguments are read
        // only there; for the other channels the call list above already shows that it was not
        // called.
        if (std::string(c.channel).starts_with("aa4")) {
            EXPECT_EQ(firstCallArguments("Attribution", "setLogLevel")["level"].text(), "trace");
            EXPECT_EQ(firstCallArguments("Attribution", "start")["appGuid"].text(), "pw508-aqn-t3r8vk2");
        }
        // Requests started by this launch finish here, before the next pass restarts the
        // environment.
        settleTransfers();
    }
}

TEST_F(LaunchSequence, WindowEndpointAndDeviceIdAfterLaunch)
{
    // Tracking not allowed: the advertising id reads as zeros and the vendor id is kept.
    const std::string vendor = "A1B2C3D4-0000-4000-8000-00000000E5F6";
    // This has to precede the launch, which stores the device id; the first launch does not
    // restart, so the value is still there.
    environment.env().get<Fnd::DeviceProfile>().setVendorIdentifier(vendor);
    launchOnChannel("12");

    ASSERT_TRUE(app().window);
    ASSERT_TRUE(app().kbVC);
    EXPECT_EQ(UI::rootViewController(*app().window), app().kbVC);
    // The cast picks the TabBarControllerDelegate part of AppDelegate, the type in which the
    // controller holds its delegate, so that the two pointers can be compared.
    EXPECT_EQ(app().kbVC->delegate().get(), static_cast<UI::TabBarControllerDelegate*>(&app()));
    EXPECT_EQ(app().window->backgroundColor(), Gfx::Color::whiteColor());
    EXPECT_EQ(app().window->frame(), UI::Screen::main().bounds());
    EXPECT_TRUE(app().window->isKeyWindow());
    EXPECT_FALSE(app().isNetwork);

    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::userFirstTimeKey).utf8(), vendor);
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::baseURLKey).utf8(), sandboxEndpoint());
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::baseHeadURLKey).utf8(), "https");
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::baseCentralURLKey).utf8(), "zentho-word");
    EXPECT_EQ(TempData::getAppBaseURl().utf8(), sandboxEndpoint());

    // The launch ad's request, made during launch, already reaches the stored endpoint with
    // the stored domain word and the bundle's channel.
    settleTransfers();
    // Other requests may be recorded as well, so the ad's request is picked out by its action. The
    // size is asserted before ads[0] is read, and each find() result before it is dereferenced.
    std::vector<Sandbox::RecordedRequest> ads;
    for (const auto& request : server.requests()) {
        if (request.action() == "splash_screen")
            ads.push_back(request);
    }
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].host, Sandbox::Hosts::api);
    ASSERT_TRUE(ads[0].decoded->find("domain"));
    EXPECT_EQ(*ads[0].decoded->find("domain"), "zentho-word");
    ASSERT_TRUE(ads[0].decoded->find("tgid"));
    EXPECT_EQ(*ads[0].decoded->find("tgid"), "12");
    TestSupport::expectRealFlow(server);
}

// A failed start leaves the client waiting for the network. Two isNetworking() calls must still
// lead to a single rebuild, made at the first reachable status, and later losses and returns must
// change nothing.
TEST_F(LaunchSequence, NetworkRecoveryRebuildsTheInterfaceOnce)
{
    // The start failed: the home configuration did not arrive (its failure toast runs out).
    TestSupport::putReply(server, "init", TestSupport::ReplyKind::ServerError);
    launchOnChannel("12");
    auto& reachability = environment.env().get<Fnd::Reachability>();
    auto& loop = Fnd::RunLoop::main();
    reachability.setStatus(Fnd::Reachability::NotReachable);
    loop.settle();

    // Keeps the controller from the launch for comparison, since a rebuild is recognised by kbVC
    // becoming a different object.
    const auto launched = app().kbVC;
    shell().isNetworking();
    shell().isNetworking(); // asked again by a second failure before the network returns
    loop.runUntilIdle();

    struct Step {
        Fnd::Reachability::Status status;
        bool rebuilt;
    };
    // Unknown and NotReachable do not end the wait. The first WiFi status does, and the last three
    // steps show that the recovery is used up: neither WiFi again nor mobile data rebuilds a
    // second time.
    const Step steps[] = {
        { Fnd::Reachability::Unknown, false },
        { Fnd::Reachability::NotReachable, false },
        { Fnd::Reachability::ReachableViaWiFi, true },
        { Fnd::Reachability::NotReachable, false },
        { Fnd::Reachability::ReachableViaWiFi, false },
        { Fnd::Reachability::ReachableViaWWAN, false },
    };
    auto current = launched;
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.status));
        reachability.setStatus(step.status);
        loop.runUntilIdle();
        if (step.rebuilt) {
            EXPECT_NE(app().kbVC, current);
            current = app().kbVC;
        } else {
            EXPECT_EQ(app().kbVC, current);
        }
        // The window's root and the controller's delegate are checked after each step, because a
        // rebuild has to connect the new controller in both places just as the launch did.
        EXPECT_EQ(UI::rootViewController(*app().window), app().kbVC);
        EXPECT_EQ(app().kbVC->delegate().get(), static_cast<UI::TabBarControllerDelegate*>(&app()));
        // isNetwork follows the rebuild: false for the first two steps, then true from the third
        // on, even while the status is NotReachable again.
        EXPECT_EQ(app().isNetwork, current != launched);
    }
    EXPECT_NE(current, launched);
}

TEST_F(LaunchSequence, NetworkRecoveryIsSkippedOnceTheHomeConfigurationArrived)
{
    // No failing reply is prepared here, so the home configuration arrives. That is the difference
    // from the mobile data test below, where the same change to ReachableViaWWAN does rebuild.
    launchOnChannel("12");
    auto& reachability = environment.env().get<Fnd::Reachability>();
    reachability.setStatus(Fnd::Reachability::NotReachable);
    // The home tab's floating ball fades in on the clock.
    Fnd::RunLoop::main().settle();
    const auto launched = app().kbVC;
    // Set by hand to show that the controller stays the same even with this flag already true when
    // isNetworking() is called.
    app().isNetwork = true;
    shell().isNetworking();
    // Mobile data counts as reachable too, once the start failed.
    reachability.setStatus(Fnd::Reachability::ReachableViaWWAN);
    Fnd::RunLoop::main().runUntilIdle();
    EXPECT_EQ(app().kbVC, launched);
}

TEST_F(LaunchSequence, MobileDataAlsoEndsARecovery)
{
    // The reply must be in place before the launch, because the recovery rebuilds only when the
    // home configuration did not arrive.
    TestSupport::putReply(server, "init", TestSupport::ReplyKind::ServerError);
    launchOnChannel("12");
    auto& reachability = environment.env().get<Fnd::Reachability>();
    reachability.setStatus(Fnd::Reachability::NotReachable);
    Fnd::RunLoop::main().settle();
    const auto launched = app().kbVC;
    shell().isNetworking();
    reachability.setStatus(Fnd::Reachability::ReachableViaWWAN);
    Fnd::RunLoop::main().runUntilIdle();
    EXPECT_NE(app().kbVC, launched);
    EXPECT_TRUE(app().isNetwork);
}

// The event needs both an id beginning with "aa4" and the exact text. An underscore, lower case, a
// trailing space or an empty text is enough to send nothing.
TEST_F(LaunchSequence, RegistrationEventOnlyForPlayerRegisterOnAa4Channels)
{
    struct Case {
        const char* channel;
        const char* text;
        bool sent;
    };
    const Case cases[] = {
        { "aa4017", "Player Register", true },
        { "aa4017", "Player_Register", false },
        { "aa4017", "player register", false },
        { "aa4017", "Player Register ", false },
        { "aa4017", "", false },
        { "12", "Player Register", false },
        { "5aa4", "Player Register", false },
    };
    std::string launchedChannel;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " / " + c.text);
        // Relaunches only when the channel changes, so the cases must stay grouped by channel:
        // these seven need three launches, for "aa4017", "12" and "5aa4".
        if (launchedChannel != c.channel) {
            launchOnChannel(c.channel);
            launchedChannel = c.channel;
        }
        // On an "aa4" channel the launch itself logs two Attribution calls, setLogLevel and start.
        // Without clearing them, the sent case would find three records in place of one.
        Svc::ServiceLog::shared().clear();
        app().sendAttributionEventWithString(c.text);
        auto events = Svc::ServiceLog::shared().records("Attribution");
        if (!c.sent) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "registrationComplete");
        EXPECT_EQ(events[0].arguments["eventName"].text(), "registration Complete");
    }
}

TEST_F(LaunchSequence, LifeCycleDrivesThePollTimerAndTheForegroundNotice)
{
    // The observer is added before the launch so that a notice posted during it would be caught;
    // the list must still be empty afterwards, since a launch is not a return from the background.
    std::vector<Fnd::Notification> posts;
    auto token = Fnd::NotificationCenter::defaultCenter().addObserver(AppDelegateShell::appBackToForegroundNotification, nullptr,
        [&posts](const Fnd::Notification& note) { posts.push_back(note); });
    launchOnChannel("12");
    // The platform's launch ends active.
    EXPECT_EQ(application().state(), Fnd::Application::State::Active);
    // This handle is kept so that the timer can still be examined after the shell has let go of
    // it.
    auto active = shell().vipDownRequestTimer();
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->isValid());
    EXPECT_TRUE(posts.empty());

    // Losing the active state alone leaves the same timer in place; it is entering the background
    // that ends it.
    application().resignActive();
    EXPECT_EQ(shell().vipDownRequestTimer(), active);

    application().enterBackground();
    // Two separate effects are checked: the shell no longer holds a timer, and the old one is
    // invalidated, so it cannot go on firing.
    EXPECT_FALSE(shell().vipDownRequestTimer());
    EXPECT_FALSE(active->isValid());
    EXPECT_TRUE(posts.empty());

    application().becomeActive(); // passes through the foreground
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_FALSE(posts[0].object);
    EXPECT_TRUE(posts[0].userInfo.isNull() || posts[0].userInfo.isMissing());
    // Coming back has to supply a valid timer again, because the earlier one was invalidated in
    // the background.
    ASSERT_TRUE(shell().vipDownRequestTimer());
    EXPECT_TRUE(shell().vipDownRequestTimer()->isValid());
    // The observer's lambda refers to the local posts, so it is removed before that vector goes
    // out of scope.
    Fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

}
