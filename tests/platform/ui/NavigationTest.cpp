/*
 * Checks a navigation controller together with its bar: the order of appearance calls, which
 * screens are loaded and in the window, layout under the bar, the edge swipe, bar items and
 * hiding. Most tests build a stack with showStack, act on it through the controller or by
 * simulated touches, and let the driver run until animations have ended. They then compare the
 * stack, the bar's items, frames and the shared call log. Reading the log with takeLog also
 * empties it, so each check sees only the calls made since the last one.
 */
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;
using Strings = std::vector<std::string>;

class NavigationTest : public ::testing::Test, public ControllerFixture {
protected:
    // Builds the stack without animation, the first name as root and the last on top. The pushes
    // come before setRoot, so the lower screens are never shown on the way. The log is emptied at
    // the end, which also drops calls caused by replacing the root of an earlier round. An empty
    // list would hand a null controller to setRoot.
    std::shared_ptr<UI::NavigationController> showStack(std::initializer_list<const char*> names)
    {
        std::shared_ptr<UI::NavigationController> navigation;
        for (const char* name : names) {
            if (!navigation)
                navigation = UI::NavigationController::make(screen(name));
            else
                navigation->pushViewController(screen(name), false);
        }
        setRoot(navigation);
        takeLog();
        return navigation;
    }
};

// The bar's hairline as screens look for it: the first image view at most 1 high, depth first.
std::shared_ptr<UI::ImageView> findNavigationHairline(const std::shared_ptr<UI::View>& view)
{
    // The view passed in must not be null. A zero-high image view would match as well, which is
    // why the layout test also checks that the height found is above 0.
    if (auto image = std::dynamic_pointer_cast<UI::ImageView>(view); image && image->bounds().height() <= 1)
        return image;
    // The first match in subview order wins, so a thin image view placed ahead of the real
    // hairline would be returned instead.
    for (auto& subview : view->subviews()) {
        if (auto found = findNavigationHairline(subview))
            return found;
    }
    return nullptr;
}

TEST_F(NavigationTest, PushAndPopCallTheAppearanceMethodsInOrder)
{
    // The final order of calls must be the same with and without animation; only the time of the
    // did-calls differs.
    for (bool animated : { false, true }) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        auto navigation = showStack({ "A" });
        auto b = screen("B");
        navigation->pushViewController(b, animated);
        if (animated) {
            // Only the will-calls until the slide has run its 0.35 s.
            EXPECT_EQ(*log, (Strings { "B.viewDidLoad", "A.willDisappear", "B.willAppear" }));
            // At 0.3 s the slide is still running, so the log must hold the same three calls and
            // neither did-call.
            driver->advance(0.3);
            EXPECT_EQ(log->size(), 3u);
            EXPECT_TRUE(navigation->isTransitioning());
        }
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(takeLog(), (Strings { "B.viewDidLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear" }));
        EXPECT_EQ(b->view()->frame(), window->bounds());
        EXPECT_EQ(b->navigationController(), navigation);

        // The popped screen is returned at once, even though an animated pop still has to finish
        // before the did-calls arrive.
        EXPECT_EQ(navigation->popViewController(animated), b);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(takeLog(), (Strings { "B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear" }));
        EXPECT_EQ(b->navigationController(), nullptr);
        // A popped screen must be fully let go: no navigation controller and no superview, or its
        // view would stay under the remaining screen.
        EXPECT_EQ(b->view()->superview(), nullptr);
    }
}

TEST_F(NavigationTest, ScreensBelowTheTopAreNotInTheWindow)
{
    auto navigation = showStack({ "A", "B", "C" });
    auto& stack = navigation->viewControllers();
    ASSERT_EQ(stack.size(), 3u);
    // viewIfLoaded only looks, while view() could load the view and spoil the check.
    EXPECT_EQ(stack[0]->viewIfLoaded(), nullptr) << "never shown, never loaded";
    EXPECT_NE(stack[2]->view()->window(), nullptr);
    EXPECT_EQ(navigation->navigationBar()->topItem(), stack[2]->navigationItem());
    // The bar holds an item for each screen on the stack, including those whose views were never
    // loaded.
    EXPECT_EQ(navigation->navigationBar()->items().size(), 3u);

    navigation->popToRootViewController(false);
    EXPECT_EQ(takeLog(), (Strings { "A.viewDidLoad", "C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear" }))
        << "the middle screen gets no calls; the root loads before the top leaves";
}

