#pragma once

#include <atomic>
#include <span>
#include <vector>

#include <poll.h>

namespace Fnd {

// How the run loop waits for work: until woken, a descriptor is ready or a real-time limit.
// The headless waiter polls an event descriptor of its own beside the loop's descriptors; a
// windowed client plugs in a subclass that waits for window events too. wake() may be called
// from any thread; a wake that comes before wait() is not lost: the next wait returns at once.
class Waiter {
public:
    Waiter();
    virtual ~Waiter();
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    // Blocks until wake(), until one of `descriptors` is ready or until `seconds` of real
    // time have passed; a negative or infinite value: no time limit. The descriptors' revents
    // say what the wait saw (all zero when it saw nothing of them).
    virtual void wait(double seconds, std::span<pollfd> descriptors);
    void wait(double seconds) { wait(seconds, {}); }
    virtual void wake();

private:
    int m_wakeFd;
    std::atomic<bool> m_woken { false };
    std::atomic<bool> m_sleeping { false };
    std::vector<pollfd> m_polled;
};

}
