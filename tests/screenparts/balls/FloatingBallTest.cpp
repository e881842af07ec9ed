/*
 * Tests the floating balls at the screen's edge: where a released ball comes to rest, when it
 * slides half out of sight, and what a tap does. The snapping rule is checked as a pure function
 * of the release point; the other tests put a ball in a window and move it with simulated touches.
 * Time comes from the main clock, which the tests advance themselves, so delays are checked just
 * before and just after they run out. The fixture records the moments of creation and release from
 * which those delays count.
 */
#include "screenparts/balls/StableSuspendedBallView.h"
#include "screenparts/balls/SuspendedBallBaseView.h"
#include "screenparts/balls/SuspendedBallView.h"
#include "home/balls/UserRecallSuspendedBallView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/models/UserModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/support/ScreensFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace FloatingBallTests {

constexpr double W = 375;
constexpr double H = 812;
// Default device: 375 x 812 at scale 2 (not the 1125 x 2436 phone), status bar 44.
constexpr double T = 50;
// Kept free below a ball resting at the bottom. With the half size used for snapping, the lowest
// centre is H - 30 - B = 812 - 30 - 50 = 732.
constexpr double B = 50;

class FloatingBallFixture : public ScreensTests::ScreensFixture {
protected:
    // The moment is noted before the ball is created, so time that passes while the window settles
    // counts towards the first half-hide. The root controller comes first because a tap presents
    // its page from there.
    std::shared_ptr<SuspendedBallView> showServiceBall()
    {
        setRoot(UI::ViewController::make());
        createdAt = Fnd::Clock::main().now();
        auto ball = SuspendedBallView::createView();
        window->addSubview(ball);
        settle();
        return ball;
    }
    // Drags the ball by its centre to a window point and lifts the finger there.
    void dragBallTo(const std::shared_ptr<SuspendedBallBaseView>& ball, Gfx::Point to)
    {
        // The drag starts from the ball's present centre, so it also works on a ball that is half
        // hidden. The release time is read straight after it, before any settling.
        driver->drag(ball->center(), to, 0.3, 10);
        releasedAt = Fnd::Clock::main().now();
    }
    // Moves the clock to `seconds` after the given moment.
    void advanceTo(double moment, double seconds) { driver->advance(moment + seconds - Fnd::Clock::main().now()); }

    double createdAt { 0 };
    double releasedAt { 0 };
};

// The rule is static and needs just the environment's screen, so no ball is created. Points and
// targets are centres of the ball.
TEST(FloatingBallSnap, ReleasePointsGoToTheirEdgeOrCorner)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        Gfx::Point released;
        // Empty when the ball stays where it was released.
        std::optional<Gfx::Point> target;
    };
    // The lines are x = 30 and 345, y = 50 at the top and 732 at the bottom. A release at (100,
    // 752) is below the bottom line and away from the sides, so it keeps x and rises to (100,
    // 732).
    const std::vector<Case> cases = {
        { { W / 2, H / 2 }, Gfx::Point { 30, H / 2 } }, // the middle goes left
        { { W / 2 + 1, H / 2 }, Gfx::Point { W - 30, H / 2 } },
        { { 100, 60 }, Gfx::Point { 100, T } },
        { { 100, H - 60 }, Gfx::Point { 100, H - 30 - B } },
        { { 10, H - 50 }, Gfx::Point { 30, H - 50 } }, // left edge above H - 30: side rule
        { { W - 10, H - 50 }, Gfx::Point { W - 30, H - 30 - B } }, // right corner starts higher
        { { 10, 10 }, Gfx::Point { 30, T } },
        { { W - 5, 20 }, Gfx::Point { W - 30, T } },
        { { 5, H - 10 }, Gfx::Point { 30, H - 30 - B } },
        { { 200, 20 }, Gfx::Point { 200, T } },
        { { 200, H - 10 }, Gfx::Point { 200, H - 30 - B } },
        { { 30, 400 }, std::nullopt }, // exactly on the left line: stays
        // Exactly on a side line in a corner: the corner.
        { { W - 30, H - 10 }, Gfx::Point { W - 30, H - 30 - B } },
        { { 30, H - 10 }, Gfx::Point { 30, H - 30 - B } },
        { { W - 30, 10 }, Gfx::Point { W - 30, T } },
        { { 30, 10 }, Gfx::Point { 30, T } },
    };
    for (auto& item : cases) {
        auto target = SuspendedBallBaseView::snapTarget(item.released);
        // Must stop the test on a mismatch, as the expected target is dereferenced below.
        ASSERT_EQ(target.has_value(), item.target.has_value()) << item.released.x << "," << item.released.y;
        if (target) {
            EXPECT_DOUBLE_EQ(target->x, item.target->x) << item.released.x << "," << item.released.y;
            EXPECT_DOUBLE_EQ(target->y, item.target->y) << item.released.x << "," << item.released.y;
        }
    }
}

