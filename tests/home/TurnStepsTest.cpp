#include "home/TurnSteps.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// An idle step runs in a turn that carries nothing else; the steps after it wait for it.
TEST(TurnSteps, AnIdleStepRunsAloneAndTheNextStepsWaitForIt)
{
    TestSupport::TestEnvironment test;
    auto& loop = test.env().get<Fnd::RunLoop>();
    std::vector<std::string> turn;
    std::vector<std::vector<std::string>> turns;
    // Something else to do on each of the first turns, as a start's replies and pop-up pieces.
    int others = 3;
    std::function<void()> other = [&] {
        turn.push_back("other");
        if (--others > 0)
            loop.dispatchAsync(other);
    };
    loop.dispatchAsync(other);

    TurnSteps steps;
    steps.add([&] { turn.push_back("step 1"); });
    steps.add([&] {
        turn.push_back("idle step");
        steps.addNext([&] { turn.push_back("idle step again"); }, TurnSteps::Turn::Idle);
    }, TurnSteps::Turn::Idle);
    steps.add([&] { turn.push_back("step 2"); });
    // Time passes between turns, as it does on a real start.
    auto& clock = loop.clock();
    for (;;) {
        clock.advanceTimeTo(clock.now() + 0.01);
        if (!loop.runOnce())
            break;
        turns.push_back(std::exchange(turn, {}));
    }

    EXPECT_EQ(turns,
        (std::vector<std::vector<std::string>> { { "other", "step 1" }, { "other" }, { "other" }, { "idle step" },
            { "idle step again" }, { "step 2" } }));
    EXPECT_FALSE(steps.running());
}

// A step that holds the steps (it waits for another thread's work) leaves the loop idle; they go
// on after resume(), and the steps count as running till the last one has run.
TEST(TurnSteps, HeldStepsWaitForResume)
{
    TestSupport::TestEnvironment test;
    auto& loop = test.env().get<Fnd::RunLoop>();
    std::vector<std::string> ran;
    bool done = false;
    TurnSteps steps;
    steps.add([&] {
        ran.push_back("holds");
        steps.hold();
    });
    steps.add([&] { ran.push_back("next"); });
    steps.whenDone([&] { done = true; });

    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string> { "holds" }));
    EXPECT_TRUE(steps.running());

    loop.dispatchAsync([&] { steps.resume(); });
    loop.runUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string> { "holds", "next" }));
    EXPECT_FALSE(steps.running());
    EXPECT_TRUE(done);
}

}
