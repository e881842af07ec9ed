/*
 * Exercises the base screen and its navigation stack on a simulated device: going back, the
 * swipe-back gesture, tab bar hiding, the hairline under the bar, the lazily made views, the web
 * socket closing and the lookup of a screen's stack. Tests that need a stack call showTabs()
 * first, which fills `home` and `tabs` and returns the first tab's stack; the others set a bare
 * screen as root or work on loose views. Screens are then pushed, presented or tapped away through
 * the real controllers, and settle() runs before the outcome is read, because most of these
 * transitions are animated.
 */
#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/ViewControllerNav.h"
#include "kernel/startup/RootTabBar.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/support/ScreensFixture.h"

#include <string>
#include <vector>

namespace BaseVCTests {

using ScreensTests::ScreensFixture;

// Frames go through centre and bounds, so compare them to within rounding.
void expectFrameNear(const Gfx::Rect& actual, const Gfx::Rect& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

// Builds on ScreensFixture, which supplies the driver, setRoot() and settle(). showTabs() may be
// called repeatedly within a test: it replaces `home`, `tabs` and the root, so a loop can start
// each case from a fresh hierarchy.
class BaseScreens : public ScreensFixture {
protected:
    // A tab bar whose first tab is a BaseNavVC with `home` at its root.
    std::shared_ptr<BaseNavVC> showTabs()
    {
        home = BaseVC::make();
        auto navigation = BaseNavVC::make(home);
        tabs = UI::ViewController::makeController<UI::TabBarController>();
        // The second tab holds a stack of its own, so that selecting index 1 gives a different
        // navigation controller from the one returned here.
        tabs->setViewControllers({ navigation, BaseNavVC::make(BaseVC::make()) });
        setRoot(tabs);
        return navigation;
    }

    // Null means either that the screen has no left item or that its item has no custom view. The
    // screen itself must not be null.
    std::shared_ptr<UI::View> leftButtonOf(const std::shared_ptr<UI::ViewController>& screen)
    {
        auto item = screen->navigationItem()->leftBarButtonItem();
        return item ? item->customView() : nullptr;
    }

    // Both members stay null until showTabs() runs, so tests that set their own root must not use
    // them.
    std::shared_ptr<BaseVC> home;
    std::shared_ptr<UI::TabBarController> tabs;
};

// One way of reaching a screen, together with the flag that decides which back button it gets.
// `pushedInsidePresented` is read only when `presented` is true.
struct BackCase {
    const char* name;
    Fnd::Str backFlag;
    bool presented;
    // Presented: the screen is pushed over another one inside the presented stack.
    bool pushedInsidePresented;
};

TEST_F(BaseScreens, BackButtonDismissesAPresentedScreenAndPopsAPushedOne)
{
    // A nil flag and "0" must give the same result: the stack's button and a pop. With "1" the
    // screen must leave by dismissal, even when it is the second screen of the presented stack and
    // a pop would merely uncover the one below.
    const BackCase cases[] = {
        { "nil flag, pushed", Fnd::Str(), false, false },
        { "flag 0, pushed", "0", false, false },
        { "flag 1, root of a presented stack", "1", true, false },
        { "flag 1, second screen of a presented stack", "1", true, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto navigation = showTabs();
        // Watches the screen without owning it, so that the end of the case can tell whether
        // anything still holds it.
        std::weak_ptr<BaseVC> gone;
        {
            // The inner block limits the life of `screen`, `modal` and `button`. Declared outside
            // it, the test's own references would keep the screen alive and the release check
            // below would fail.
            auto screen = BaseVC::make();
            screen->backFlag = test.backFlag;
            gone = screen;
            std::shared_ptr<BaseNavVC> modal;
            if (!test.presented) {
                navigation->pushViewController(screen, true);
            } else if (!test.pushedInsidePresented) {
                modal = BaseNavVC::make(screen);
            } else {
                // The stack gets a root of its own first, so the tested screen has something
                // beneath it that a pop could return to.
                modal = BaseNavVC::make(BaseVC::make());
                modal->pushViewController(screen, false);
            }
            if (modal) {
                modal->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
                home->presentViewController(modal, true);
            }
            settle();
            // Confirms that the push or presentation has finished; otherwise the button examined
            // next might belong to a screen that is not showing.
            ASSERT_EQ(driver->topViewController(), screen);

            auto button = std::dynamic_pointer_cast<UI::Button>(leftButtonOf(screen));
            ASSERT_NE(button, nullptr);
            if (test.backFlag == "1") {
                // The screen's own button replaces the stack's.
                EXPECT_EQ(button, screen->leftBtn());
                EXPECT_EQ(button->frame().size, (Gfx::Size { 44, 44 }));
                EXPECT_EQ(button->currentImage(), UI::Image::named("bt_back.png"));
                EXPECT_EQ(button->imageEdgeInsets(), (Gfx::EdgeInsets { 0, 0, 0, 22 }));
            } else {
                // Without flag "1" the screen makes no button, so the one in the bar comes from
                // the stack: 20 by 20 points instead of 44 by 44.
                EXPECT_EQ(screen->leftBtn(), nullptr);
                EXPECT_EQ(button->frame().size, (Gfx::Size { 20, 20 }));
                EXPECT_EQ(button->currentImage(), UI::Image::named("bt_back"));
            }
            ASSERT_TRUE(driver->tap(button));
        }
        // Runs after the block has dropped its references, so the closing transition can finish
        // and let go of the screen before `gone` is checked.
        settle();
        // These checks hold for both ways out: nothing is presented over `home`, and the tab's
        // stack is back to its root. For the fourth case this shows that the whole presented stack
        // went, not just its top screen.
        EXPECT_EQ(home->presentedViewController(), nullptr);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_EQ(driver->topViewController(), home);
        EXPECT_TRUE(gone.expired()) << "the closed screen is released";
    }
}

TEST_F(BaseScreens, BackWithoutANavigationControllerDoesNothing)
{
    auto screen = BaseVC::make();
    setRoot(screen);
    // Called directly, since a screen outside a stack has no bar with a button to tap. It must
    // tolerate the missing navigation controller and leave the screen in place.
    screen->back();
    settle();
    EXPECT_EQ(driver->topViewController(), screen);
}

TEST_F(BaseScreens, PushAddsTheBackButtonAndHidesTheTabBarExceptForTheRoot)
{
    auto navigation = showTabs();
    EXPECT_EQ(leftButtonOf(home), nullptr);
    EXPECT_FALSE(home->hidesBottomBarWhenPushed());
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    // A plain screen gets the button too.
    auto pushed = UI::ViewController::make();
    // This is a bare UI::ViewController, so the button and the hidden tab bar can only be the work
    // of BaseNavVC's push and not of BaseVC.
    navigation->pushViewController(pushed, true);
    settle();
    EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    auto button = leftButtonOf(pushed);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(driver->isVisible(*button));

    ASSERT_TRUE(driver->tap(button));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(BaseScreens, SwipeBackIsEnabledExactlyWhenThereIsAScreenToGoBackTo)
{
    auto navigation = showTabs();
    auto& swipe = navigation->interactivePopGestureRecognizer();
    EXPECT_FALSE(swipe->isEnabled());
    // The loaded screen is the gesture's delegate (and answers none of its questions).
    EXPECT_EQ(swipe->delegate().lock(), std::dynamic_pointer_cast<UI::GestureRecognizerDelegate>(home));

    struct Step {
        const char* name;
        bool push;
        bool enabledAfter;
    };
    // The stack depth runs 1, 2, 3, 2, 1, 2, and the gesture must be on exactly when the depth
    // exceeds 1. The last push matters beyond the loop: it leaves the second screen that the drag
    // below pops.
    const Step steps[] = {
        { "push a second screen", true, true },
        { "push a third screen", true, true },
        { "pop to the second", false, true },
        { "pop to the root", false, false },
        { "push again", true, true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.push)
            navigation->pushViewController(BaseVC::make(), true);
        else
            navigation->popViewController(true);
        settle();
        EXPECT_EQ(swipe->isEnabled(), step.enabledAfter);
    }

    // The enabled gesture really goes back: a drag from the left edge pops.
    driver->drag({ 5, 400 }, { 300, 400 }, 0.3);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(swipe->isEnabled());
}

TEST_F(BaseScreens, HairlineUnderTheBarIsFoundAndHidden)
{
    auto navigation = showTabs();
    auto& hairline = navigation->navigationBar()->hairlineView();
    ASSERT_NE(hairline, nullptr);
    // Compares pointers: the screen must have found the bar's own hairline view, so that hiding it
    // affects what is drawn.
    EXPECT_EQ(home->navigationLineImageView(), hairline);
    EXPECT_TRUE(hairline->isHidden());
    EXPECT_FALSE(driver->isVisible(*hairline));
}

TEST(BaseVCHairline, SearchIsDepthFirstForAnImageViewAtMostOneHigh)
{
    // A plain TEST has no fixture, so the environment is created here. Declared first, it is
    // destroyed last, after the views.
    TestSupport::TestEnvironment environment;
    auto root = UI::View::make({ 0, 0, 100, 100 });
    auto tall = UI::ImageView::make({ 0, 0, 10, 2 });
    auto branch = UI::View::make({ 0, 0, 100, 1 });
    auto deep = UI::ImageView::make({ 0, 0, 10, 1 });
    auto later = UI::ImageView::make({ 0, 0, 10, 0.5 });
    root->addSubview(tall);
    root->addSubview(branch);
    branch->addSubview(deep);
    root->addSubview(later);
    // `tall` comes first but is 2 high, and `branch` is 1 high but no image view, so the search
    // descends into `branch` and finds `deep`. A breadth-first search would have returned `later`,
    // which is a direct child of the root.
    EXPECT_EQ(BaseVC::findHairlineImageViewUnder(root), deep);
    // The view passed in is itself a candidate, not just its subviews.
    EXPECT_EQ(BaseVC::findHairlineImageViewUnder(later), later);
    EXPECT_EQ(BaseVC::findHairlineImageViewUnder(tall), nullptr);
    EXPECT_EQ(BaseVC::findHairlineImageViewUnder(nullptr), nullptr);
}

TEST_F(BaseScreens, LazyViewsAreMadeOnceWithTheirFrames)
{
    auto screen = BaseVC::make();
    setRoot(screen);
    EXPECT_EQ(screen->view()->backgroundColor(), Gfx::Color::whiteColor());

    auto& table = screen->tableView();
    EXPECT_EQ(table, screen->tableView());
    // The table starts 88 points down and takes the remaining 812 - 88 = 724 points of the
    // screen's height.
    expectFrameNear(table->frame(), { 0, 88, 375, 812 - 88 });
    EXPECT_EQ(table->separatorColor(), Gfx::Color::rgb(0xEEEEEE));
    EXPECT_EQ(table->superview(), nullptr) << "subclasses add the table themselves";

    auto& header = screen->tableHeader();
    EXPECT_EQ(header, screen->tableHeader());
    EXPECT_EQ(header->frame(), (Gfx::Rect {}));
    EXPECT_EQ(header->backgroundColor(), Gfx::Color::whiteColor());

    // Must be read before footView() is first called, because building the foot view is what
    // creates the picture.
    EXPECT_EQ(screen->noneImg(), nullptr);
    auto& foot = screen->footView();
    EXPECT_EQ(foot, screen->footView());
    // The picture keeps a 720 by 260 ratio at the full width of 375, which gives about 135.42
    // points. Starting at y = 100, it ends exactly at the foot view's lower edge, about 235.42.
    // The literal 375.0 keeps the division from truncating to 135.
    double pictureHeight = 375.0 * 260 / 720;
    expectFrameNear(foot->frame(), { 0, 0, 375, pictureHeight + 100 });
    EXPECT_FALSE(foot->clipsToBounds());
    ASSERT_NE(screen->noneImg(), nullptr);
    EXPECT_EQ(screen->noneImg()->superview(), foot);
    expectFrameNear(screen->noneImg()->frame(), { 0, 100, 375, pictureHeight });
    // Without this check, an image that failed to load could still pass the comparison below as
    // null against null.
    EXPECT_NE(screen->noneImg()->image(), nullptr);
    EXPECT_EQ(screen->noneImg()->image(), UI::Image::named("qj_none2"));

    EXPECT_TRUE(screen->dataAry().empty());
    screen->dataAry().push_back(Fnd::Json::object({ { "gameid", 7 } }));
    auto model = std::make_shared<GameModel>();
    // The model is stored as a BaseModel pointer, so the typed lookups below must recover the
    // concrete class at run time. Asking for the wrong class, or for the other kind of entry,
    // yields null.
    screen->dataAry().push_back(std::shared_ptr<BaseModel>(model));
    ASSERT_EQ(screen->dataAry().size(), 2u);
    ASSERT_NE(screen->dataAry()[0].dictionary(), nullptr);
    EXPECT_EQ(screen->dataAry()[0].model(), nullptr);
    EXPECT_EQ(screen->dataAry()[1].dictionary(), nullptr);
    EXPECT_EQ(screen->dataAry()[1].model<GameModel>(), model);
    EXPECT_EQ(screen->dataAry()[1].model<UserModel>(), nullptr);
}

// Differs from BaseVC in this one answer, so any difference in the web socket count comes from
// isRechargePage().
class RechargeLikeScreen : public BaseVC {
public:
    bool isRechargePage() const override { return true; }
};

// A root tab bar that counts what screens ask of it.
class CountingRootTabBar : public RootTabBar {
public:
    // The empty overrides keep the test from touching a real connection or red dot; closing is the
    // one request that is recorded.
    void setRedDotLabel(int) override { }
    void connectWebSocket() override { }
    void unConnectWebSocket() override { ++closes; }
    void addRechargeOrder(const std::string&) override { }
    void viewDidLoad() override
    {
        RootTabBar::viewDidLoad();
        becomeCurrent();
    }
    int closes { 0 };
};

TEST_F(BaseScreens, OnlyTheRechargePageClosesTheWebSocketWhenItGoesAway)
{
    auto root = UI::ViewController::makeController<CountingRootTabBar>();
    // Asking for the view loads it, which runs viewDidLoad() and so becomeCurrent(). This has to
    // happen before any screen goes away, or its request would not be counted here.
    root->view();
    int& closes = root->closes;
    // Dropping the only reference destroys an ordinary screen at once, and the count must stay at
    // 0.
    BaseVC::make().reset();
    EXPECT_EQ(closes, 0);

    auto navigation = showTabs();
    // The test keeps no reference to the recharge screen, so the pop below both takes it off
    // screen and lets it be destroyed. Across the two, the socket must be closed once, not twice.
    navigation->pushViewController(UI::ViewController::makeController<RechargeLikeScreen>(), true);
    settle();
    EXPECT_EQ(closes, 0);
    navigation->popViewController(true);
    settle();
    EXPECT_EQ(closes, 1);
}

TEST_F(BaseScreens, MyNavigationControllerFollowsTabsAndStacks)
{
    auto navigation = showTabs();
    auto pushed = BaseVC::make();
    navigation->pushViewController(pushed, false);
    settle();
    // Never pushed or made a root, so it has no stack to report.
    auto lone = BaseVC::make();

    struct Case {
        const char* name;
        std::shared_ptr<UI::ViewController> controller;
        std::shared_ptr<UI::NavigationController> expected;
    };
    const Case cases[] = {
        { "a navigation controller is its own", navigation, navigation },
        { "a tab bar answers for its selected tab", tabs, navigation },
        { "a pushed screen answers its stack", pushed, navigation },
        { "a screen outside any stack has none", lone, nullptr },
        { "nil has none", nullptr, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(myNavigationController(test.controller), test.expected);
    }
    // The answer follows the selection at the time of the call: the same tab bar now gives the
    // second tab's stack.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(myNavigationController(tabs), tabs->viewControllers()[1]);
}

}
