/*
 * Queues blocks, timers, delayed performs and idle work on the main run loop and compares the
 * order and clock times at which they ran. Most tests use a virtual clock that stands still until
 * advance or settle moves it, so delays of seconds cost no real waiting. Busy tokens stand for
 * work in progress elsewhere, such as a transfer on a worker thread; runUntilIdle and settle hold
 * on until they end or a limit is spent. Workers hand results over through dispatchAsync, and the
 * blocks run on the main thread. The last two tests use the real clock and a waiter that records
 * its waits.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Waiter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class RunLoopFixture : public testing::Test {
protected:
    // The order of these members matters: the loop comes from the environment, the clock from the
    // loop, and start is read last as the zero point for the tests' times.
    TestSupport::TestEnvironment test;
    Fnd::RunLoop& loop { test.env().get<Fnd::RunLoop>() };
    Fnd::Clock& clock { loop.clock() };
    double start { clock.now() };
};

TEST(Clock, VirtualClockStartsAtAFixedDateAndOnlyMovesWhenAdvanced)
{
    TestSupport::TestEnvironment test;
    auto& clock = test.env().get<Fnd::Clock>();
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_EQ(clock.wallSeconds(), 1709265600); // 2024-03-01 12:00:00 +08:00
    double now = clock.now();
    EXPECT_EQ(clock.now(), now);
    EXPECT_EQ(clock.mediaTime(), now);

    test.env().get<Fnd::RunLoop>().advance(90.25);
    EXPECT_DOUBLE_EQ(clock.now(), now + 90.25);
    EXPECT_DOUBLE_EQ(clock.wallTime(), 1709265600 + 90.25);

    // Setting the wall time leaves the monotonic scale alone; times beyond 32 bits stay exact.
    clock.setWallTime(4102444800.5); // 2100-01-01
    EXPECT_DOUBLE_EQ(clock.now(), now + 90.25);
    // The half second is dropped: 4102444800.5 gives 4102444800.
    EXPECT_EQ(clock.wallSeconds(), 4102444800LL);
}

TEST_F(RunLoopFixture, MainQueueIsFirstInFirstOutAndRunsAfterTheCurrentHandler)
{
    std::vector<std::string> order;
    loop.dispatchAsync([&] {
        order.push_back("first begins");
        loop.dispatchAsync([&] { order.push_back("queued by first"); });
        order.push_back("first ends");
    });
    loop.dispatchAsync([&] { order.push_back("second"); });
    Fnd::Timer::scheduled(0.0, false, [&] {
        loop.dispatchAsync([&] { order.push_back("queued by timer"); });
        order.push_back("timer ends");
    });

    // One turn runs the two blocks queued before it and then the timer that is due. What those
    // handlers queue waits for the next turn, so it does not cut in between them.
    EXPECT_TRUE(loop.runOnce());
    EXPECT_EQ(order, (std::vector<std::string> { "first begins", "first ends", "second", "timer ends" }));
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(order,
        (std::vector<std::string> { "first begins", "first ends", "second", "timer ends", "queued by first", "queued by timer" }));
    EXPECT_EQ(clock.now(), start);
}

TEST_F(RunLoopFixture, MainQueueAsyncAndAfterRunWhileTracking)
{
    std::vector<std::pair<std::string, double>> ran;
    loop.enterTracking();
    loop.dispatchAsync([&] { ran.push_back({ "async", clock.now() - start }); });
    loop.dispatchAfter(2.0, [&] { ran.push_back({ "after", clock.now() - start }); });
    loop.performAfterDelay(nullptr, "perform", 1.0, [&] { ran.push_back({ "perform", clock.now() - start }); });
    // The perform comes due at 1.0 but is held back by tracking, so it notes 3.0, where the
    // advance left the clock, while the two dispatched blocks note 0.0 and 2.0.
    loop.advance(3.0);
    loop.leaveTracking();
    loop.runUntilIdle();
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0], (std::pair<std::string, double> { "async", 0.0 }));
    EXPECT_EQ(ran[1].first, "after");
    EXPECT_NEAR(ran[1].second, 2.0, 1e-9);
    EXPECT_EQ(ran[2].first, "perform"); // default mode: waited for the end of tracking
    EXPECT_NEAR(ran[2].second, 3.0, 1e-9);
}

TEST_F(RunLoopFixture, MainQueueBlocksFromWorkerThreadsRunOnTheMainLoopInOrder)
{
    constexpr int threads = 4;
    constexpr int blocksPerThread = 200;
    auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(threads);
    std::atomic<bool> offMain { false };

    // All tokens are taken before a worker starts. Taken inside the threads, they could come too
    // late, and runUntilIdle might find an empty queue and return before a block was queued.
    std::vector<Fnd::BusyToken> tokens;
    for (int t = 0; t < threads; ++t)
        tokens.push_back(loop.beginBusy(Fnd::BusyKind::Transfer, "worker " + std::to_string(t)));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t, token = std::move(tokens[t])]() mutable {
            for (int i = 0; i < blocksPerThread; ++i) {
                loop.dispatchAsync([&, t, i] {
                    if (std::this_thread::get_id() != mainThread)
                        offMain = true;
                    seen[t].push_back(i);
                });
            }
            token.end(); // the transfer completes after its results were queued
        });
    }

    // Waits for the workers through the waiter; the clock does not move.
    EXPECT_TRUE(loop.runUntilIdle());
    for (auto& worker : workers)
        worker.join();
    EXPECT_FALSE(offMain);
    for (int t = 0; t < threads; ++t) {
        // Order is checked within one thread's blocks; how the blocks of different threads mix is
        // left open.
        ASSERT_EQ(seen[t].size(), size_t(blocksPerThread));
        for (int i = 0; i < blocksPerThread; ++i)
            EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_EQ(clock.now(), start);
}

struct RunLoopPerformOwner {
    int changeStatus { 0 };
    int other { 0 };
};

TEST_F(RunLoopFixture, DelayedPerformsAreCancelledByTargetAndSelector)
{
    auto a = std::make_shared<RunLoopPerformOwner>();
    auto b = std::make_shared<RunLoopPerformOwner>();
    auto schedule = [&](const std::shared_ptr<RunLoopPerformOwner>& owner, const char* selector, int RunLoopPerformOwner::*counter) {
        // The block holds the owner too, so the weak pointers below expire once the loop has
        // dropped the request with its block, not merely the target.
        loop.performAfterDelay(owner, selector, 3.0, [owner, counter] { ++(*owner.*counter); });
    };
    schedule(a, "changeStatus", &RunLoopPerformOwner::changeStatus);
    schedule(a, "changeStatus", &RunLoopPerformOwner::changeStatus);
    schedule(a, "other", &RunLoopPerformOwner::other);
    schedule(b, "changeStatus", &RunLoopPerformOwner::changeStatus);
    EXPECT_EQ(loop.pendingPerforms(a.get(), "changeStatus"), 2);

    // The loop keeps the target until the request has run or is cancelled.
    std::weak_ptr<RunLoopPerformOwner> weakA = a;
    // Cancelling and counting go by address, which must be kept because a is emptied next; the
    // pending "other" request keeps the object alive behind it.
    auto* rawA = a.get();
    a.reset();
    ASSERT_FALSE(weakA.expired());

    loop.advance(1.0);
    loop.cancelPerform(rawA, "changeStatus");
    EXPECT_EQ(loop.pendingPerforms(rawA, "changeStatus"), 0);
    // 1.0 + 2.0 reaches the delay of 3.0: b's request of the same name runs, since the cancelling
    // took a's two alone.
    loop.advance(2.0);
    EXPECT_EQ(b->changeStatus, 1);
    EXPECT_TRUE(weakA.expired()); // "other" ran, then let go of it

    auto c = std::make_shared<RunLoopPerformOwner>();
    std::weak_ptr<RunLoopPerformOwner> weakC = c;
    schedule(c, "changeStatus", &RunLoopPerformOwner::changeStatus);
    schedule(c, "other", &RunLoopPerformOwner::other);
    loop.cancelPerforms(c.get());
    c.reset();
    EXPECT_TRUE(weakC.expired());
}

TEST_F(RunLoopFixture, DelayedPerformQueuedFromTheMainQueueCountsFromThatTurn)
{
    auto owner = std::make_shared<RunLoopPerformOwner>();
    loop.advance(0.5);
    loop.dispatchAsync([&] {
        loop.performAfterDelay(owner, "changeStatus", 6.0, [&] { owner->changeStatus = 1; });
    });
    loop.advance(0.25); // the block runs at the start of the advance, at 0.5
    // 0.75 + 5.5 is 6.25, short of 0.5 + 6.0 = 6.5; the last quarter second reaches it.
    loop.advance(5.5);
    EXPECT_EQ(owner->changeStatus, 0);
    loop.advance(0.25);
    EXPECT_EQ(owner->changeStatus, 1);
}

TEST_F(RunLoopFixture, RunUntilIdleNeverAdvancesTheClockAndGivesUpOnBusyWork)
{
    int fired = 0;
    Fnd::Timer::scheduled(1.0, false, [&] { ++fired; });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock.now(), start);

    TestSupport::LogCapture log;
    auto transition = loop.beginBusy(Fnd::BusyKind::Transition, "push animation");
    EXPECT_EQ(loop.busyCount(Fnd::BusyKind::Transition), 1);
    // The open transition is what keeps the loop busy, as the timer is not yet due, so this waits
    // out its 0.05 seconds; the log then names the token's label to show what held it.
    EXPECT_FALSE(loop.runUntilIdle(0.05));
    EXPECT_TRUE(log.contains("push animation")) << testing::PrintToString(log.lines());

    transition.end();
    EXPECT_EQ(loop.busyCount(Fnd::BusyKind::Transition), 0);
    EXPECT_TRUE(loop.runUntilIdle(0.05));

    // A block that keeps queueing itself never lets the loop go idle.
    std::function<void()> again = [&] { loop.dispatchAsync(again); };
    // Each run leaves a new block behind, so the queue is never empty and the time limit is what
    // ends the call.
    loop.dispatchAsync(again);
    EXPECT_FALSE(loop.runUntilIdle(0.05));
}

TEST_F(RunLoopFixture, IdleWorkRunsAloneInTurnsWhereNothingElseRuns)
{
    std::vector<std::string> turn;
    std::vector<std::vector<std::string>> turns;
    auto note = [&](std::string what) { return [&turn, what] { turn.push_back(what); }; };
    auto runTurn = [&] {
        bool ran = loop.runOnce();
        // The exchange hands over this turn's notes and empties the list for the next; a turn in
        // which nothing ran is kept as an empty list.
        turns.push_back(std::exchange(turn, {}));
        return ran;
    };
    loop.whenIdle(note("idle 1"));
    loop.whenIdle([&] {
        turn.push_back("idle 2");
        loop.whenIdle(note("idle 3"));
        loop.dispatchAsync(note("queued by idle 2"));
    });
    loop.dispatchAsync(note("block"));
    Fnd::Timer::scheduled(0.0, false, note("timer"));
    auto later = Fnd::Timer::scheduled(1.0, false, note("later timer"));

    // Stops at the first turn that ran nothing, which accounts for the empty list at the end of
    // the expected turns. The block that idle 2 queues goes ahead of idle 3, although idle 3 was
    // queued first.
    while (runTurn()) { }
    EXPECT_EQ(turns,
        (std::vector<std::vector<std::string>> {
            { "block", "timer" }, { "idle 1" }, { "idle 2" }, { "queued by idle 2" }, { "idle 3" }, {} }));
    EXPECT_EQ(clock.now(), start);
    EXPECT_FALSE(loop.hasIdleWork());
    EXPECT_TRUE(later->isValid());
}

TEST_F(RunLoopFixture, IdleWorkWaitsWhileTrackingAndKeepsTheLoopFromIdle)
{
    std::vector<double> ranAt;
    loop.whenIdle([&] { ranAt.push_back(clock.now()); });
    loop.enterTracking();
    EXPECT_FALSE(loop.hasIdleWork());
    EXPECT_FALSE(loop.runOnce());
    loop.advance(0.5);
    EXPECT_TRUE(ranAt.empty());
    loop.leaveTracking();

    // Moving the clock runs it at the first instant with nothing due, before the timer's.
    int fired = 0;
    Fnd::Timer::scheduled(1.0, false, [&] { ++fired; });
    // Begins at start + 0.5 with nothing due, so the idle block runs there before the clock moves;
    // the timer follows at start + 1.5.
    loop.advance(2.0);
    EXPECT_EQ(ranAt, (std::vector<double> { start + 0.5 }));
    EXPECT_EQ(fired, 1);

    // Running until idle runs what is queued, and what idle work queues.
    int idle = 0;
    loop.whenIdle([&] {
        ++idle;
        loop.whenIdle([&] { ++idle; });
    });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(idle, 2);
    EXPECT_EQ(clock.now(), start + 2.5);
}

TEST_F(RunLoopFixture, WithoutALimitGivenSettlingGivesUpAtTheLoopsIdleLimit)
{
    // The limit is static and would carry over to other tests, so it is put back before the last
    // check.
    const double kept = Fnd::RunLoop::idleLimit();
    Fnd::RunLoop::setIdleLimit(0.05);
    TestSupport::LogCapture log;
    auto held = loop.beginBusy(Fnd::BusyKind::Transfer, "held reply");
    EXPECT_FALSE(loop.runUntilIdle());
    EXPECT_FALSE(loop.settle());
    // No limit at all is not taken: every settle would give up at once.
    Fnd::RunLoop::setIdleLimit(0);
    Fnd::RunLoop::setIdleLimit(-1);
    EXPECT_EQ(Fnd::RunLoop::idleLimit(), 0.05);
    Fnd::RunLoop::setIdleLimit(kept);
    EXPECT_EQ(log.count("not idle after 0.050000 s of real time: transfer in flight (held reply)"), 2)
        << testing::PrintToString(log.lines());
}

TEST_F(RunLoopFixture, SettleMovesTheClockThroughATransitionThatAReplyStarts)
{
    // A transfer whose completion starts a 2-second animation, as a reply that shows a toast.
    auto transfer = loop.beginBusy(Fnd::BusyKind::Transfer, "post");
    // The token is made inside a block but ended by a later timer, so it lives out here; optional,
    // because there is none until the reply has run.
    std::optional<Fnd::BusyToken> animation;
    std::thread worker([&, token = std::move(transfer)]() mutable {
        loop.dispatchAsync([&] {
            animation = loop.beginBusy(Fnd::BusyKind::Transition, "toast");
            Fnd::Timer::scheduled(2.0, false, [&] { animation->end(); });
        });
        // Ended after the block is queued: the other way round, settle could see neither transfer
        // nor block and return with the animation not yet begun.
        token.end();
    });
    // Once the toast has begun, settle moves the clock to the timer at 2.0, which ends it;
    // runUntilIdle would leave the clock where it is.
    EXPECT_TRUE(loop.settle());
    worker.join();
    EXPECT_EQ(loop.busyCount(Fnd::BusyKind::Transition), 0);
    EXPECT_NEAR(clock.now(), start + 2.0, 1e-9);

    // A transition that never ends gives up once the virtual limit is spent.
    auto endless = loop.beginBusy(Fnd::BusyKind::Transition, "endless");
    EXPECT_FALSE(loop.settle(1.0));
}

// Records the time limit of each wait (main thread), so a test sees the loop wait through the
// plugged waiter, and whether it blocks.
class RunLoopLimitWaiter : public Fnd::Waiter {
public:
    void wait(double seconds, std::span<pollfd> descriptors) override
    {
        limits.push_back(seconds);
        Fnd::Waiter::wait(seconds, descriptors);
    }
    std::vector<double> limits;
};

// A run loop on the real clock, in an environment of its own whose folders go with it.
struct RunLoopRealEnvironment {
    explicit RunLoopRealEnvironment(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("zentho-runloop-" + name + "-" + std::to_string(::getpid())))
        , env(std::make_unique<Fnd::Environment>(Fnd::Environment::Options { .dataDir = root / "data", .resourceDir = root / "res", .clock = Fnd::Environment::ClockKind::Real }))
    {
        // All members are ready here: root is built first because env's folders are made from it,
        // and waiter has its own initializer.
        loop().setWaiter(waiter);
    }
    ~RunLoopRealEnvironment()
    {
        // Members would be destroyed after this body, so the environment is ended by hand before
        // its folders are removed.
        env.reset();
        std::filesystem::remove_all(root);
    }
    Fnd::RunLoop& loop() { return env->get<Fnd::RunLoop>(); }

    std::filesystem::path root;
    std::unique_ptr<Fnd::Environment> env;
    std::shared_ptr<RunLoopLimitWaiter> waiter = std::make_shared<RunLoopLimitWaiter>();
};

TEST(RunLoopRealClock, RunWaitsThroughTheWaiterUntilStopped)
{
    RunLoopRealEnvironment real("real");
    {
        auto& loop = real.loop();
        auto& waiter = real.waiter;

        std::vector<std::string> order;
        std::thread worker;
        Fnd::Timer::scheduled(0.01, false, [&] {
            order.push_back("timer");
            worker = std::thread([&loop, &order] {
                loop.dispatchAsync([&] {
                    order.push_back("from worker");
                    loop.stop();
                });
            });
        });
        loop.run();
        worker.join();
        EXPECT_EQ(order, (std::vector<std::string> { "timer", "from worker" }));
        EXPECT_GE(waiter->limits.size(), 1u);
    }
}

TEST(RunLoopRealClock, RunLooksForEventsWithoutBlockingBeforeEachTurnOfIdleWork)
{
    RunLoopRealEnvironment real("idle");
    {
        auto& loop = real.loop();
        auto& waiter = real.waiter;

        std::vector<std::size_t> waitsBefore;
        // Each block notes how many waits came before it: none for the first, one for the second.
        loop.whenIdle([&] { waitsBefore.push_back(waiter->limits.size()); });
        loop.whenIdle([&] {
            waitsBefore.push_back(waiter->limits.size());
            loop.stop();
        });
        // Ends a loop that would wait instead.
        Fnd::Timer::scheduled(5.0, false, [&] { loop.stop(); });
        loop.run();
        EXPECT_EQ(waitsBefore, (std::vector<std::size_t> { 0, 1 }));
        // The single wait had a limit of 0, a look for events without blocking; waiting for the
        // timer would have shown a limit near 5.
        EXPECT_EQ(waiter->limits, (std::vector<double> { 0 }));
    }
}

}
