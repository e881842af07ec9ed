/*
 * Drags, flicks and animates a scroll view on a virtual clock and checks where the content ends up
 * and what the delegate hears. The fixture puts a 320 x 480 scroll view in a window and attaches a
 * recording delegate; touches sent through the window move the content, and advancing the loop
 * afterwards lets deceleration, bounces and animations run. A test sets the content size before it
 * drags, since that size decides which way and how far the view can scroll.
 */
#include "platform/foundation/Timer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Appends a string for each callback it overrides, so comparing `events` with a whole list checks
// order and unexpected calls as well as the expected ones.
class RecordingScrollDelegate : public UI::ScrollViewDelegate {
public:
    void scrollViewWillBeginDragging(UI::ScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewWillEndDragging(UI::ScrollView&, Gfx::Point v, Gfx::Point* target) override
    {
        events.push_back("willEndDragging");
        velocity = v;
        // Copied before any replacement, so `proposed` keeps the view's own target even when a
        // test redirects it.
        proposed = *target;
        // Writing through the pointer redirects the deceleration; an empty replaceTarget leaves
        // the view's target as it was.
        if (replaceTarget)
            *target = *replaceTarget;
    }
    void scrollViewDidEndDragging(UI::ScrollView&, bool decelerate) override
    {
        events.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(UI::ScrollView&) override { events.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(UI::ScrollView&) override { events.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UI::ScrollView&) override { events.push_back("didEndScrollingAnimation"); }

    std::vector<std::string> events;
    Gfx::Point velocity;
    Gfx::Point proposed;
    std::optional<Gfx::Point> replaceTarget;
};

// Googletest builds a new fixture object for each test, so the offset and the recorded events
// start fresh.
class ScrollViewTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    ScrollViewTest()
    {
        scroll = UI::ScrollView::make({ 0, 0, 320, 480 });
        window->addSubview(scroll);
        delegate = std::make_shared<RecordingScrollDelegate>();
        scroll->setDelegate(delegate);
    }
    std::shared_ptr<UI::ScrollView> scroll;
    std::shared_ptr<RecordingScrollDelegate> delegate;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndAFlickDeceleratesOnTheClock)
{
    scroll->setContentSize({ 320, 3000 });
    ScrollingTests::Finger finger(window, { 160, 400 });
    // 200 points in 20 steps is 10 points a step; the first step is spent on starting the pan,
    // which leaves the 190 checked below.
    finger.moveTo({ 160, 200 }, 20);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(scroll->contentOffset().y, 190, 0.01) << "the first step of 10 points only starts the pan";
    finger.lift();
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_TRUE(scroll->isDecelerating());
    EXPECT_GT(delegate->velocity.y, 0) << "content moving down the list: positive velocity in points/ms";
    // The target is the offset at lift plus velocity times 0.998 / 0.002, which is 499. A velocity
    // of 0.6 points/ms, for instance, would add 299.4 points.
    EXPECT_NEAR(delegate->proposed.y, 190 + delegate->velocity.y * 0.998 / 0.002, 0.5);
    // Long enough for the deceleration to run out; the view must then rest exactly on the target
    // it proposed.
    loop().advance(5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, delegate->proposed.y);
    std::vector<std::string> expected { "willBeginDragging", "willEndDragging", "didEndDragging(decelerate)",
        "willBeginDecelerating", "didEndDecelerating" };
    EXPECT_EQ(delegate->events, expected);
}

TEST_F(ScrollViewTest, PagingSnapsOnePageInTheVelocityDirection)
{
    scroll->setPagingEnabled(true);
    scroll->setContentSize({ 320 * 5, 480 });
    // A page is the view's width, 320 points, so half a page is 160. The slow drags cover 100 and
    // 200 points, one on either side of that half.
    struct Case {
        const char* name;
        double from, to;
        bool flick;
        double expectedPage;
    } cases[] = {
        { "quick swipe left moves one page on", 300, 200, true, 1 },
        { "long quick swipe still moves only one page", 310, 10, true, 1 },
        { "slow drag under half a page returns", 300, 200, false, 0 },
        { "slow drag past half a page moves on", 300, 100, false, 1 },
    };
    for (auto& c : cases) {
        // Back to page 0, so that the expected page of a case doesn't depend on the case before
        // it.
        scroll->setContentOffset({ 0, 0 });
        if (c.flick)
            ScrollingTests::flick(window, { c.from, 240 }, { c.to, 240 });
        else
            ScrollingTests::dragAndRest(window, { c.from, 240 }, { c.to, 240 });
        loop().advance(1);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 320 * c.expectedPage) << c.name;
    }
    // Offset 640 is page 2, so one page back is 320.
    scroll->setContentOffset({ 640, 0 });
    ScrollingTests::flick(window, { 100, 240 }, { 250, 240 });
    loop().advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 320) << "a swipe right goes back one page";
}