TEST_F(NavigationTest, ChildFillsTheWindowUnderATranslucentBar)
{
    auto navigation = showStack({ "A" });
    auto& bar = navigation->navigationBar();
    EXPECT_EQ(bar->frame(), Gfx::Rect(0, 44, 375, 44));
    // With a translucent bar the content runs underneath it, so the screen gets the full 812
    // points.
    EXPECT_EQ(navigation->topViewController()->view()->frame(), Gfx::Rect(0, 0, 375, 812));
    EXPECT_EQ(navigation->view()->subviews().back(), bar) << "the bar lies over the screen";

    auto hairline = findNavigationHairline(bar);
    ASSERT_NE(hairline, nullptr);
    EXPECT_EQ(hairline, bar->hairlineView());
    EXPECT_GT(hairline->bounds().height(), 0);

    bar->setTranslucent(false);
    // Asks for the layout directly, so the new frame can be checked without waiting for a layout
    // pass.
    navigation->layoutContent();
    // The opaque bar ends at 44 + 44 = 88, which leaves 812 - 88 = 724 for the screen.
    EXPECT_EQ(navigation->topViewController()->view()->frame(), Gfx::Rect(0, 88, 375, 724));
    navigation->setNavigationBarHidden(true, false);
    // Hiding the bar gives the full height back even though the bar is still set to opaque.
    EXPECT_EQ(navigation->topViewController()->view()->frame(), Gfx::Rect(0, 0, 375, 812));
}

// A background picture covers the bar and the status area above it, over the bar's colour;
// cleared, the colour shows again. The hairline stays the one screens find.
TEST_F(NavigationTest, BackgroundImageCoversTheBarAndStatusAreaUntilCleared)
{
    auto navigation = showStack({ "A" });
    auto& bar = navigation->navigationBar();
    // Green under a red picture, so each pixel tells which of the two is showing.
    bar->setBarTintColor(Gfx::Color::rgb(0x00FF00));
    Gfx::Bitmap red(4, 4);
    red.fill(Gfx::Color::rgb(0xFF0000));
    auto picture = Gfx::Image::make(std::move(red));
    // Draws the whole window afresh at scale 1, so window points are pixel positions, and packs
    // the pixel as 0xRRGGBB to compare with the colours above.
    auto colourAt = [&](double x, double y) {
        auto frame = UI::ScreenRenderer::render(*window, 1);
        auto pixel = frame.rgba(static_cast<int>(x), static_cast<int>(y));
        return (pixel.r << 16) | (pixel.g << 8) | pixel.b;
    };
    const double barTop = bar->frame().y();
    // With the bar at y 44 this is 66, and barTop / 2 below is 22, well inside the status area.
    const double barMiddle = barTop + 22;

    bar->setBackgroundImage(picture);
    EXPECT_EQ(bar->backgroundImage(), picture);
    EXPECT_EQ(colourAt(10, barMiddle), 0xFF0000);
    EXPECT_EQ(colourAt(10, barTop / 2), 0xFF0000) << "the status area above the bar";
    // The view that shows the picture must not be taken for the hairline by the search.
    EXPECT_EQ(findNavigationHairline(bar), bar->hairlineView());

    bar->setBackgroundImage(nullptr);
    EXPECT_FALSE(bar->backgroundImage());
    EXPECT_EQ(colourAt(10, barMiddle), 0x00FF00);
}

