#pragma once

#include "core/screens/BaseNavVC.h"
#include "core/screens/BaseVC.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/RootTabBar.h"
#include "core/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ChannelPagesTests {

// The root tab bar as screens see it, without the shell: five tabs, the first a navigation stack.
class ChannelPagesTabs : public RootTabBar {
public:
    UI_OBJECT(ChannelPagesTabs, RootTabBar)

    void setRedDotLabel(int) override { }
    void connectWebSocket() override { }
    void unConnectWebSocket() override { }
    void addRechargeOrder(const std::string&) override { }
};

// A client on the virtual clock against the sandbox on loopback, with a screen as the root of the
// Home tab's navigation stack.
class ChannelPagesFixture : public testing::Test {
protected:
    ChannelPagesFixture()
    {
        TempData::setAppBaseURL(peer.apiURL());
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    ~ChannelPagesFixture() override { peer.server.stop(); }

    // Five tabs with `screen` at the root of the first; settled.
    void show(const std::shared_ptr<UI::ViewController>& screen)
    {
        navigation = BaseNavVC::make(screen);
        tabs = ChannelPagesTabs::make();
        std::vector<std::shared_ptr<UI::ViewController>> screens { navigation };
        for (int i = 0; i < 4; ++i)
            screens.push_back(BaseVC::make());
        tabs->setViewControllers(screens);
        AppDelegate::shared().kbVC = tabs;
        UI::setRootViewController(*window, tabs);
        settle();
    }
    void settle() { EXPECT_TRUE(driver->runUntilIdle()); }

    // The value of `key` in each request of `action` the sandbox received, in order.
    std::vector<std::string> fieldOf(const std::string& action, const std::string& key) const
    {
        std::vector<std::string> values;
        for (const auto& request : peer.server.requests()) {
            if (request.decoded && request.decoded->action == action)
                values.push_back(request.decoded->value(key));
        }
        return values;
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<ChannelPagesTabs> tabs;
};

}
