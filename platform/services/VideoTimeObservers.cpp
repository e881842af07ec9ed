/*
 * Keeps each observer twice under one id: in its timer's callback for the periodic reports, and in
 * a map for tellAll. Timers are invalidated on removal and destruction, since the run loop was
 * given them too.
 */
#include "platform/services/VideoTimeObservers.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace Svc {

VideoTimeObservers::~VideoTimeObservers()
{
    for (auto& [id, timer] : m_timers)
        timer->invalidate();
}

std::uint64_t VideoTimeObservers::add(Fnd::RunLoop& loop, double interval, Observer observer,
    std::function<bool()> playing, std::function<double()> time)
{
    const std::uint64_t id = m_next++;
    m_observers[id] = observer;
    auto timer = Fnd::Timer::make(interval, true,
        [observer = std::move(observer), playing = std::move(playing), time = std::move(time)](Fnd::Timer&) {
            if (playing())
                observer(time());
        });
    m_timers[id] = timer;
    loop.addTimer(timer, Fnd::RunLoopMode::Common);
    return id;
}

void VideoTimeObservers::remove(std::uint64_t id)
{
    if (auto found = m_timers.find(id); found != m_timers.end()) {
        found->second->invalidate();
        m_timers.erase(found);
    }
    m_observers.erase(id);
}

void VideoTimeObservers::tellAll(double time) const
{
    // Walks a copy, so an observer may add or remove observers while being told; one removed
    // meanwhile still gets this call.
    auto observers = m_observers;
    for (auto& [id, observer] : observers)
        observer(time);
}

}
