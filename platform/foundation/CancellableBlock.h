#pragma once

#include <functional>
#include <memory>

namespace Fnd {

// A block that runs once on the main queue after a delay (in every run-loop mode, like
// dispatchAfter) unless it is cancelled first. Cancelling drops the block and what it holds.
// Main thread only.
class CancellableBlock {
public:
    static std::shared_ptr<CancellableBlock> dispatchAfter(double delay, std::function<void()> block);

    void cancel();
    bool hasRun() const { return m_ran; }

private:
    std::function<void()> m_block;
    bool m_cancelled { false };
    bool m_ran { false };
};

}
