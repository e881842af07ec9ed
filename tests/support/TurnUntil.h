#pragma once

#include "platform/foundation/RunLoop.h"
#include "tests/support/RealWait.h"

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

namespace TestSupport {

// Turns the main loop (real time, the clock does not move) until the condition holds or
// realWait() has passed; for waits that settling cannot end, such as a reply the sandbox holds.
// A turn that ran nothing leaves the core to the threads being waited for for a millisecond.
template<class Condition>
bool turnUntil(Condition condition, std::string_view what = "a condition of the test")
{
    auto giveUp = std::chrono::steady_clock::now() + realWaitDuration();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            reportRunOut(what, realWait());
            return false;
        }
        if (!Fnd::RunLoop::main().runOnce())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs `loop` until the condition holds, waiting between turns for the work of other threads
// (RunLoop::runUntil), for at most realWait(); says what ran out.
inline bool waitUntil(const std::function<bool()>& condition, std::string_view what,
    Fnd::RunLoop& loop = Fnd::RunLoop::main())
{
    if (loop.runUntil(condition, realWait()))
        return true;
    reportRunOut(what, realWait());
    return false;
}

}
