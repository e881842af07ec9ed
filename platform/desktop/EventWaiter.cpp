#include "platform/desktop/EventWaiter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Desk {

EventWaiter::EventWaiter(std::uint32_t wakeEventType, int displayFd, Service service)
    : m_wakeEventType(wakeEventType)
    , m_displayFd(displayFd)
    , m_service(std::move(service))
{
}

void EventWaiter::detach()
{
    m_attached = false;
    m_service = nullptr;
}

void EventWaiter::wait(double seconds, std::span<pollfd> descriptors)
{
    if (!m_attached) {
        Fnd::Waiter::wait(seconds, descriptors);
        return;
    }
    double limit = m_service();
    if (limit >= 0 && (seconds < 0 || !std::isfinite(seconds) || limit < seconds))
        seconds = limit;
    if (seconds == 0) {
        // The descriptors are still looked at, so what is ready on them is seen.
        if (!descriptors.empty())
            Fnd::Waiter::wait(0, descriptors);
        return;
    }
    // A stop signal (Ctrl-C) may be caught on a worker thread, which leaves this wait alone;
    // the window system's queue turns it into a quit event at the next look, so look at
    // least this often.
    constexpr double longestWait = 0.25;
    if (seconds < 0 || !std::isfinite(seconds) || seconds > longestWait)
        seconds = longestWait;
    if (descriptors.empty()) {
        // At least 1 ms, so a short wait does not spin.
        int milliseconds = static_cast<int>(std::ceil(seconds * 1000));
        SDL_WaitEventTimeout(nullptr, std::max(1, milliseconds));
    } else if (m_displayFd >= 0) {
        // Events SDL has already read are no longer on the connection: wait only when none is
        // queued, polling the connection beside the descriptors.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            seconds = 0;
        m_polled.assign(1, pollfd { m_displayFd, POLLIN, 0 });
        m_polled.insert(m_polled.end(), descriptors.begin(), descriptors.end());
        Fnd::Waiter::wait(seconds, m_polled);
        for (std::size_t i = 0; i < descriptors.size(); ++i)
            descriptors[i].revents = m_polled[i + 1].revents;
    } else {
        // No connection to poll: wait in the queue in short steps, then look at the descriptors.
        constexpr int descriptorStep = 10;
        int milliseconds = static_cast<int>(std::ceil(seconds * 1000));
        SDL_WaitEventTimeout(nullptr, std::clamp(milliseconds, 1, descriptorStep));
        Fnd::Waiter::wait(0, descriptors);
    }
    if (m_attached)
        m_service();
}

void EventWaiter::wake()
{
    // Both: the loop may be waiting in the queue or polling descriptors.
    Fnd::Waiter::wake();
    if (!m_attached)
        return;
    SDL_Event event {};
    event.type = m_wakeEventType;
    SDL_PushEvent(&event);
}

}
