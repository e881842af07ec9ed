#pragma once

#include "kernel/startup/RootTabBar.h"
#include "platform/foundation/Json.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class HomeVC;

namespace HomeTests {

// The root tab bar as the home tab reaches it: five tabs, the red dot's last count.
class TestTabBar : public RootTabBar {
public:
    UI_OBJECT(TestTabBar, RootTabBar)

    void setRedDotLabel(int count) override { redDot = count; }
    void connectWebSocket() override { }
    void unConnectWebSocket() override { }
    void addRechargeOrder(const std::string&) override { }

    int redDot { -1 };
};

// A client on the virtual clock against the sandbox on loopback: a key window whose root is
// a five-tab bar with HomeVC in a navigation controller on its first tab.
class HomeFixture : public testing::Test {
protected:
    HomeFixture();
    ~HomeFixture() override;

    // Sets the "init" reply's data (a JSON object); the extra pages come from home_pages.
    void setInitData(const std::string& json);
    // Logs a demo user in through the real login and leaves its row remembered; nobody is
    // current after.
    void rememberDemoUser(const std::string& name = "demo001", const std::string& password = "demo123");
    // Builds the tab bar (HomeVC loads and appears) and lets every transfer end.
    void startHome();
    // As startHome, without running the loop.
    void showHome();
    // Transfers end in real time; the clock does not move.
    void settle();

    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    // The actions in the order the sandbox received them; requests sent in one turn travel over
    // separate connections and may arrive in any order.
    std::vector<std::string> actionsInOrder() const;
    // The actions in the order the client built them, from the request lines of a debug log.
    static std::vector<std::string> actionsSent(const TestSupport::LogCapture& log);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<TestTabBar> tabs;
    std::shared_ptr<HomeVC> home;
};

}
