/*
 * Tests how screens are presented over one another and dismissed. Recording screens write their
 * appearance calls to a shared log, and the tests compare it with the exact order expected, then
 * check the window's subviews and the chain of presented screens. takeLog() is called after set-up
 * so that earlier entries do not mix with those of the step under test. Navigation controllers
 * take part as presenters and as presented screens, because a request from a screen inside one is
 * handled by its outermost ancestor.
 */
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationContainerView.h"
#include "tests/support/LogCapture.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;
using Strings = std::vector<std::string>;

class PresentationTest : public ::testing::Test, public ControllerFixture { };

TEST_F(PresentationTest, PresentAndDismissCallTheAppearanceMethodsAfterTheTransition)
{
    // Both ways must end in the same log and the same view tree. Each round sets a new root, so
    // nothing is carried over from the round before.
    for (bool animated : { false, true }) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        auto root = screen("Root");
        setRoot(root);
        takeLog();
        auto modal = screen("Modal");
        bool presented = false;
        root->presentViewController(modal, animated, [&] {
            presented = true;
            // Written to the same log as the appearance calls, which proves that the completion
            // runs after Modal.didAppear.
            log->push_back("completion");
        });
        if (animated) {
            EXPECT_FALSE(presented);
            // Stops 0.05 seconds before the transition ends: the "will" calls have been made, but
            // the "did" calls and the completion have not.
            driver->advance(UI::ViewController::presentationDuration - 0.05);
            // Reads the log without emptying it, since the full comparison below expects these
            // entries again.
            EXPECT_EQ(*log, (Strings { "Modal.viewDidLoad", "Root.willDisappear", "Modal.willAppear" }));
        }
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(takeLog(),
            (Strings { "Modal.viewDidLoad", "Root.willDisappear", "Modal.willAppear", "Root.didDisappear", "Modal.didAppear",
                "completion" }));
        // The root view stays first; the presented view lies in a container after it.
        ASSERT_EQ(window->subviews().size(), 2u);
        EXPECT_EQ(window->subviews()[0], root->view());
        EXPECT_EQ(modal->view()->superview(), window->subviews()[1]);
        EXPECT_EQ(window->subviews()[1]->frame(), window->bounds());
        EXPECT_EQ(root->presentedViewController(), modal);
        EXPECT_EQ(modal->presentingViewController(), root);
        // The responder chain leads from the presented screen to its presenter, not to the
        // container view it lies in.
        EXPECT_EQ(modal->nextResponder(), root);

        bool dismissed = false;
        modal->dismissViewController(animated, [&] { dismissed = true; });
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(takeLog(), (Strings { "Modal.willDisappear", "Root.willAppear", "Modal.didDisappear", "Root.didAppear" }));
        EXPECT_EQ(window->subviews().size(), 1u);
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

TEST_F(PresentationTest, PresentingWhilePresentingIsIgnoredAndLogged)
{
    auto navigation = UI::NavigationController::make(screen("Root"));
    setRoot(navigation);
    auto first = screen("First");
    // Animated on purpose: the transition is still running when the next request arrives.
    navigation->topViewController()->presentViewController(first, true);
    // Created after the first, valid presentation, so the two lines counted below belong to the
    // two refused requests. It hides the fixture's log inside this test.
    TestSupport::LogCapture log;
    bool secondCompleted = false;
    // From the same screen during the transition, and from its navigation controller after it.
    navigation->topViewController()->presentViewController(screen("Second"), false, [&] { secondCompleted = true; });
    ASSERT_TRUE(driver->runUntilIdle());
    navigation->presentViewController(screen("Third"), false);
    auto lines = log.lines();

    EXPECT_EQ(lines.size(), 2u);
    // A refused request drops its completion instead of calling it.
    EXPECT_FALSE(secondCompleted);
    // The chain starts at the navigation controller although its child made the request.
    EXPECT_EQ(driver->presentedChain(), (std::vector<std::shared_ptr<UI::ViewController>> { navigation, first }));
    EXPECT_EQ(navigation->topViewController()->presentedViewController(), first)
        << "a child asks its outermost ancestor";
    // The presented screen itself may present.
    auto second = screen("Second");
    first->presentViewController(second, false);
    EXPECT_EQ(driver->presentedChain().size(), 3u);
    EXPECT_EQ(driver->topViewController(), second);
}

TEST_F(PresentationTest, DismissingRemovesThePresentedAndEverythingAbove)
{
    auto root = screen("Root");
    setRoot(root);
    // Weak pointers let the test see whether the screens are released. The block below holds the
    // strong ones, and they are gone by the time expired() is asked.
    std::weak_ptr<UI::ViewController> weakMiddle, weakTop;
    {
        auto middle = UI::NavigationController::make(screen("Middle"));
        auto top = screen("Top");
        root->presentViewController(middle, false);
        middle->topViewController()->presentViewController(top, false);
        weakMiddle = middle;
        weakTop = top;
        // The root view and one container for each of the two presented screens.
        ASSERT_EQ(window->subviews().size(), 3u);
        takeLog();
        bool done = false;
        // Asked of a presenter, dismiss removes what it presents and everything above.
        root->dismissViewController(true, [&] { done = true; });
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_TRUE(done);
    }
    // Middle has no entries here: it was already covered by Top, and it does not come back into
    // view on the way out.
    EXPECT_EQ(takeLog(), (Strings { "Top.willDisappear", "Root.willAppear", "Top.didDisappear", "Root.didAppear" }))
        << "the middle one had disappeared already";
    EXPECT_EQ(window->subviews().size(), 1u);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(weakMiddle.expired());
    EXPECT_TRUE(weakTop.expired());
}

TEST_F(PresentationTest, NothingToDismissOrNoWindowDoesNothing)
{
    TestSupport::LogCapture quiet;
    auto root = screen("Root");
    setRoot(root);
    bool completed = false;
    // This call and the presentation below set the same flag, so the single check covers both
    // completions.
    root->dismissViewController(false, [&] { completed = true; });
    auto detached = screen("Detached");
    // The screen is not in a window, so there is nowhere to present.
    detached->presentViewController(screen("Never"), false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(detached->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

}

namespace {

TEST_F(PresentationTest, DismissAskedOfAPresentedPresenterRemovesOnlyWhatIsAbove)
{
    auto root = screen("Root");
    setRoot(root);
    auto middle = UI::NavigationController::make(screen("Middle"));
    root->presentViewController(middle, false);
    middle->topViewController()->presentViewController(screen("Top"), false);
    takeLog();
    // The screen inside the navigation controller is asked. Its controller is presenting Top, so
    // Top leaves and the controller stays.
    middle->topViewController()->dismissViewController(false);
    // The Middle entries come from the recording screen inside the navigation controller, which
    // passes the appearance calls on to it.
    EXPECT_EQ(takeLog(), (Strings { "Top.willDisappear", "Middle.willAppear", "Top.didDisappear", "Middle.didAppear" }));
    EXPECT_EQ(driver->presentedChain().size(), 2u);
    // Asked again, the screen is the presented one: its whole stack leaves.
    middle->topViewController()->dismissViewController(false);
    // Just the root is left in the chain.
    EXPECT_EQ(driver->presentedChain().size(), 1u);
}

}
