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
class Window;
}

namespace PlayerTests {

// A key window whose root is a tab bar holding one BaseNavVC (a plain screen at its root),
// against the sandbox on loopback; the H5 player opens the sandbox's H5 game pages.
class PlayerFixture : public testing::Test {
protected:
    PlayerFixture();
    ~PlayerFixture() override;

    // The game's page as the client opens it, with a session appended.
    std::string gamePage(int gameid = 301) const;
    std::string foreignAd() const;
    // Pushes (or presents, with backFlag "1") a player on the page and waits until the page
    // and its frames have loaded.
    std::shared_ptr<H5PlayyingVC> openPushed(const std::string& url);
    std::shared_ptr<H5PlayyingVC> openPresented(const std::string& url);
    void settle();
    // The scripts the page was asked to evaluate.
    static std::vector<std::string> scripts(const H5PlayyingVC& player);
    static std::string backtogame(const std::string& status, const std::string& msg, const std::string& type);
    // Posts "PayResult" as the application does for a return through the client's scheme.
    static void postPayResult(const std::string& address);
    std::vector<Sandbox::RecordedRequest> pageRequests(const std::string& host, const std::string& path) const;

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