TEST_F(NavigationTest, ShortStacksPopToTheRootAndNeverBreak)
{
    struct Case {
        std::initializer_list<const char*> stack;
        long index;
        size_t popped;
        size_t left;
    };
    // The first four rows go to index count - 3, as a screen would to skip back two. Two screens
    // give -1, which falls back to the root and pops one; four give 1, which pops C and D and
    // leaves two. The last row asks for an index past the end, and nothing may be popped.
    const Case cases[] = {
        { { "A" }, 1 - 3, 0, 1 },
        { { "A", "B" }, 2 - 3, 1, 1 },
        { { "A", "B", "C" }, 3 - 3, 2, 1 },
        { { "A", "B", "C", "D" }, 4 - 3, 2, 2 },
        { { "A", "B" }, 5, 0, 2 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto navigation = showStack(c.stack);
        EXPECT_EQ(navigation->popToViewControllerAtIndex(c.index, true).size(), c.popped);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(navigation->viewControllers().size(), c.left);
        // The bar must lose its items along with the screens, or its title and back button would
        // belong to a screen that is gone.
        EXPECT_EQ(navigation->navigationBar()->items().size(), c.left);
    }

    auto navigation = showStack({ "A" });
    // The last screen cannot be popped, so the result is null, and the calls that return lists
    // give empty ones.
    EXPECT_EQ(navigation->popViewController(true), nullptr);
    EXPECT_TRUE(navigation->popToRootViewController(true).empty());
    EXPECT_TRUE(navigation->popToViewController(screen("elsewhere"), true).empty());
    // A controller without a root has no top screen, and popping it must also be harmless.
    auto empty = UI::NavigationController::make();
    EXPECT_EQ(empty->popViewController(false), nullptr);
    EXPECT_EQ(empty->topViewController(), nullptr);
}

TEST_F(NavigationTest, PushingAScreenTwiceIsRefused)
{
    auto navigation = showStack({ "A", "B" });
    auto top = navigation->topViewController();
    TestSupport::LogCapture quiet;
    navigation->pushViewController(top, false);
    // The check covers the whole stack: a screen further down is refused just like the one on top.
    navigation->pushViewController(navigation->viewControllers().front(), false);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

// The swipe-back rule a client navigation controller keeps through the bar's delegate hooks:
// on only while there is a screen to go back to. It relies on the stack being up to date when
// the bar asks.
class NavigationSwipeRuleController : public UI::NavigationController {
public:
    // The new screen is already counted when this runs: the root gives 1 and keeps the swipe off,
    // the second screen gives 2 and turns it on. Returning true lets the push go ahead.
    bool navigationBarShouldPushItem(UI::NavigationBar&, UI::NavigationItem&) override
    {
        interactivePopGestureRecognizer()->setEnabled(false);
        if (viewControllers().size() > 1)
            interactivePopGestureRecognizer()->setEnabled(true);
        return true;
    }
    // Runs after the stack has become shorter, so a count of 1 means only the root is left.
    void navigationBarDidPopItem(UI::NavigationBar&, UI::NavigationItem&) override
    {
        if (viewControllers().size() == 1)
            interactivePopGestureRecognizer()->setEnabled(false);
    }
};

TEST_F(NavigationTest, BarDelegateHooksSeeTheNewStack)
{
    // The subclass has to exist before its root is pushed, so that its push hook runs for the root
    // as well.
    auto navigation = UI::NavigationController::makeWithRoot<NavigationSwipeRuleController>(screen("A"));
    setRoot(navigation);
    auto& swipe = navigation->interactivePopGestureRecognizer();
    EXPECT_FALSE(swipe->isEnabled()) << "the root goes through the push hook too";
    navigation->pushViewController(screen("B"), false);
    EXPECT_TRUE(swipe->isEnabled());
    navigation->pushViewController(screen("C"), false);
    navigation->popViewController(false);
    // Going from three screens to two still leaves one to return to, so the pop hook must not
    // switch the swipe off.
    EXPECT_TRUE(swipe->isEnabled());
    navigation->popViewController(false);
    EXPECT_FALSE(swipe->isEnabled());
}

TEST_F(NavigationTest, SwipeFromTheLeftEdgePopsWhenEnabled)
{
    auto navigation = showStack({ "A", "B" });
    // A short swipe springs back.
    driver->drag({ 5, 400 }, { 100, 400 }, 0.5);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    // The screen must be back at x 0, not left where the finger let go.
    EXPECT_EQ(navigation->topViewController()->view()->frame().x(), 0);

    navigation->interactivePopGestureRecognizer()->setEnabled(false);
    // Long enough to pop, as the last swipe here shows, so only the disabled recognizer can hold
    // it back.
    driver->drag({ 5, 400 }, { 300, 400 }, 0.3);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    navigation->interactivePopGestureRecognizer()->setEnabled(true);
    driver->drag({ 200, 400 }, { 370, 400 }, 0.3);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "not from the edge";

    takeLog();
    driver->drag({ 5, 400 }, { 300, 400 }, 0.3);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // A.viewDidLoad is still expected here, so the earlier swipes that did not pop must not have
    // loaded the root's view.
    EXPECT_EQ(takeLog(), (Strings { "A.viewDidLoad", "B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear" }));
}

TEST_F(NavigationTest, BarShowsTitleLeftAndRightItemsAndABackButton)
{
    auto navigation = showStack({ "首页", "详情" });
    EXPECT_TRUE(driver->viewWithText("详情") != nullptr) << "title";
    // The back button's text is the title of the screen below, after an angle mark and a space.
    auto back = driver->viewWithText("\u2039 首页");
    ASSERT_NE(back, nullptr);

    auto top = navigation->topViewController();
    int rightTaps = 0;
    auto custom = UI::View::make({ 0, 0, 20, 20 });
    top->navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(custom));
    top->navigationItem()->setRightBarButtonItem(UI::BarButtonItem::make("完成", UI::BarButtonItemStyle::Done, [&] { ++rightTaps; }));
    EXPECT_EQ(driver->viewWithText("\u2039 首页"), nullptr) << "a left item replaces the back button";
    // 16 points in from the left edge, and centred in the 44 point bar: (44 - 20) / 2 = 12.
    EXPECT_EQ(custom->frame(), Gfx::Rect(16, 12, 20, 20));
    auto right = driver->viewWithText("完成");
    ASSERT_NE(right, nullptr);
    // The right item keeps the same 16 point margin, so it ends at x 359.
    EXPECT_DOUBLE_EQ(right->frame().maxX(), 375 - 16);
    EXPECT_TRUE(driver->tap(right));
    EXPECT_EQ(rightTaps, 1);

    // Without a left item the back button has to return, and tapping it pops the screen.
    top->navigationItem()->setLeftBarButtonItem(nullptr);
    ASSERT_TRUE(driver->tapText("\u2039 首页"));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(NavigationTest, HidingTheBarAnimatedTakesItsDuration)
{
    auto navigation = showStack({ "A" });
    auto& bar = navigation->navigationBar();
    navigation->setNavigationBarHidden(true, true);
    // The state changes at once, while the bar view is hidden only when the slide has ended.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(bar->isHidden()) << "still sliding away";
    driver->advance(UI::NavigationController::barAnimationDuration + 0.01);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(bar->isHidden());

    navigation->setNavigationBarHidden(false, true);
    // On the way in the view must be visible from the start, or the slide could not be seen.
    EXPECT_FALSE(bar->isHidden());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(bar->frame(), Gfx::Rect(0, 44, 375, 44));
}

}
