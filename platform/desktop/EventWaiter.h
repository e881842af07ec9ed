#pragma once

#include "platform/foundation/Waiter.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace Desk {

// The run loop's waiter while a desktop window is open: waits in the window system's event
// queue, so input wakes the loop as well as worker threads, which wake it by pushing an
// event of its own type. Before and after waiting it lets the window handle its events and
// draw (the `service` hook, main thread); the hook returns the longest wait it allows (0:
// don't wait; negative: no limit).
class EventWaiter : public Fnd::Waiter {
public:
    using Service = std::function<double()>;

    EventWaiter(std::uint32_t wakeEventType, Service service);

    void wait(double seconds) override;
    void wake() override;

    // After this the waiter neither services nor touches the event queue (window closed).
    void detach();

private:
    std::uint32_t m_wakeEventType;
    Service m_service;
    std::atomic<bool> m_attached { true };
};

}
