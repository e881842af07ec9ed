/*
 * Runs the recharge WebSocket against a sandbox server on loopback, from login and waiting orders
 * to the success banner. The tab bar subscribes with the user's uid, so a test logs in before it
 * connects. An announced number found in the stored list is taken off it and brings up a banner,
 * unless one was already shown that day and the uid is not exempt. The server answers in real
 * time, so tests pump the main loop until a condition holds. The last tests use sockets without
 * the tab bar, to see connections refused and released.
 */
#include "kernel/models/UserModel.h"
#include "shell/KBTabbarController.h"
#include "shell/RechargeSocket.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/Window.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/RealWait.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Hears whether a socket opened or failed.
struct OutcomeDelegate : RechargeSocketDelegate {
    bool opened { false };
    // Empty stands for no failure so far. The tests wait for this text to fill, so an error has to
    // come with a message.
    std::string failure;
    void webSocketDidOpen(RechargeSocket&) override { opened = true; }
    void webSocketDidFail(RechargeSocket&, const std::string& error) override { failure = error; }
};

// The root tab bar on a key window, its WebSocket pointed at a sandbox on loopback.
class RechargeSocketFixture : public testing::Test {
protected:
    RechargeSocketFixture()
    {
        // The address is set before the tab bar is made and before anything connects. It uses the
        // port this run's server listens on, and the wss scheme, so the TLS checks are part of
        // each connection.
        auto& config = environment.env().get<Fnd::Config>();
        config.set("ws.url", std::string("wss://") + Sandbox::Hosts::ws + ":" + std::to_string(ports.tls) + Sandbox::Hosts::webSocketPath);
        // The consent was given before: the start shows no consent pop-up.
        Fnd::UserDefaults::standard().setString("PersonalInfoGuidePopView", Fnd::Str("1"));

        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        tabs = KBTabbarController::make();
        UI::setRootViewController(*window, tabs);
        // One ad for app "1" has to be there for the banner to show: with an empty list
        // showRechargeSuccessBannerView shows none, as BannerAdRules checks.
        AppDelegate::shared().rechargeAdList = Fnd::Json::array({ Fnd::Json::object({ { "appid", "1" }, { "page_type", "gold" } }) });
    }

    // The client disconnects while the server still runs, so its unsubscribe message has somewhere
    // to go. This body runs before the members are destroyed, so both are still there.
    ~RechargeSocketFixture() override
    {
        tabs->unConnectWebSocket();
        server.stop();
    }

    // A CA file that does not hold the sandbox's CA.
    std::string otherCaFile()
    {
        // The empty file holds no certificate, so a client that checks against it finds no CA for
        // the sandbox. The stream is a temporary, closed at the end of its statement, so the file
        // is there when the path is returned.
        auto path = environment.root() / "other-ca.pem";
        std::ofstream(path) << "";
        return path.string();
    }

    void logIn(int uid) { TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", uid } }))); }

    // Turns the main loop (without moving the clock) until the condition holds; 5 s of real time at most.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        // The deadline uses the steady clock because the main loop's own clock stands still here.
        // The condition is checked before the deadline, so one that has just come true still
        // counts. The thread sleeps only when the loop had nothing to do, which leaves time to the
        // network without slowing down queued work.
        auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (!Fnd::RunLoop::main().runOnce())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    // These two refer into the peer, which therefore has to be declared before them.
    Sandbox::Server& server { peer.server };
    Sandbox::Server::Ports& ports { peer.ports };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<KBTabbarController> tabs;
};

TEST_F(RechargeSocketFixture, SubscribesAndAnnouncedOrderShowsTheBannerOnce)
{
    logIn(57);
    tabs->addRechargeOrder("123");
    tabs->addRechargeOrder("456");
    tabs->connectWebSocket();
    // Waits for the subscription to reach the server, because an announcement sent earlier would
    // have no subscriber to go to. The returned 1u below is the number of subscribers a message
    // went to.
    ASSERT_TRUE(pumpUntil([&] { return server.subscribers().size() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return !server.webSocketMessages().empty(); }));
    EXPECT_EQ(server.webSocketMessages().front(), "{\"api\":1,\"who\":\"57\"}");
    EXPECT_EQ(server.subscribers(), std::vector<int> { 57 });

    // Not ours: no banner, list unchanged.
    EXPECT_EQ(server.announceRecharge(57, "999"), 1u);
    // This message names a listed order but comes from "client", so it must be passed over. The
    // check comes later: messages arrive in the order sent, so once the banner for 123 is up this
    // one has been handled, and 456 must still be in the list.
    EXPECT_EQ(server.sendToSubscribers(57, "{\"msg\":\"456\",\"from\":\"client\"}"), 1u);
    EXPECT_EQ(server.sendToSubscribers(57, "not json"), 1u);
    // A number matches the listed text.
    EXPECT_EQ(server.sendToSubscribers(57, "{\"msg\":123,\"from\":\"server\"}"), 1u);
    ASSERT_TRUE(pumpUntil([&] { return driver->viewOfClass("RechargeSuccessBannerView", false) != nullptr; }));
    auto list = Fnd::UserDefaults::standard().arrayForKey("rechargeOrderList");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text(), "456");
    // The stored date is what holds back a second banner on the same day.
    EXPECT_TRUE(Fnd::isValidText(Fnd::UserDefaults::standard().stringForKey("rechargeSuccessBannerLastDate")));

