#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Fnd {
class RunLoop;
class Timer;
}

namespace Svc {

// A player's periodic time observers: each a common-mode timer of the run loop that reports the
// player's time while it plays, and all of them told once of the end time.
class VideoTimeObservers {
public:
    using Observer = std::function<void(double)>;

    VideoTimeObservers() = default;
    ~VideoTimeObservers();
    VideoTimeObservers(const VideoTimeObservers&) = delete;
    VideoTimeObservers& operator=(const VideoTimeObservers&) = delete;

    // Every `interval` seconds calls `observer` with `time()` while `playing()`; returns its id.
    std::uint64_t add(Fnd::RunLoop&, double interval, Observer observer, std::function<bool()> playing,
        std::function<double()> time);
    void remove(std::uint64_t id);
    // Calls every observer once with `time`.
    void tellAll(double time) const;
    size_t count() const { return m_observers.size(); }

private:
    std::map<std::uint64_t, std::shared_ptr<Fnd::Timer>> m_timers;
    std::map<std::uint64_t, Observer> m_observers;
    std::uint64_t m_next { 1 };
};

}
