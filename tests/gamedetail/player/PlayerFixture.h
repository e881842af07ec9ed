#pragma once

#include "platform/foundation/Json.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class BaseNavVC;
class BaseVC;
class H5PlayyingVC;

namespace UI {
class TabBarController;
class WebView;
class Window;
}

namespace PlayerTests {

// A key window whose root is a tab bar holding one BaseNavVC (a plain screen at its root),
// against the sandbox on loopback, with demo001 logged in; the H5 player shows the sandbox's H5
// game pages in the web engine.
class PlayerFixture : public testing::Test {
protected:
    PlayerFixture();
    ~PlayerFixture() override;

    // The game's page as the client opens it, with the session appended.
    std::string gamePage(int gameid = 301) const;
    std::string foreignAd() const;
    // Pushes (or presents, with backFlag "1") a player on the page and waits until the game's
    // page has loaded; its backtogame then records what it receives (gameResults).
    std::shared_ptr<H5PlayyingVC> openPushed(const std::string& url);
    std::shared_ptr<H5PlayyingVC> openPresented(const std::string& url);
    // Waits until the player's game page has loaded and records what its backtogame receives.
    void waitForGame(const H5PlayyingVC& player);
    void settle();
    // Waits until the page of `webView` has loaded and its title is `title`.
    bool waitForTitle(UI::WebView& webView, const std::string& title);
    // The texts the game's backtogame received, in order (after every script the client sent
    // before this call).
    std::vector<std::string> gameResults(const H5PlayyingVC& player);
    // What the game receives: {"msg","status","type"} as compact JSON.
    static std::string backtogame(const std::string& status, const std::string& msg, const std::string& type);
    // Posts "PayResult" as the application does for a return through the client's scheme.
    static void postPayResult(const std::string& address);
    std::vector<Sandbox::RecordedRequest> pageRequests(const std::string& host, const std::string& path) const;
    // The logged-in user's H5 orders as "<out_trade_no> <paid>", oldest first.
    std::vector<std::string> ordersOfUser();

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseVC> home;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<UI::TabBarController> tabs;
};

}
