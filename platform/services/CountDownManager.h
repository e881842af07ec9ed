#pragma once

#include <cstdint>
#include <memory>

namespace Fnd {
class Environment;
class Timer;
}

namespace Svc {

// The process-wide one-second count-down ticker that list rows share: while started, a
// repeating timer of the main run loop (common modes) adds 1 to the elapsed seconds every
// second and then posts "CountDownNotification". Rows show `count_down - elapsedSeconds()`.
class CountDownManager {
public:
    static constexpr const char* tickNotification = "CountDownNotification";

    explicit CountDownManager(Fnd::Environment&);
    ~CountDownManager();
    static CountDownManager& shared();

    // Starts the timer unless it runs.
    void start();
    // Sets the elapsed seconds to 0 (a reply brought fresh remaining times).
    void reload() { m_elapsed = 0; }
    // Invalidates and drops the timer; the elapsed seconds stay.
    void stop();
    bool isRunning() const { return m_timer != nullptr; }
    std::int64_t elapsedSeconds() const { return m_elapsed; }

private:
    void tick();

    Fnd::Environment& m_environment;
    std::shared_ptr<Fnd::Timer> m_timer;
    std::int64_t m_elapsed { 0 };
};

}
