#pragma once

#include <condition_variable>
#include <mutex>

namespace Fnd {

// How the run loop waits for work: until woken or a real-time limit. The headless waiter
// uses a condition variable; a windowed client plugs in a subclass that waits for window
// events too. wake() may be called from any thread; a wake that comes before wait() is not
// lost: the next wait returns at once.
class Waiter {
public:
    Waiter() = default;
    virtual ~Waiter();
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    // Blocks until wake() or until `seconds` of real time have passed; a negative or
    // infinite value waits for a wake only.
    virtual void wait(double seconds);
    virtual void wake();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_woken { false };
};

}
