#include "screenparts/session/UserHelper.h"
#include "api/store/DBHelper.h"
#include "catalogue/GameNewServerVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "catalogue/SearchVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/balls/StableSuspendedBallView.h"
#include "screenparts/balls/SuspendedBallView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "discover/DiscoverVC.h"
#include "home/HomeVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/catalogue/ClassifyPageFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class DiscoverTab : public ClassifyPageTests::ClassifyPageFixture {
protected:
    // The local tables the started client has (the search screen reads its history).
    DiscoverTab()
    {
        DBHelper database;
        database.inittables();
        database.close();
    }

    std::shared_ptr<UI::NavigationBar> bar() const { return discover->navigationController()->navigationBar(); }
    std::string pillText() const { return discover->searchLab->text().utf8(); }
    size_t floatingEntryAsks() const { return fieldOf("game_icon_best", "api").size(); }
    bool toasted(const std::string& text) const
    {
        auto toasts = TestSupport::toastTexts(*window);
        return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
    }
    // Taps the pill; returns the search screen it pushed, then goes back to the tab.
    std::string searchTypeOpened()
    {
        auto before = driver->topViewController();
        EXPECT_TRUE(driver->tap(discover->searchBtn()));
        settle();
        auto search = std::dynamic_pointer_cast<SearchVC>(driver->topViewController());
        if (!search) {
            ADD_FAILURE() << "the pill pushed no search screen";
            return {};
        }
        EXPECT_FALSE(bar()->backgroundImage()) << "the bar's picture goes with the tab";
        std::string type = search->searchType().utf8();
        discover->navigationController()->popViewController(false);
        settle();
        EXPECT_EQ(driver->topViewController(), before);
        return type;
    }
};

// The three pages by a tap on their menu titles; the pill follows the page and opens the
// search screen with its type. The menu comes back to the bar after the search screen.
TEST_F(DiscoverTab, ThePillFollowsThePageAndOpensTheSearchWithItsType)
{
    openDiscover();
    EXPECT_EQ(discover->currentViewController(), discover->gameTypeClassifyVC);
    EXPECT_EQ(pillText(), "搜游戏");
    EXPECT_EQ(discover->searchType().utf8(), "game");
    EXPECT_EQ(searchTypeOpened(), "game");

    struct Step {
        int page;
        const char* pill;
        const char* type;
    };
    const Step steps[] = { { 2, "搜新服", "server" }, { 1, "搜游戏", "game" }, { 2, "搜新服", "server" }, { 0, "搜游戏", "game" } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        ASSERT_TRUE(driver->tap(discover->menuItems().at(step.page)));
        settle();
        std::shared_ptr<UI::ViewController> shown[] = { discover->gameTypeClassifyVC, discover->gameRankVC, discover->gameNewServerVC };
        EXPECT_EQ(discover->currentViewController(), shown[step.page]);
        EXPECT_TRUE(driver->isVisible(*shown[step.page]->view()));
        EXPECT_EQ(pillText(), step.pill);
        EXPECT_EQ(searchTypeOpened(), step.type);
    }
    // A page the container does not know leaves the pill as it is.
    discover->didEnterViewController(*discover, *discover->gameNewServerVC, Fnd::Json::object({ { "title", "NONE" } }));
    EXPECT_EQ(pillText(), "搜游戏");
    EXPECT_EQ(discover->searchType().utf8(), "game");
    EXPECT_EQ(discover->gameNewServerVC->gameNewServerDelegate.lock().get(), static_cast<GameNewServerVCDelegate*>(discover.get()));
    EXPECT_EQ(discover->gameNewServerVC->tableH, 0) << "embedded: the list stops above the tab bar";
    EXPECT_EQ(TempData::sharedview().btn_color.utf8(), "#288DFF");
    TestSupport::expectRealFlow(peer.server);
}