TEST_F(FloatingBallFixture, BallsStartStackedAndHalfHideSixSecondsAfterCreation)
{
    auto ball = showServiceBall();
    double S = 34;
    // Asking again returns the same ball, not a second one.
    EXPECT_EQ(ball, SuspendedBallView::createView());
    EXPECT_EQ(ball->frame().width(), 64);
    EXPECT_EQ(ball->frame().height(), 64);
    // The three balls start at x = 337 with centres at y = 672, 602 and 532. Steps of 70 between
    // balls 64 high leave gaps of 6, so they don't overlap.
    EXPECT_EQ(ball->center(), (Gfx::Point { W - 38, H - 106 - S }));
    EXPECT_EQ(StableSuspendedBallView::createView()->center(), (Gfx::Point { W - 38, H - 176 - S }));
    EXPECT_EQ(UserRecallSuspendedBallView::createView()->center(), (Gfx::Point { W - 38, H - 246 - S }));

    // 5.9 and 6.1 seconds enclose the six-second delay, so firing too early fails as well as
    // firing too late.
    advanceTo(createdAt, 5.9);
    EXPECT_EQ(ball->center(), (Gfx::Point { W - 38, H - 106 - S }));
    advanceTo(createdAt, 6.1);
    // With the centre on x = 375, 32 of the ball's 64 points remain visible.
    EXPECT_EQ(ball->center(), (Gfx::Point { W, H - 106 - S })) << "slides half off the right edge, height kept";
}

TEST_F(FloatingBallFixture, DragSnapsAndHalfHidesThreeSecondsAfterRelease)
{
    auto ball = showServiceBall();
    driver->advance(1);
    // Half the width, 187.5, still belongs to the left side, so the ball crosses the screen to x =
    // 30.
    dragBallTo(ball, { W / 2, H / 2 });
    settle();
    EXPECT_EQ(ball->center(), (Gfx::Point { 30, H / 2 }));
    // The half-hide of the set-up was cancelled by the drag: nothing moves at 6 s.
    advanceTo(releasedAt, 2.9);
    EXPECT_EQ(ball->center(), (Gfx::Point { 30, H / 2 }));
    advanceTo(releasedAt, 3.1);
    EXPECT_EQ(ball->center(), (Gfx::Point { 0, H / 2 }));
}

TEST_F(FloatingBallFixture, DraggingAgainCancelsThePendingHalfHide)
{
    auto ball = showServiceBall();
    dragBallTo(ball, { 100, 60 });
    settle();
    EXPECT_EQ(ball->center(), (Gfx::Point { 100, T }));
    double firstRelease = releasedAt;
    advanceTo(firstRelease, 2);
    dragBallTo(ball, { 40, 100 });
    settle();
    EXPECT_EQ(ball->center(), (Gfx::Point { 30, 100 }));
    // The first timer would have run out at 3 seconds. The second release came at least 2 seconds
    // after the first, so its own timer can't run out before 5; a move seen at 3.5 could come only
    // from the first.
    advanceTo(firstRelease, 3.5);
    EXPECT_EQ(ball->center(), (Gfx::Point { 30, 100 })) << "the first release's half-hide was cancelled";
    advanceTo(releasedAt, 2.9);
    EXPECT_EQ(ball->center(), (Gfx::Point { 30, 100 }));
    advanceTo(releasedAt, 3.1);
    EXPECT_EQ(ball->center(), (Gfx::Point { 0, 100 }));
}

