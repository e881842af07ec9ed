#pragma once

#include "platform/ui/TabBarControllerDelegate.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KBTabbarController;
class RechargeVC;

namespace UI {
class Window;
}

namespace RechargeTests {

// Answers with the rule the application delegate uses.
class TabRule : public UI::TabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller) override;
};

// The client's root tab bar on a key window on the virtual clock, against the sandbox on
// loopback (API, web host and the recharge WebSocket), with the consent given before.
class RechargeVCFixture : public testing::Test {
protected:
    RechargeVCFixture();
    ~RechargeVCFixture() override;

    // Logs a demo user in through the real login; the user stays current.
    void logIn(const std::string& name = "demo002", const std::string& password = "demo456");
    // Taps the recharge tab; returns the page it presented (null when none).
    std::shared_ptr<RechargeVC> openFromTab();
    // Logs demo002 in and opens the page from the tab.
    std::shared_ptr<RechargeVC> openLoggedIn();
    void tapTab(std::size_t index);
    void sql(const std::string& statement);
    // Transfers end in real time; the clock does not move.
    void settle();
    // Turns the loop (real time, clock unmoved) until the condition holds; 5 s at most.
    bool pumpUntil(const std::function<bool()>& condition);

    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::size_t count(const std::string& action) const { return requests(action).size(); }
    std::vector<std::string> toasts() const;
    bool loginShown() const;

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<TabRule> rule { std::make_shared<TabRule>() };
    std::shared_ptr<KBTabbarController> tabs;
};

}
