/*
 * Exercises containers of screens against a simulated window: when views are made, how the
 * responder chain runs, and how a tab bar controller selects, pops, hides its bar and updates its
 * items. gtest builds a new fixture object for each test, so no window, log or delegate is carried
 * from one test to the next. Screens from the fixture write their life-cycle calls into one shared
 * log, and taking the log empties it, so an expectation covers only what happened since the last
 * taking. Taps go through the driver, while other changes are made directly on the controllers.
 */
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarItem.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;
using ControllerTests::RecordingController;
using Strings = std::vector<std::string>;

class ControllerTest : public ::testing::Test, public ControllerFixture { };

// Calling view() inside viewDidLoad requires the view to count as made by then; otherwise the call
// would start the loading again. The saved frame shows the size at that moment, before a later
// layout could correct it.
class ControllerFrameCheck : public UI::ViewController {
public:
    void viewDidLoad() override { frameAtLoad = view()->frame(); ++loads; }
    Gfx::Rect frameAtLoad;
    int loads { 0 };
};

TEST_F(ControllerTest, ViewIsMadeOnFirstAccessWithTheWindowBounds)
{
    auto controller = UI::ViewController::makeController<ControllerFrameCheck>();
    EXPECT_FALSE(controller->isViewLoaded());
    auto view = controller->view();
    EXPECT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(controller->frameAtLoad, Gfx::Rect(0, 0, 375, 812));
    // A second access must return the existing view, so loads stays at 1.
    controller->view();
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(view->nextResponder(), controller);
}

TEST_F(ControllerTest, ResponderChainGoesParentThenPresenterThenSuperview)
{
    auto navigation = UI::NavigationController::make(screen("A"));
    setRoot(navigation);
    auto child = navigation->topViewController();
    EXPECT_EQ(child->nextResponder(), navigation);
    EXPECT_EQ(navigation->nextResponder(), window) << "the root's view lies in the window";

    auto modal = screen("Modal");
    child->presentViewController(modal, false);
    // The child asked for the presentation, yet the chain goes on at the navigation controller
    // that contains it, not at the child.
    EXPECT_EQ(modal->nextResponder(), navigation);

    auto loose = screen("Loose");
    auto holder = UI::View::make();
    // This controller has neither parent nor presenter, so its chain falls back to the superview
    // of its view. The unloaded one below has no view either, and its chain ends in null.
    holder->addSubview(loose->view());
    EXPECT_EQ(loose->nextResponder(), holder);
    EXPECT_EQ(screen("Unloaded")->nextResponder(), nullptr);
}

// The client's two ways of finding the screen on display, written against the kit:
// the next responder of the window's first subview, and the descent from the root.
std::shared_ptr<UI::ViewController> currentControllerByResponder(UI::Window& window)
{
    if (!window.subviews().empty()) {
        // The cast gives null when the next responder is not a controller, and the lookup then
        // falls through to the root. The check for emptiness must come first, because front() on
        // an empty vector is undefined.
        if (auto controller = std::dynamic_pointer_cast<UI::ViewController>(window.subviews().front()->nextResponder()))
            return controller;
    }
    return UI::rootViewController(window);
}

TEST_F(ControllerTest, CurrentControllerLookUps)
{
    auto tabs = UI::TabBarController::make();
    auto home = UI::NavigationController::make(screen("Home"));
    auto mine = UI::NavigationController::make(screen("Mine"));
    tabs->setViewControllers({ home, mine });
    setRoot(tabs);
    EXPECT_EQ(currentControllerByResponder(*window), tabs);
    EXPECT_EQ(driver->topViewController(), home->topViewController());

    auto detail = screen("Detail");
    home->pushViewController(detail, false);
    auto modal = UI::NavigationController::make(screen("Login"));
    detail->presentViewController(modal, false);
    EXPECT_EQ(currentControllerByResponder(*window), tabs) << "presented views lie after the first subview";
    EXPECT_EQ(driver->topViewController(), modal->topViewController());
    // This gives the presented navigation controller itself, while the driver's lookup above
    // descends further, to the screen inside it.
    EXPECT_EQ(home->visibleViewController(), modal);

    auto empty = UI::Window::make();
    EXPECT_EQ(currentControllerByResponder(*empty), nullptr);
}