    // Second announcement the same day: removed from the list, no second banner.
    EXPECT_EQ(server.announceRecharge(57, "456"), 1u);
    // No new banner will come to wait for, so the emptied list is the sign that the announcement
    // was handled.
    ASSERT_TRUE(pumpUntil([&] { return Fnd::UserDefaults::standard().arrayForKey("rechargeOrderList").empty(); }));
    EXPECT_EQ(driver->viewsOfClass("RechargeSuccessBannerView", false).size(), 1u);
}

TEST_F(RechargeSocketFixture, UnsubscribesBeforeClosing)
{
    logIn(42);
    tabs->connectWebSocket();
    ASSERT_TRUE(pumpUntil([&] { return server.subscribers().size() == 1; }));
    ASSERT_TRUE(tabs->pingTimer());
    // The tab bar lets its socket and ping timer go at once, while the farewell still has to reach
    // the server. The wait for zero subscribers therefore comes before the messages are read:
    // first the subscription with api 1, then the one with -1.
    tabs->unConnectWebSocket();
    EXPECT_FALSE(tabs->webSocket());
    EXPECT_FALSE(tabs->pingTimer());
    ASSERT_TRUE(server.waitForSubscribers(0, TestSupport::realWaitDuration()));
    auto messages = server.webSocketMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "{\"api\":-1,\"who\":\"42\"}");
}

// The server goes while the socket waits for announcements: the tab bar lets the socket and its
// pings go and keeps the orders it waits for; a later connection makes a socket again.
TEST_F(RechargeSocketFixture, ASocketTheServerClosesWhileWaitingIsLetGo)
{
    logIn(42);
    tabs->addRechargeOrder("123");
    tabs->connectWebSocket();
    ASSERT_TRUE(pumpUntil([&] { return server.subscribers().size() == 1; }));
    server.stop();
    ASSERT_TRUE(pumpUntil([&] { return !tabs->webSocket(); }));
    EXPECT_FALSE(tabs->pingTimer());
    EXPECT_EQ(Fnd::UserDefaults::standard().arrayForKey("rechargeOrderList").size(), 1u);
    EXPECT_FALSE(driver->viewOfClass("RechargeSuccessBannerView", false));

    // The server is still stopped, so this looks only at the new socket and timer right after the
    // call, before the loop can report a failed connection.
    tabs->connectWebSocket();
    EXPECT_TRUE(tabs->webSocket());
    EXPECT_TRUE(tabs->pingTimer());
}

TEST_F(RechargeSocketFixture, BannerShownTodayStopsTheConnectionExceptForExemptUids)
{
    auto& defaults = Fnd::UserDefaults::standard();
    // With an order waiting, the missing socket for uid 57 below cannot be put down to an empty
    // list. It comes from the banner's date, which the direct call for uid 56 stores.
    tabs->addRechargeOrder("1");
    logIn(56);
    tabs->showRechargeSuccessBannerView();
    ASSERT_TRUE(driver->viewOfClass("RechargeSuccessBannerView", false));
    auto today = defaults.stringForKey("rechargeSuccessBannerLastDate");
    ASSERT_TRUE(Fnd::isValidText(today));

    logIn(57);
    tabs->connectWebSocket();
    EXPECT_FALSE(tabs->webSocket());
    size_t banners = 1;
    for (int exempt : { 56, 3 }) {
        SCOPED_TRACE(exempt);
        // Each exempt uid gets an order numbered like itself, so its announcement matches the
        // list. The count starts at 1 for the banner shown directly and must reach 2 for uid 56
        // and 3 for uid 3, all on the same day.
        tabs->addRechargeOrder(std::to_string(exempt));
        logIn(exempt);
        tabs->connectWebSocket();
        EXPECT_TRUE(tabs->webSocket());
        ASSERT_TRUE(pumpUntil([&] { return server.subscribers() == std::vector<int> { exempt }; }));
        EXPECT_EQ(server.announceRecharge(exempt, std::to_string(exempt)), 1u);
        ++banners;
        ASSERT_TRUE(pumpUntil([&] { return driver->viewsOfClass("RechargeSuccessBannerView", false).size() == banners; }));
        tabs->unConnectWebSocket();
        // The next round expects its own uid as the sole subscriber, so the previous one has to be
        // gone from the server first.
        ASSERT_TRUE(server.waitForSubscribers(0, TestSupport::realWaitDuration()));
    }
}

