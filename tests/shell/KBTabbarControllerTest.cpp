/*
 * Runs the root tab bar controller in a window against a sandbox server and checks the tab order,
 * the selection rule, the first-start consent, the network notice and the stored order list. Taps
 * go through the tab bar's items, so the delegate is asked and can refuse a selection. The fixture
 * builds a new controller for each test and lets the loop settle, so a test starts at tab 0,
 * logged out and, as no consent is stored, with the consent pop-up open.
 */
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "shell/KBTabbarController.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "home/HomeVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/Window.h"
#include "recharge/RechargeVC.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "usercenter/PersonalInfoGuidePopView.h"

#include <gtest/gtest.h>

namespace {

// Answers with the rule the application delegate uses.
class TabbarRuleDelegate : public UI::TabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller) override
    {
        return KBTabbarController::shouldSelectViewController(tabs, controller);
    }
};

class KBTabbarFixture : public testing::Test {
protected:
    // The base URL comes before the controller, whose screens make requests, and the delegate
    // before the first tap. The check is an EXPECT because gtest's ASSERT returns from the
    // function, which a constructor does not allow.
    KBTabbarFixture()
    {
        TempData::setAppBaseURL(peer.apiURL());
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        tabs = KBTabbarController::make();
        tabs->setDelegate(rule);
        UI::setRootViewController(*window, tabs);
        EXPECT_TRUE(driver->runUntilIdle());
    }

    // Taps the bar's item instead of setting the selected index, so that the delegate's rule
    // decides. The loop settles before this returns, so a screen the tap presents can be checked
    // at once.
    void tapTab(size_t index)
    {
        auto& bar = tabs->tabBar();
        bar->tapItem(bar->items().at(index));
        EXPECT_TRUE(driver->runUntilIdle());
    }

    TestSupport::TestEnvironment environment;
    // Requests made by the screens (the home tab restores the session) go to the sandbox.
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    // Declared before the tabs and so destroyed after them: the controller does not outlive its
    // delegate.
    std::shared_ptr<TabbarRuleDelegate> rule { std::make_shared<TabbarRuleDelegate>() };
    std::shared_ptr<KBTabbarController> tabs;
};

TEST_F(KBTabbarFixture, FiveTabsInOrderWithTitlesAndImages)
{
    struct Expected {
        const char* root;
        const char* title;
    };
    const Expected expected[] = {
        { "HomeVC", "首页" }, { "DiscoverVC", "发现" }, { "ShortVideoVC", "视频" }, { "BaseVC", "储值" }, { "UserCenterVC", "我的" },
    };
    auto& controllers = tabs->viewControllers();
    ASSERT_EQ(controllers.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        auto navigation = std::dynamic_pointer_cast<BaseNavVC>(controllers[i]);
        ASSERT_TRUE(navigation) << i;
        EXPECT_STREQ(navigation->viewControllers().front()->className(), expected[i].root) << i;
        EXPECT_EQ(navigation->tabBarItem()->title().utf8(), expected[i].title) << i;
        EXPECT_TRUE(navigation->tabBarItem()->image()) << i;
        auto selected = navigation->tabBarItem()->titleTextAttributes(true);
        ASSERT_TRUE(selected.color);
        EXPECT_EQ(*selected.color, Gfx::Color::rgb(0x007AFF));
    }
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(KBTabbarController::kbVC(), tabs);
}

TEST_F(KBTabbarFixture, FirstStartShowsConsentAndAgreementIsStored)
{
    auto popUp = driver->first<PersonalInfoGuidePopView>();
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(tabs->popWindowList().isMissing()); // no server pop-up requested this run
    EXPECT_EQ(AppDelegate::shared().popWindowCount, 1);
    ASSERT_TRUE(driver->tap(popUp->agreeButton()));
    EXPECT_TRUE(driver->runUntilIdle());
    // A "1" under this key means the consent was given. Fixtures that want no pop-up store the
    // same value before they make the tab bar.
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("PersonalInfoGuidePopView").utf8(), "1");
    EXPECT_FALSE(driver->first<PersonalInfoGuidePopView>());
    EXPECT_EQ(AppDelegate::shared().popWindowCount, 0);
}