TEST_F(ScrollViewTest, DelegateCanRedirectTheDeceleration)
{
    scroll->setContentSize({ 320, 3000 });
    delegate->replaceTarget = Gfx::Point { 0, 700 };
    ScrollingTests::flick(window, { 160, 400 }, { 160, 300 });
    loop().advance(5);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 700);
}

TEST_F(ScrollViewTest, DefaultModeTimersWaitWhileTheViewTracksOrDecelerates)
{
    scroll->setContentSize({ 320, 5000 });
    int defaultFired = 0;
    // Due after 0.05 s, while the drag below takes 10 / 60 s, about 0.17 s, so the timer falls due
    // with the finger still down.
    auto timer = Fnd::Timer::scheduled(0.05, false, [&] { ++defaultFired; });
    ScrollingTests::Finger finger(window, { 160, 400 });
    finger.moveTo({ 160, 100 }, 10);
    EXPECT_TRUE(loop().isTracking());
    EXPECT_EQ(defaultFired, 0) << "due during the drag, but the loop tracks";
    finger.lift();
    ASSERT_TRUE(scroll->isDecelerating());
    // The finger is up but the view still decelerates, which holds the timer back just as the drag
    // did.
    loop().advance(0.1);
    EXPECT_EQ(defaultFired, 0);
    loop().advance(5);
    EXPECT_FALSE(loop().isTracking());
    // The overdue timer fires once when tracking ends; it is held back, not dropped.
    EXPECT_EQ(defaultFired, 1);
}

TEST_F(ScrollViewTest, BouncesBackPastTheEdgesAndStaysPutWithoutBounce)
{
    scroll->setContentSize({ 320, 1000 });
    scroll->setAlwaysBounceVertical(true);
    ScrollingTests::Finger finger(window, { 160, 100 });
    // 210 points in 21 steps: 10 start the pan, and the other 200 count half beyond the edge,
    // giving -100.
    finger.moveTo({ 160, 310 }, 21);
    EXPECT_NEAR(scroll->contentOffset().y, -100, 0.01) << "beyond the edge the content follows at half speed";
    finger.lift();
    loop().advance(2);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

    scroll->setBounces(false);
    ScrollingTests::dragAndRest(window, { 160, 100 }, { 160, 300 });
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsWithTheScrollingAnimationCallback)
{
    scroll->setContentSize({ 320, 3000 });
    scroll->setContentOffset({ 0, 600 }, true);
    // The animated call doesn't move the content at once; the offset changes as the clock
    // advances.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    loop().advance(0.15);
    EXPECT_GT(scroll->contentOffset().y, 0);
    loop().advance(0.2);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 600);
    // Comparing the whole list also shows that an animated offset reports no dragging or
    // deceleration.
    EXPECT_EQ(delegate->events, std::vector<std::string> { "didEndScrollingAnimation" });
}

TEST_F(ScrollViewTest, DisabledOrUnscrollableViewLetsTheDragThrough)
{
    scroll->setContentSize({ 320, 3000 });
    scroll->setScrollEnabled(false);
    ScrollingTests::flick(window, { 160, 400 }, { 160, 100 });
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

    // A horizontal strip inside a vertical list: a vertical drag goes to the list.
    scroll->setScrollEnabled(true);
    auto strip = UI::ScrollView::make({ 0, 0, 320, 100 });
    strip->setContentSize({ 1000, 100 });
    scroll->addSubview(strip);
    // Steps of 2 points: the first 10 points start the pan, so the list moves 30 of the 40.
    ScrollingTests::dragAndRest(window, { 160, 50 }, { 160, 10 });
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 0);
    EXPECT_NEAR(scroll->contentOffset().y, 30, 0.01);
    // The list has scrolled by 30, so the strip now covers -30 to 70 in the window and a touch at
    // y 30 still lands on it. Of the 100 points, 10 start the pan and 90 scroll the strip.
    ScrollingTests::dragAndRest(window, { 200, 30 }, { 100, 30 });
    EXPECT_NEAR(strip->contentOffset().x, 90, 0.01);
}

}