TEST_F(RechargeSocketFixture, BannerAdRules)
{
    struct Case {
        const char* name;
        Fnd::Json ads;
        bool shows;
    };
    // The app id has to match, as text or as a number: 1 and "1" both pass, "2" does not. A
    // matching ad is still turned down when it opens a game of game_type 3, while game_type 1
    // shows.
    const Case cases[] = {
        { "no ad", Fnd::Json::array(), false },
        { "other app", Fnd::Json::array({ Fnd::Json::object({ { "appid", "2" } }) }), false },
        { "numeric app id", Fnd::Json::array({ Fnd::Json::object({ { "appid", 1 } }) }), true },
        { "h5 game", Fnd::Json::array({ Fnd::Json::object({ { "appid", "1" }, { "page_type", "gameinfo" }, { "param", Fnd::Json::object({ { "game_type", "3" } }) } }) }), false },
        { "other game", Fnd::Json::array({ Fnd::Json::object({ { "appid", "1" }, { "page_type", "gameinfo" }, { "param", Fnd::Json::object({ { "game_type", "1" } }) } }) }), true },
    };
    for (auto& test : cases) {
        // Clears what the case before left behind. A stored date could hold back the next banner,
        // and a banner still in the window would be found again and pass for a new one.
        Fnd::UserDefaults::standard().removeObjectForKey("rechargeSuccessBannerLastDate");
        for (auto& banner : driver->viewsOfClass("RechargeSuccessBannerView", false))
            banner->removeFromSuperview();
        AppDelegate::shared().rechargeAdList = test.ads;
        tabs->showRechargeSuccessBannerView();
        EXPECT_EQ(driver->viewOfClass("RechargeSuccessBannerView", false) != nullptr, test.shows) << test.name;
    }
}

// Nothing of the WebSocket in the clear or to a server the client does not trust.
TEST_F(RechargeSocketFixture, UntrustedServerCertificateIsRefused)
{
    auto delegate = std::make_shared<OutcomeDelegate>();
    auto socket = RechargeSocket::make(KBTabbarController::webSocketURL());
    socket->setCaFile(otherCaFile());
    socket->setDelegate(delegate);
    socket->open();
    ASSERT_TRUE(pumpUntil([&] { return !delegate->failure.empty(); }));
    EXPECT_FALSE(delegate->opened);
    EXPECT_TRUE(server.subscribers().empty());

    // The right CA but a host name the certificate does not cover is refused too.
    auto wrongHost = std::make_shared<OutcomeDelegate>();
    auto port = std::to_string(ports.tls);
    auto socket2 = RechargeSocket::make("wss://uncovered.example.org:" + port + "/ws/ping");
    // Maps the host name and port to loopback, so the connection reaches the sandbox without a
    // name lookup while the certificate is still checked against the name in the URL.
    socket2->setResolveOverrides({ "uncovered.example.org:" + port + ":127.0.0.1" });
    socket2->setDelegate(wrongHost);
    socket2->open();
    // Ends on either result, so a connection wrongly opened fails the next check at once instead
    // of using up the whole wait.
    ASSERT_TRUE(pumpUntil([&] { return !wrongHost->failure.empty() || wrongHost->opened; }));
    EXPECT_FALSE(wrongHost->opened);
    // The text shows that the refusal came during the handshake. A failed lookup or connection
    // would also leave the socket unopened, but would say nothing about the certificate.
    EXPECT_NE(wrongHost->failure.find("TLS handshake"), std::string::npos) << wrongHost->failure;
}

// A loopback port that nothing listens on: bound, read back and released.
int unusedLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, which asks the system to pick a free port at bind;
    // getsockname then reads which one it was, in network byte order. If either call fails the
    // result stays 0.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Whatever way the connection ended, nothing of it outlives the socket.
TEST_F(RechargeSocketFixture, NothingOfTheConnectionOutlivesTheSocket)
{
    std::string refusedUrl = "wss://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/ws/ping";
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        bool opens;
    };
    // The three ways a connection can end up here: no TCP connection, a refused handshake, and an
    // open socket. An empty caFile leaves the socket's own CA setting alone.
    const Case cases[] = {
        { "connection refused", refusedUrl, {}, false },
        { "certificate refused", KBTabbarController::webSocketURL(), otherCaFile(), false },
        { "opened", KBTabbarController::webSocketURL(), {}, true },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto delegate = std::make_shared<OutcomeDelegate>();
        auto socket = RechargeSocket::make(test.url);
        if (!test.caFile.empty())
            socket->setCaFile(test.caFile);
        socket->setDelegate(delegate);
        socket->open();
        ASSERT_TRUE(pumpUntil([&] { return delegate->opened || !delegate->failure.empty(); }));
        EXPECT_EQ(delegate->opened, test.opens) << delegate->failure;
        // Texts sent after the failure are queued on a connection that has ended.
        socket->send("late");
        // The handle does not keep the implementation alive. It must still be valid before the
        // reset, or the last check would also pass for something that was already gone; after the
        // reset it must have expired, even with the late text still queued.
        auto implementation = socket->implementation();
        ASSERT_FALSE(implementation.expired());
        socket.reset();
        EXPECT_TRUE(implementation.expired());
    }
}

}
