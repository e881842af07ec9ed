#pragma once

#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ChannelFrameTests {

// The root tab bar as screens see it, without the shell: five tabs, the first a navigation
// stack.
class FrameTabs : public RootTabBar {
public:
    UI_OBJECT(FrameTabs, RootTabBar)

    void setRedDotLabel(int) override { }
    void connectWebSocket() override { }
    void unConnectWebSocket() override { }
    void addRechargeOrder(const std::string&) override { }
};

// A client on the virtual clock against the sandbox on loopback, with a channel page as the
// root of the first tab's navigation stack. Every test ends checking that the flow reached no
// unimplemented action and no stand-in.
class ChannelFrameFixture : public testing::Test {
protected:
    ChannelFrameFixture() { startClient(); }
    // Points the client at the sandbox and makes its key window and driver (again after a
    // restart of the Environment).
    void startClient()
    {
        peer.trust();
        TempData::setAppBaseURL(peer.apiURL());
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        AppDelegate::shared().window = window;
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    ~ChannelFrameFixture() override
    {
        TestSupport::expectRealFlow(peer.server);
        peer.server.releaseHeld();
        peer.server.stop();
    }

    // Five tabs, the screen on the first; loaded and settled.
    void show(const std::shared_ptr<UI::ViewController>& screen)
    {
        navigation = BaseNavVC::make(screen);
        tabs = FrameTabs::make();
        std::vector<std::shared_ptr<UI::ViewController>> screens { navigation };
        for (int i = 0; i < 4; ++i)
            screens.push_back(BaseVC::make());
        tabs->setViewControllers(screens);
        AppDelegate::shared().kbVC = tabs;
        UI::setRootViewController(*window, tabs);
        settle();
    }
    // Transfers end and the main queue empties; the clock does not move.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            Fnd::RunLoop::main().runUntilOnlyTransitions();
            while (Fnd::RunLoop::main().runOnce()) { }
        }
    }
    // A channel page before its first page comes, after a failed one (the test makes the first
    // request fail; showing the page sends it, and the page stays on page 1) and after a refused
    // one (`askAgain` sends it again and settles): `frameOnly` checks each. The sandbox answers
    // as usual afterwards.
    template<typename Page>
    void expectFrameOnlyUntilAGoodFirstPage(const std::shared_ptr<Page>& page, const std::function<void()>& frameOnly,
        const std::function<void()>& askAgain)
    {
        {
            SCOPED_TRACE("before the reply");
            frameOnly();
        }
        show(page);
        {
            SCOPED_TRACE("after a failed first page");
            frameOnly();
            EXPECT_EQ(page->page, 1);
        }
        peer.server.handlers().add("game_index_page", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("服务器繁忙"); });
        askAgain();
        {
            SCOPED_TRACE("after a refused first page");
            frameOnly();
        }
        peer.server.handlers().replaceWith(Sandbox::registerChannelIndexActions);
    }
    void sql(const std::string& statement, const std::vector<Sandbox::Database::Value>& values = {})
    {
        peer.server.withDatabase([&](Sandbox::Database& database) { database.run(statement, values); });
    }

    // The "page" and "order" fields of the "game_index_page" requests of a game type, in order.
    std::vector<std::string> pagesAsked(const std::string& gameType) const
    {
        std::vector<std::string> pages;
        for (const auto& request : peer.server.requests()) {
            if (request.decoded && request.decoded->action == "game_index_page" && request.decoded->value("game_type") == gameType)
                pages.push_back(request.decoded->value("page") + ":" + request.decoded->value("order"));
        }
        return pages;
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<FrameTabs> tabs;
};

}