// Refuses one tab by position and records what it was asked and told. The recorded pointers own
// nothing; they stay valid because the fixture holds the controllers.
class ControllerTabDelegate : public UI::TabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller) override
    {
        asked.push_back(&controller);
        // Compares identity, not titles: with refused at 2, only the third controller gets false.
        // The index is unchecked, so it must lie within the current tabs.
        return &controller != tabs.viewControllers()[refused].get();
    }
    void tabBarControllerDidSelect(UI::TabBarController&, UI::ViewController& controller) override { selected.push_back(&controller); }
    size_t refused { 2 };
    std::vector<UI::ViewController*> asked;
    std::vector<UI::ViewController*> selected;
};

class ControllerTappingTabs : public UI::TabBarController {
public:
    // The override does not call the base class, and the tests still see the selection change, so
    // selecting does not depend on this hook.
    void tabBarDidSelectItem(UI::TabBar&, UI::TabBarItem& item) override { taps.push_back(item.title().utf8()); }
    std::vector<std::string> taps;
};

struct ControllerTabFixture : ControllerFixture {
    ControllerTabFixture()
    {
        tabs = UI::ViewController::makeController<ControllerTappingTabs>();
        for (const char* name : { "首页", "发现", "储值", "我的" }) {
            auto navigation = UI::NavigationController::make(screen(name));
            navigation->setTitle(name);
            navigations.push_back(navigation);
        }
        tabs->setViewControllers({ navigations.begin(), navigations.end() });
        // The delegate is declared last but has a default initializer, so it already exists when
        // the constructor body runs.
        tabs->setDelegate(delegate);
        setRoot(tabs);
        // Drops the entries made by showing the first tab, so that a test's first takeLog() starts
        // from its own actions.
        takeLog();
    }
    std::shared_ptr<UI::View> tabButton(size_t index) { return tabs->tabBar()->itemButtons().at(index); }

    std::shared_ptr<ControllerTappingTabs> tabs;
    std::vector<std::shared_ptr<UI::ViewController>> navigations;
    std::shared_ptr<ControllerTabDelegate> delegate { std::make_shared<ControllerTabDelegate>() };
};

class TabBarTest : public ::testing::Test, public ControllerTabFixture { };

TEST_F(TabBarTest, BarSitsAtTheBottomOverTheSelectedScreen)
{
    auto& bar = tabs->tabBar();
    // The bar is 49 + 34 = 83 high and starts at 812 - 83 = 729, so it reaches the bottom edge.
    EXPECT_EQ(bar->frame(), Gfx::Rect(0, 812 - 49 - 34, 375, 49 + 34));
    EXPECT_EQ(tabs->view()->subviews().back(), bar);
    EXPECT_EQ(navigations[0]->view()->frame(), window->bounds());
    // viewIfLoaded() is used because view() would itself load the screen and defeat the check.
    EXPECT_EQ(navigations[1]->viewIfLoaded(), nullptr);
    ASSERT_EQ(bar->itemButtons().size(), 4u);
    // Four buttons share the width at 93.75 each; 375.0 keeps the fraction that integer division
    // would cut to 93. They are 49 high, leaving the lower 34 of the bar free.
    EXPECT_EQ(bar->itemButtons()[1]->frame(), Gfx::Rect(375.0 / 4, 0, 375.0 / 4, 49));
    EXPECT_NE(driver->viewWithText("我的"), nullptr) << "item titles come from the navigation controllers";

    // A view put on the bar stays above the item buttons, even when the items change.
    auto dot = UI::Label::make({ 340, 4, 8, 8 });
    bar->addSubview(dot);
    tabs->setViewControllers({ navigations.begin(), navigations.end() });
    EXPECT_EQ(bar->subviews().back(), dot);
}

