#pragma once

#include "tests/payment/LedgerFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class ViewController;
}

namespace TaskCentreTests {

// The ledger pages' client (virtual clock, sandbox on loopback, demo001 logged in, a plain
// screen at the root of a navigation stack) with the task pages' settling: every push, pop and
// settle runs the loop until it is idle.
class TaskCentreFixture : public LedgerTests::LedgerFixture {
protected:
    static constexpr std::int64_t demo001 = 10001;

    void push(const std::shared_ptr<UI::ViewController>& screen);
    void pop();
    void settle();
    std::int64_t sandboxPoints(std::int64_t uid = demo001);
    // The toasts as soon as one shows, the clock standing still: they fade as it moves.
    std::vector<std::string> shownToasts() const;
    void clearToasts();
};

}
