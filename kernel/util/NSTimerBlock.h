#pragma once

#include <functional>
#include <memory>

namespace Fnd {
class Timer;
}

// A timer that runs a block: scheduled on the main run loop, holding a copy of the block.
class NSTimerBlock {
public:
    NSTimerBlock() = delete;

    static std::shared_ptr<Fnd::Timer> scheduledTimerWithTimeInterval(
        double interval, std::function<void()> block, bool repeats);
    // Runs the timer's block, when there is one.
    static void blockInvoke(const std::function<void()>& block);
};
