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

}