TEST_F(FloatingBallFixture, TopLineBallHidesUpwardUnlessNearASide)
{
    auto ball = showServiceBall();
    dragBallTo(ball, { 100, 60 });
    driver->advance(3.5);
    // Away from the sides the ball keeps x and moves its centre to the top edge.
    EXPECT_EQ(ball->center(), (Gfx::Point { 100, 0 }));

    // Same height as before but 40 from the left instead of 100, which is near enough to the side
    // to change the direction of hiding.
    dragBallTo(ball, { 40, 60 });
    driver->advance(3.5);
    EXPECT_EQ(ball->center(), (Gfx::Point { 0, T })) << "at a corner the ball hides sideways";
}

TEST_F(FloatingBallFixture, TapPullsTheBallInRunsTheActionAndHidesAgain)
{
    auto ball = showServiceBall();
    // Past the six-second delay, so the tap below meets a half-hidden ball.
    driver->advance(6.5);
    ASSERT_EQ(ball->center().x, W);
    double y = ball->center().y;
    // The visible half spans x from 343 to 375, so a touch at 365 lands on it.
    driver->tapAt({ W - 10, y });
    // A tap pulls the ball in until its right side touches the screen's edge, at 375 - 32 = 343.
    // That differs from the starting x of 337 and from the snapped x of 345.
    EXPECT_EQ(ball->center(), (Gfx::Point { W - 32, y }));
    driver->advance(2.9);
    EXPECT_EQ(ball->center(), (Gfx::Point { W - 32, y }));
    // 2.9 + 0.3 = 3.2 seconds, just past the three-second delay that the tap started anew.
    driver->advance(0.3);
    EXPECT_EQ(ball->center(), (Gfx::Point { W, y }));
    // The action: the service page, presented in a stack of its own.
    auto presented = std::dynamic_pointer_cast<UI::NavigationController>(UI::rootViewController(*window)->presentedViewController());
    ASSERT_NE(presented, nullptr);
    ASSERT_NE(presented->topViewController(), nullptr);
    EXPECT_STREQ(presented->topViewController()->className(), "ServiceVC");
}

TEST_F(FloatingBallFixture, SteadySignBallPostsByLoginStateOnlyWithAnInstallAddress)
{
    setRoot(UI::ViewController::make());
    auto ball = StableSuspendedBallView::createView();
    window->addSubview(ball);
    settle();
    // Both observers append here, so size and order show which notification each call posted. It's
    // declared before them because they capture it by reference.
    std::vector<Fnd::Notification> posted;
    auto& center = Fnd::NotificationCenter::defaultCenter();
    [[maybe_unused]] auto login = center.addObserver("showLoginVC", nullptr, [&](const Fnd::Notification& note) { posted.push_back(note); });
    [[maybe_unused]] auto sign = center.addObserver("popSignViewNotification", nullptr, [&](const Fnd::Notification& note) { posted.push_back(note); });

    ball->MenuAction();
    EXPECT_TRUE(posted.empty()) << "no install address: only pulls in";

    // Once there is an address the action posts, and with no user set it asks for the login first.
    AppDelegate::shared().installUrlPersonSignApp = "https://sign.zentho.test/app";
    ball->MenuAction();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "showLoginVC");

    // Setting a user is the only change before the next call, so the different notification comes
    // from the login state.
    TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 7 }, { "username", "player" } })));
    ball->MenuAction();
    // One more than before: the login notification isn't posted again beside the sign one.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].name, "popSignViewNotification");
    EXPECT_EQ(posted[1].userInfo["imgUrl"].text(), "");
    EXPECT_EQ(posted[1].userInfo["downloadUrl"].text(), "");
}

TEST_F(FloatingBallFixture, ReturningUserBallWithoutContainersPresentsNothing)
{
    auto root = UI::ViewController::make();
    setRoot(root);
    auto ball = UserRecallSuspendedBallView::createView();
    window->addSubview(ball);
    settle();
    ball->MenuAction();
    // Gives a presentation time to appear, so that the null check below means something.
    settle();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(ball->center().x, W - 32) << "still pulled in";
}

}