TEST_F(TabBarTest, TapsAskTheDelegateAndAlwaysReachTheItemHook)
{
    ASSERT_TRUE(driver->tap(tabButton(1)));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(takeLog(), (Strings { "首页.willDisappear", "发现.viewDidLoad", "发现.willAppear", "首页.didDisappear", "发现.didAppear" }));

    ASSERT_TRUE(driver->tap(tabButton(2)));
    EXPECT_EQ(tabs->selectedIndex(), 1u) << "refused by the delegate";
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(tabs->tabBar()->selectedItem(), navigations[1]->tabBarItem());

    // The hook saw both taps, the refused one included, while the delegate was told of only one
    // selection.
    EXPECT_EQ(tabs->taps, (Strings { "发现", "储值" }));
    EXPECT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(delegate->selected, (std::vector<UI::ViewController*> { navigations[1].get() }));

    // Without a delegate every tab may be selected.
    tabs->setDelegate({});
    ASSERT_TRUE(driver->tap(tabButton(2)));
    EXPECT_EQ(tabs->selectedIndex(), 2u);
}

TEST_F(TabBarTest, TappingTheSelectedStackPopsItToItsRoot)
{
    auto home = std::static_pointer_cast<UI::NavigationController>(navigations[0]);
    home->pushViewController(screen("Detail"), false);
    ASSERT_TRUE(driver->tap(tabButton(0)));
    // Lets the pop finish before the stack is counted.
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(home->viewControllers().size(), 1u);
}

TEST_F(TabBarTest, BarIsHiddenWhileAPushedScreenHidesIt)
{
    auto home = std::static_pointer_cast<UI::NavigationController>(navigations[0]);
    auto& bar = tabs->tabBar();
    auto plain = screen("Plain");
    home->pushViewController(plain, false);
    EXPECT_FALSE(bar->isHidden());
    auto hiding = screen("Hiding");
    hiding->setHidesBottomBarWhenPushed(true);
    home->pushViewController(hiding, true);
    // Checked before the run loop turns: the bar hides when the push begins, not when its
    // animation ends. The pop below shows it again just as early.
    EXPECT_TRUE(bar->isHidden());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(driver->viewOfClass("UITabBar"), nullptr);
    home->popViewController(true);
    EXPECT_FALSE(bar->isHidden());
    ASSERT_TRUE(driver->runUntilIdle());

    // On a root it does not hide the bar; on another tab's stack it does not matter.
    auto root = screen("Root");
    root->setHidesBottomBarWhenPushed(true);
    home->setViewControllers({ root }, false);
    EXPECT_FALSE(bar->isHidden());
    auto other = std::static_pointer_cast<UI::NavigationController>(navigations[1]);
    // The local pointer kept this screen alive after its pop, so it can go on another stack, where
    // it lies above a root.
    other->pushViewController(hiding, false);
    EXPECT_FALSE(bar->isHidden());
    // Selecting the tab makes its top screen the one that decides.
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(TabBarTest, ItemsShowBadgesAndSelectedImages)
{
    auto& item = navigations[3]->tabBarItem();
    auto button = std::static_pointer_cast<UI::TabBarButton>(tabButton(3));
    EXPECT_TRUE(button->badgeLabel()->isHidden());
    // The button was fetched beforehand, so this also shows that a change to the item reaches the
    // existing button.
    item->setBadgeValue("3");
    EXPECT_FALSE(button->badgeLabel()->isHidden());
    EXPECT_EQ(button->badgeLabel()->text().utf8(), "3");
    item->setBadgeValue(nullptr);
    EXPECT_TRUE(button->badgeLabel()->isHidden());

    Gfx::TextAttributes selectedStyle;
    selectedStyle.color = Gfx::Color::rgb(0x007AFF);
    // The flag picks the state: true for the selected style, false for the normal one. Tab 0 is
    // selected here, so the button must show the normal colour until index 3 is chosen.
    item->setTitleTextAttributes(selectedStyle, true);
    Gfx::TextAttributes normalStyle;
    normalStyle.color = Gfx::Color::rgb(0x777777);
    item->setTitleTextAttributes(normalStyle, false);
    EXPECT_EQ(button->titleLabel()->textColor(), Gfx::Color::rgb(0x777777));
    tabs->setSelectedIndex(3);
    EXPECT_EQ(button->titleLabel()->textColor(), Gfx::Color::rgb(0x007AFF));
}

}
