#include "platform/desktop/EventWaiter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Desk {

EventWaiter::EventWaiter(std::uint32_t wakeEventType, Service service)
    : m_wakeEventType(wakeEventType)
    , m_service(std::move(service))
{
}

void EventWaiter::detach()
{
    m_attached = false;
    m_service = nullptr;
}

void EventWaiter::wait(double seconds)
{
    if (!m_attached) {
        Fnd::Waiter::wait(seconds);
        return;
    }
    double limit = m_service();
    if (limit >= 0 && (seconds < 0 || !std::isfinite(seconds) || limit < seconds))
        seconds = limit;
    if (seconds == 0)
        return;
    // A stop signal (Ctrl-C) may be caught on a worker thread, which leaves this wait alone;
    // the window system's queue turns it into a quit event at the next look, so look at
    // least this often.
    constexpr double longestWait = 0.25;
    if (seconds < 0 || !std::isfinite(seconds) || seconds > longestWait)
        seconds = longestWait;
    // At least 1 ms, so a short wait does not spin.
    int milliseconds = static_cast<int>(std::ceil(seconds * 1000));
    SDL_WaitEventTimeout(nullptr, std::max(1, milliseconds));
    if (m_attached)
        m_service();
}

void EventWaiter::wake()
{
    if (!m_attached)
        return Fnd::Waiter::wake();
    SDL_Event event {};
    event.type = m_wakeEventType;
    SDL_PushEvent(&event);
}

}