// The menu is the bar's title view: titles from the left edge, 70 wide, the selected one bold
// 20 in 0x222222 over a 20 × 5 underline, the others 16 in 0x565656; the pill and the
// separator on it.
TEST_F(DiscoverTab, TheMenuLiesOnTheNavigationBarWithItsTitlesPillAndUnderline)
{
    openDiscover();
    const double W = UI::Screen::main().width();
    auto menu = discover->menuView();
    EXPECT_EQ(discover->navigationItem()->titleView(), menu);
    EXPECT_EQ(menu->superview(), bar());
    EXPECT_EQ(menu->frame(), (Gfx::Rect { 0, 0, W, 44 }));
    EXPECT_EQ(discover->contentView()->frame(), (Gfx::Rect { 0, 0, W, UI::Screen::main().height() }));

    for (int selected : { 0, 1, 2 }) {
        SCOPED_TRACE(selected);
        discover->setSelectIndex(selected);
        settle();
        const auto& items = discover->menuItems();
        ASSERT_EQ(items.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i]->frame(), (Gfx::Rect { 70.0 * i, 0, 70, 44 }));
            bool chosen = i == selected;
            EXPECT_EQ(items[i]->font(), Gfx::Font::named("Helvetica-Bold", chosen ? 20 : 16));
            EXPECT_EQ(items[i]->textColor(), Gfx::Color::rgb(chosen ? 0x222222 : 0x565656));
        }
        auto underline = discover->progressView();
        EXPECT_FALSE(underline->isHidden());
        EXPECT_EQ(underline->frame(), (Gfx::Rect { 70.0 * selected + 25, 39, 20, 5 }));
        EXPECT_EQ(underline->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    }

    auto pill = discover->searchBtn();
    EXPECT_EQ(pill->superview(), menu);
    EXPECT_EQ(pill->frame(), (Gfx::Rect { W - 130, 9, 105, 26 }));
    EXPECT_EQ(pill->backgroundColor(), Gfx::Color::rgb(0xF3F3F3));
    EXPECT_EQ(discover->searchLab->frame(), (Gfx::Rect { 29, 0, 76, 26 }));
    EXPECT_TRUE(driver->isVisible(*pill));
    bool separator = false;
    for (const auto& view : menu->subviews())
        separator |= view->frame() == Gfx::Rect { 0, 43.5, W, 0.5 } && view->backgroundColor() == Gfx::Color::rgb(0xF3F3F3);
    EXPECT_TRUE(separator);
    TestSupport::expectRealFlow(peer.server);
}

// While the tab is on screen the bar shows "home_nav_img1" and the floating balls show; the
// fixed one only with personalShow above 0, and with "0" the tab leaves it as it is.
TEST_F(DiscoverTab, TheBarPictureAndTheFloatingBallsGoWithTheTab)
{
    AppDelegate::shared().personalShow = "1";
    auto stable = StableSuspendedBallView::createView();
    stable->setHidden(true);
    openDiscover();
    auto ball = SuspendedBallView::createView();
    ASSERT_TRUE(discover->navImg);
    EXPECT_EQ(bar()->backgroundImage(), discover->navImg);
    EXPECT_EQ(ball->superview(), discover->navigationController()->view());
    EXPECT_FALSE(ball->isHidden());
    EXPECT_FALSE(stable->isHidden());

    tabs->setSelectedIndex(0);
    settle();
    EXPECT_FALSE(bar()->backgroundImage());
    EXPECT_TRUE(ball->isHidden());
    EXPECT_TRUE(stable->isHidden());

    tabs->setSelectedIndex(1);
    settle();
    EXPECT_EQ(bar()->backgroundImage(), discover->navImg);
    EXPECT_FALSE(ball->isHidden());

    AppDelegate::shared().personalShow = "0";
    stable->setHidden(false);
    tabs->setSelectedIndex(0);
    settle();
    EXPECT_FALSE(stable->isHidden()) << "not hidden by this tab";
    stable->setHidden(true);
    tabs->setSelectedIndex(1);
    settle();
    EXPECT_TRUE(stable->isHidden()) << "not shown by this tab";
    TestSupport::expectRealFlow(peer.server);
}

