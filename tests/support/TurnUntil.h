#pragma once

#include "platform/foundation/RunLoop.h"

#include <chrono>

namespace TestSupport {

// Turns the main loop (real time, the clock does not move) until the condition holds or 10 s
// have passed; for waits that settling cannot end, such as a reply the sandbox holds.
template<class Condition>
bool turnUntil(Condition condition)
{
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        Fnd::RunLoop::main().runOnce();
    }
    return true;
}

}