TEST_F(KBTabbarFixture, RechargeTabPresentsLoginWhileLoggedOutAndRechargeWhileLoggedIn)
{
    // Starts from tab 1, so that an index left alone can be told from one that fell back to 0. The
    // recharge tab is not selected in either half of the test: a screen is presented over the
    // current tab instead.
    tapTab(1);
    ASSERT_EQ(tabs->selectedIndex(), 1u);
    tapTab(KBTabbarController::rechargeIndex);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    auto presented = tabs->presentedViewController();
    ASSERT_TRUE(presented);
    EXPECT_FALSE(driver->viewOfClass("RechargeVC"));
    // The login screen must be gone before the second tap, or presentedViewController could still
    // return it and the second half would look at the wrong screen.
    presented->dismissViewController(false);
    EXPECT_TRUE(driver->runUntilIdle());

    TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 7 } })));
    tapTab(KBTabbarController::rechargeIndex);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    auto navigation = std::dynamic_pointer_cast<BaseNavVC>(tabs->presentedViewController());
    ASSERT_TRUE(navigation);
    auto recharge = std::dynamic_pointer_cast<RechargeVC>(navigation->viewControllers().front());
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->backFlag.utf8(), "1");
}

TEST_F(KBTabbarFixture, HomeReTapPostsHomeTabbarClickOnce)
{
    int posts = 0;
    // The observer refers to the local counter, so it has to be removed before the function
    // returns. Going from tab 1 to tab 0 is a change of tab and posts nothing; tapping 0 while
    // already on it posts once.
    auto token = Fnd::NotificationCenter::defaultCenter().addObserver("homeTabbarClick", nullptr, [&](const Fnd::Notification&) { ++posts; });
    tapTab(1);
    tapTab(0);
    EXPECT_EQ(posts, 0);
    tapTab(0);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    Fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(KBTabbarFixture, VideoTabTurnsTheBarBlackAndOthersWhite)
{
    tapTab(2);
    EXPECT_EQ(tabs->tabBar()->barStyle(), UI::BarStyle::Black);
    EXPECT_EQ(tabs->tabBar()->barTintColor(), Gfx::Color::black());
    tapTab(1);
    EXPECT_EQ(tabs->tabBar()->barStyle(), UI::BarStyle::Default);
    EXPECT_EQ(tabs->tabBar()->barTintColor(), Gfx::Color::whiteColor());
}

TEST_F(KBTabbarFixture, RedDotAndNoNetworkView)
{
    tabs->setRedDotLabel(3);
    EXPECT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(tabs->redDot()->isHidden());
    tabs->setRedDotLabel(0);
    EXPECT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(tabs->redDot()->isHidden());

    auto& center = Fnd::NotificationCenter::defaultCenter();
    // A "1" before any "0" makes no view, "0" makes and shows it, and the next "1" hides it
    // without letting it go. The loop is not run in between, so the observer has to act within
    // post.
    center.post("netWorkTipNotification", nullptr, Fnd::Json::object({ { "networkTipState", "1" } }));
    EXPECT_FALSE(tabs->noNetworkView());
    center.post("netWorkTipNotification", nullptr, Fnd::Json::object({ { "networkTipState", "0" } }));
    ASSERT_TRUE(tabs->noNetworkView());
    EXPECT_FALSE(tabs->noNetworkView()->isHidden());
    center.post("netWorkTipNotification", nullptr, Fnd::Json::object({ { "networkTipState", "1" } }));
    EXPECT_TRUE(tabs->noNetworkView()->isHidden());
}

TEST_F(KBTabbarFixture, RechargeOrderListKeepsFiftyDistinctNumbersOldestDropped)
{
    tabs->addRechargeOrder("A");
    tabs->addRechargeOrder("B");
    tabs->addRechargeOrder("A"); // already listed: unchanged
    auto list = Fnd::UserDefaults::standard().arrayForKey("rechargeOrderList");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text(), "A");
    // Two entries and 49 more make 51, one over the limit, so A is dropped, B moves to index 0 and
    // n48 ends at 49. Had adding A again moved it to the end, B would have been dropped instead.
    for (int i = 0; i < 49; ++i)
        tabs->addRechargeOrder("n" + std::to_string(i));
    list = Fnd::UserDefaults::standard().arrayForKey("rechargeOrderList");
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list[0].text(), "B");
    EXPECT_EQ(list[49].text(), "n48");
}

}