// With the Home tab on the first tab: once the Discover tab is loaded, a login and a logout
// each ask once more for the floating entry than the Home tab alone does.
TEST_F(DiscoverTab, LoginAndLogoutEachAskOnceMoreForTheFloatingEntryWithTheTabLoaded)
{
    setCodes(R"(["1234","1","2","3","5"])");
    auto home = HomeVC::make();
    discover = DiscoverVC::make();
    navigation = BaseNavVC::make(home);
    tabs = ChannelFrameTests::FrameTabs::make();
    tabs->setViewControllers({ navigation, BaseNavVC::make(discover), BaseVC::make(), BaseVC::make(), BaseVC::make() });
    AppDelegate::shared().kbVC = tabs;
    UI::setRootViewController(*window, tabs);
    settle();
    ASSERT_FALSE(discover->isViewLoaded());

    auto asksOf = [&](auto&& step) {
        size_t before = floatingEntryAsks();
        step();
        settle();
        return floatingEntryAsks() - before;
    };
    auto login = [&] { logIn("demo001", "demo123"); };
    auto logout = [] { UserHelper::endSession(); };
    size_t homeLogin = asksOf(login);
    size_t homeLogout = asksOf(logout);
    EXPECT_EQ(homeLogin, 1u);
    EXPECT_EQ(homeLogout, 1u);

    tabs->setSelectedIndex(1);
    settle();
    ASSERT_TRUE(discover->isViewLoaded());
    EXPECT_EQ(asksOf(login), homeLogin + 1);
    EXPECT_EQ(asksOf(logout), homeLogout + 1);
    TestSupport::expectRealFlow(peer.server);
}

// A floating-entry reply that is not "ok" toasts its message; an "ok" one, a bare one and one
// still on its way show nothing, a failed one only the transport's toast. The tab stays as
// drawn throughout.
TEST_F(DiscoverTab, ARefusedFloatingEntryReplyToastsItsMessage)
{
    openDiscover();
    auto ball = SuspendedBallView::createView();
    auto& center = Fnd::NotificationCenter::defaultCenter();
    const auto drawnAsOpened = [&](const std::vector<std::string>& toasts) {
        EXPECT_EQ(TestSupport::toastTexts(*window), toasts);
        EXPECT_EQ(ball->superview(), discover->navigationController()->view());
        EXPECT_FALSE(ball->isHidden());
        EXPECT_EQ(bar()->backgroundImage(), discover->navImg);
        EXPECT_EQ(pillText(), "搜游戏");
        EXPECT_EQ(discover->currentViewController(), discover->gameTypeClassifyVC);
    };
    center.post("loginOut");
    ChannelFrameTests::ChannelFrameFixture::settle();
    EXPECT_EQ(floatingEntryAsks(), 1u);
    drawnAsOpened({});

    // Before the reply and after it.
    TestSupport::putReply(peer.server, "game_icon_best", TestSupport::ReplyKind::Held);
    center.post("login");
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    drawnAsOpened({});
    peer.server.releaseHeld();
    ChannelFrameTests::ChannelFrameFixture::settle();
    EXPECT_EQ(floatingEntryAsks(), 2u);
    drawnAsOpened({});

    peer.server.handlers().add("game_icon_best", [](Sandbox::HandlerContext&) { return Sandbox::Reply::json(R"({"state":"ok"})"); });
    center.post("loginOut");
    ChannelFrameTests::ChannelFrameFixture::settle();
    drawnAsOpened({});

    TestSupport::putReply(peer.server, "game_icon_best", TestSupport::ReplyKind::ServerError);
    center.post("login");
    ChannelFrameTests::ChannelFrameFixture::settle();
    drawnAsOpened({ "网络连接失败，请检查您的网络" });
    Fnd::RunLoop::main().advance(5);
    ChannelFrameTests::ChannelFrameFixture::settle();
    drawnAsOpened({});

    // Any state but "ok" is refused.
    peer.server.handlers().add("game_icon_best", [](Sandbox::HandlerContext&) { return Sandbox::Reply::envelope("fail", "活动已结束"); });
    center.post("loginOut");
    // The reply arrives; the clock stays, so the toast is still up.
    ChannelFrameTests::ChannelFrameFixture::settle();
    EXPECT_TRUE(toasted("活动已结束"));
    drawnAsOpened({ "活动已结束" });
    EXPECT_EQ(floatingEntryAsks(), 5u);
    TestSupport::expectRealFlow(peer.server);
}

}
