/*
 * Adapts a block without parameters to the timer's callback; an empty block still gets a timer,
 * whose firings do nothing.
 */
#include "kernel/util/NSTimerBlock.h"

#include "platform/foundation/Timer.h"

std::shared_ptr<Fnd::Timer> NSTimerBlock::scheduledTimerWithTimeInterval(
    double interval, std::function<void()> block, bool repeats)
{
    return Fnd::Timer::scheduled(interval, repeats, [block = std::move(block)](Fnd::Timer&) { blockInvoke(block); });
}

void NSTimerBlock::blockInvoke(const std::function<void()>& block)
{
    if (block)
        block();
}
