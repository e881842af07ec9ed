#pragma once

#include "platform/foundation/RunLoop.h"
#include "tests/support/RealWait.h"

#include <chrono>
#include <string_view>

namespace TestSupport {

// Turns the main loop (real time, the clock does not move) until the condition holds or
// realWait() has passed; for waits that settling cannot end, such as a reply the sandbox holds.
template<class Condition>
bool turnUntil(Condition condition, std::string_view what = "a condition of the test")
{
    auto giveUp = std::chrono::steady_clock::now() + realWaitDuration();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            reportRunOut(what, realWait());
            return false;
        }
        Fnd::RunLoop::main().runOnce();
    }
    return true;
}

}
