/*
 * Drives timers through the run loop of a test environment and checks when they fire, in what
 * order, and what keeps them alive. A scheduled timer joins the loop by itself; a call to advance
 * then moves the clock and fires what falls due. While the loop is tracking, timers in the default
 * mode are held back until tracking ends and the loop runs again. Times are compared relative to
 * the clock reading taken when the fixture is made.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Members are initialised in the order declared, and each one after the first uses the one before
// it: environment, loop, clock, start. Reordering them would read a reference that is not yet
// bound.
class TimerFixture : public testing::Test {
protected:
    TestSupport::TestEnvironment test;
    Fnd::RunLoop& loop { test.env().get<Fnd::RunLoop>() };
    Fnd::Clock& clock { loop.clock() };
    double start { clock.now() };
};

struct TimerModeCase {
    const char* name;
    bool addForCommon;
    int firesWhileTracking;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const TimerModeCase& item, std::ostream* out) { *out << item.name; }
};

class TimerModes : public TimerFixture, public testing::WithParamInterface<TimerModeCase> { };

TEST_P(TimerModes, DefaultTimersWaitWhileTrackingCommonOnesFire)
{
    auto param = GetParam();
    int fired = 0;
    auto timer = Fnd::Timer::scheduled(1.0, false, [&] { ++fired; });
    // The timer is now registered twice, yet it must still fire once; the total checked at the end
    // covers that.
    if (param.addForCommon)
        loop.addTimer(timer, Fnd::RunLoopMode::Common);

    loop.enterTracking();
    loop.advance(2.0);
    EXPECT_EQ(fired, param.firesWhileTracking);

    loop.leaveTracking();
    // The default timer catches up here, going from 0 to 1, while the common one has already fired
    // and stays at 1.
    loop.runUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

// The last argument turns the name into the test's suffix, so names must be unique and valid in a
// GoogleTest name.
INSTANTIATE_TEST_SUITE_P(Timer, TimerModes,
    testing::Values(TimerModeCase { "scheduled", false, 0 }, TimerModeCase { "common", true, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerFixture, DueTimersRunInTimeOrderWithTheClockAtTheirTime)
{
    std::vector<std::pair<std::string, double>> fired;
    // The name is captured by value because the returned block outlives this call's argument.
    auto record = [&](std::string name) { return [&fired, name, this] { fired.push_back({ name, clock.now() - start }); }; };
    Fnd::Timer::scheduled(0.3, false, record("c"));
    Fnd::Timer::scheduled(0.1, false, record("a"));
    Fnd::Timer::scheduled(0.1, false, record("a2")); // same date: scheduling order
    auto repeating = Fnd::Timer::scheduled(0.25, true, record("r"));
    Fnd::Timer::scheduled(0.2, false, record("b"));

    // One advance has to stop the clock at each due date: "a" must see 0.1, not 0.35. The
    // repeating timer's second tick, at 0.5, lies beyond the end.
    loop.advance(0.35);

    std::vector<std::pair<std::string, double>> expected { { "a", 0.1 }, { "a2", 0.1 }, { "b", 0.2 }, { "r", 0.25 }, { "c", 0.3 } };
    ASSERT_EQ(fired.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired[i].first, expected[i].first);
        EXPECT_NEAR(fired[i].second, expected[i].second, 1e-9) << fired[i].first;
    }
    EXPECT_NEAR(clock.now() - start, 0.35, 1e-9);
    repeating->invalidate();
}

TEST_F(TimerFixture, RepeatingTimerFiresOnceAfterMissedTicksAndKeepsItsPhase)
{
    std::vector<double> fired;
    auto timer = Fnd::Timer::scheduled(1.0, true, [&] { fired.push_back(clock.now() - start); });

    loop.enterTracking();
    loop.advance(3.5); // ticks at 1, 2 and 3 are missed
    EXPECT_TRUE(fired.empty());
    loop.leaveTracking();
    // One turn fires the timer once for three missed ticks, with the clock still at 3.5. The next
    // date is 4.0, on the original grid, not 3.5 + 1.0 = 4.5.
    loop.runOnce();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 3.5, 1e-9);
    EXPECT_NEAR(timer->fireDate() - start, 4.0, 1e-9);

    loop.advance(1.0);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[1], 4.0, 1e-9);
    timer->invalidate();
}

TEST_F(TimerFixture, DistantFutureFireDatePausesAndANewDateResumes)
{
    int fired = 0;
    auto timer = Fnd::Timer::scheduled(1.0, true, [&] { ++fired; });
    // Pausing by date leaves the timer valid, so it can be resumed; invalidating it would be
    // final.
    timer->setFireDate(Fnd::Timer::distantFuture());
    loop.advance(10);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer->isValid());

    timer->setFireDate(clock.now() + 0.5);
    loop.advance(0.5);
    EXPECT_EQ(fired, 1);
    // The clock ends exactly on 2.5, so a tick due at the very end of an advance counts.
    loop.advance(2.0); // phase from the new date: 1.5 and 2.5
    EXPECT_EQ(fired, 3);
    timer->invalidate();
}

TEST_F(TimerFixture, LoopKeepsTimerAndTimerKeepsItsTargetUntilInvalidated)
{
    auto target = std::make_shared<int>(0);
    std::weak_ptr<int> weakTarget = target;
    std::weak_ptr<Fnd::Timer> weakTimer;
    {
        // After this scope the loop holds the timer and the timer's block holds the target; the
        // test keeps weak references to both.
        auto timer = Fnd::Timer::scheduled(1.0, true, [target] { ++*target; });
        weakTimer = timer;
    }
    target.reset();
    loop.advance(2.0);
    ASSERT_FALSE(weakTarget.expired());
    EXPECT_EQ(*weakTarget.lock(), 2);

    // The locked pointer is a temporary that dies with this statement, so the checks below see no
    // owner left.
    weakTimer.lock()->invalidate();
    EXPECT_TRUE(weakTarget.expired());
    EXPECT_TRUE(weakTimer.expired());
    loop.advance(2.0); // nothing left to fire
}

TEST_F(TimerFixture, OneShotTimerReleasesItsBlockAfterFiring)
{
    auto target = std::make_shared<int>(0);
    std::weak_ptr<int> weakTarget = target;
    auto timer = Fnd::Timer::scheduled(0.5, false, [target] { ++*target; });
    target.reset();
    loop.advance(0.5);
    // The test still holds the timer here, so the target can have been released only by the timer
    // dropping its block.
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(weakTarget.expired());
}

TEST_F(TimerFixture, TimerCanInvalidateItselfFromItsBlock)
{
    int fired = 0;
    auto marker = std::make_shared<int>(0);
    std::weak_ptr<int> weakMarker = marker;
    // Naming the Block type gives a callback that receives its timer, so no outer handle is needed
    // to stop it.
    Fnd::Timer::scheduled(1.0, true, Fnd::Timer::Block([&fired, marker](Fnd::Timer& self) {
        if (++fired == 3)
            self.invalidate();
        EXPECT_EQ(*marker, 0); // the captures live until the block returns
    }));
    marker.reset();
    loop.advance(10);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(weakMarker.expired());
}

TEST_F(TimerFixture, InvalidatingALaterTimerFromAnEarlierOneOnTheSameTurnStopsIt)
{
    int laterFired = 0;
    auto later = Fnd::Timer::scheduled(1.0, false, [&] { ++laterFired; });
    Fnd::Timer::scheduled(0.5, false, [&] { later->invalidate(); });
    loop.enterTracking();
    loop.advance(2.0);
    loop.leaveTracking();
    // Being due is not enough: the later timer must be found invalid when its place in the turn
    // comes.
    loop.runOnce(); // both due on this turn; the earlier one runs first
    EXPECT_EQ(laterFired, 0);
}

}
