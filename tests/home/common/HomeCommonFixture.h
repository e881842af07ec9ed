#pragma once

#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "home/HomeCommonVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace HomeCommonTests {

// The root tab bar as screens see it, without the shell: five tabs, the first a navigation
// stack. Records the red-dot count it was given.
class HomeCommonTabs : public RootTabBar {
public:
    UI_OBJECT(HomeCommonTabs, RootTabBar)

    void setRedDotLabel(int count) override { redDot = count; }
    void connectWebSocket() override { }
    void unConnectWebSocket() override { }
    void addRechargeOrder(const std::string&) override { }

    int redDot { 0 };
};

// A client on the virtual clock against the sandbox on loopback, with the common channel page
// as the root of the Home tab's navigation stack (as HomeVC's menu would show it).
class HomeCommonFixture : public testing::Test {
protected:
    HomeCommonFixture()
    {
        TempData::setAppBaseURL(peer.apiURL());
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    ~HomeCommonFixture() override { peer.server.stop(); }

    // Five tabs, the page on the first; returns the page, loaded and (unless told not to) settled.
    std::shared_ptr<HomeCommonVC> showPage(int eid, int sliderId, bool settled = true)
    {
        page = HomeCommonVC::make();
        page->setEid(eid, sliderId);
        navigation = BaseNavVC::make(page);
        tabs = HomeCommonTabs::make();
        std::vector<std::shared_ptr<UI::ViewController>> screens { navigation };
        for (int i = 0; i < 4; ++i)
            screens.push_back(BaseVC::make());
        tabs->setViewControllers(screens);
        AppDelegate::shared().kbVC = tabs;
        UI::setRootViewController(*window, tabs);
        if (settled)
            settle();
        return page;
    }
    void settle() { EXPECT_TRUE(driver->runUntilIdle()); }
    // Until no transfer is left, without moving the clock (a toast stays up).
    static void finishTransfers() { Fnd::RunLoop::main().runUntilOnlyTransitions(); }

    // Lists `count` games of the catalogue under extend id `eid`, in gameid order.
    void listGames(int eid, int count)
    {
        peer.server.withDatabase([&](Sandbox::Database& database) {
            database.query("DELETE FROM channel_games WHERE eid = ?", { static_cast<std::int64_t>(eid) });
            database.query("INSERT INTO channel_games (eid, gameid, sort) SELECT ?, gameid, gameid FROM games "
                           "ORDER BY gameid LIMIT ?",
                { static_cast<std::int64_t>(eid), static_cast<std::int64_t>(count) });
        });
    }

    // The "page" fields of the "top_menu_content" requests, in order.
    std::vector<std::string> pagesAsked() const
    {
        std::vector<std::string> pages;
        for (const auto& request : peer.server.requests()) {
            if (request.decoded && request.decoded->action == "top_menu_content")
                pages.push_back(request.decoded->value("page"));
        }
        return pages;
    }

    bool footerShown() const { return page->gameTable->tableFooterView() == page->genreView && page->genreView; }
    bool loadMoreShown() const { return !page->gameTable->refreshFooter()->isHidden(); }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<HomeCommonVC> page;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<HomeCommonTabs> tabs;
};

}
