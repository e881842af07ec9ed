#pragma once

#include <cstdint>

namespace Fnd {

class RunLoop;

// What keeps the run loop from being idle besides its own timers and queue.
enum class BusyKind : std::uint8_t {
    Transfer,   // a network transfer in flight
    Transition, // a running animation or transition
    Work,       // a job on a worker thread (WorkQueue)
};

// Marks work in progress for RunLoop::runUntilIdle while it lives (RunLoop::beginBusy).
// Move-only; ending it (destruction or end()) wakes the loop. Any thread may end it. The
// run loop must outlive its tokens.
class BusyToken {
public:
    BusyToken() = default;
    BusyToken(RunLoop* loop, std::uint64_t id)
        : m_loop(loop)
        , m_id(id)
    {
    }
    BusyToken(BusyToken&& other) noexcept
        : m_loop(other.m_loop)
        , m_id(other.m_id)
    {
        other.m_loop = nullptr;
    }
    BusyToken& operator=(BusyToken&& other) noexcept;
    BusyToken(const BusyToken&) = delete;
    BusyToken& operator=(const BusyToken&) = delete;
    ~BusyToken() { end(); }

    bool isActive() const { return m_loop != nullptr; }
    void end();

private:
    RunLoop* m_loop { nullptr };
    std::uint64_t m_id { 0 };
};

}
