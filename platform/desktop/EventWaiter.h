#pragma once

#include "platform/foundation/Waiter.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Desk {

// The run loop's waiter while a desktop window is open: waits in the window system's event
// queue, so input wakes the loop as well as worker threads, which wake it by pushing an
// event of its own type. When the loop has descriptors to poll (GLib's), it polls them beside
// the display connection (`displayFd`, -1 when there is none to poll) instead. Before and
// after waiting it lets the window handle its events and draw (the `service` hook, main
// thread); the hook returns the longest wait it allows (0: don't wait; negative: no limit).
class EventWaiter : public Fnd::Waiter {
public:
    using Service = std::function<double()>;

    EventWaiter(std::uint32_t wakeEventType, int displayFd, Service service);

    using Fnd::Waiter::wait;
    void wait(double seconds, std::span<pollfd> descriptors) override;
    void wake() override;

    // After this the waiter neither services nor touches the event queue (window closed).
    void detach();

private:
    std::uint32_t m_wakeEventType;
    int m_displayFd;
    Service m_service;
    std::vector<pollfd> m_polled;
    std::atomic<bool> m_attached { true };
};

}
