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

namespace UI {
class TabBarController;
class Window;
}

namespace PaymentTests {

// A key window whose root is a tab bar holding one BaseNavVC (a plain screen at its root),
// against the sandbox on loopback; the pay pages open the sandbox's cashier pages.
class PaymentFixture : public testing::Test {
protected:
    PaymentFixture();
    ~PaymentFixture() override;

    void logIn(const std::string& name = "demo002", const std::string& password = "demo456");
    // A web-pay order ("h5") of the logged-in user: the reply's data ("pay_url", "orderid").
    Fnd::Json order(int paytype, const std::string& amount, const std::string& currency);
    // Transfers end in real time; the clock does not move (toasts stay).
    void settle();
    std::vector<Sandbox::RecordedRequest> pageRequests(const std::string& path) const;
    std::vector<std::string> toasts() const;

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
