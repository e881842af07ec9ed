#pragma once

#include "kernel/startup/RootTabBar.h"
#include "platform/foundation/Json.h"
#include "recharge/RechargeChoseAmountView.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseNavVC;
class BaseVC;

namespace UI {
class Window;
}

namespace AmountSheetTests {

// A root tab bar that keeps the recharge orders it is given.
class RecordingTabBar : public RootTabBar {
public:
    UI_OBJECT(RecordingTabBar, RootTabBar)

    void setRedDotLabel(int) override { }
    void connectWebSocket() override { }
    void unConnectWebSocket() override { }
    void addRechargeOrder(const std::string& orderNumber) override;

    std::vector<std::string> orders;
    // The Alipay client's pay calls made when each order was recorded.
    std::vector<int> alipayCallsAtRecord;
};

// What the sheet tells its opener.
class RecordingOpener : public RechargeChoseAmountViewDelegate {
public:
    void closePayTypeView() override { ++closes; }
    void toPaydoVC(const Fnd::Str& payURL) override { cashierAddresses.push_back(payURL.utf8()); }
    void payCallback(const Fnd::Str& code) override { results.push_back(code.utf8()); }

    int closes { 0 };
    std::vector<std::string> cashierAddresses;
    std::vector<std::string> results;
};

// A key window whose root is a recording tab bar presenting one BaseNavVC, against the sandbox
// on loopback; sheets open over the navigation controller's view as the recharge page opens them.
class AmountSheetFixture : public testing::Test {
protected:
    AmountSheetFixture();
    ~AmountSheetFixture() override;

    // Made, configured, bound to the channel and shown, in the recharge page's order.
    std::shared_ptr<RechargeChoseAmountView> openSheet(std::int32_t channel,
        const std::function<void(RechargeChoseAmountView&)>& configure = {}, const Fnd::Json& defaultIndex = Fnd::Json("1"));
    void logIn(const std::string& name = "demo002", const std::string& password = "demo456");
    // Transfers end in real time; the clock does not move (toasts stay).
    void settle();
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    // The amount texts of the eight buttons.
    static std::vector<std::string> amountTexts(const RechargeChoseAmountView& sheet);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseVC> home;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<RecordingTabBar> tabs;
    std::shared_ptr<RecordingOpener> opener { std::make_shared<RecordingOpener>() };
};

}
