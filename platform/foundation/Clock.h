#pragma once

#include <atomic>
#include <cstdint>

namespace Fnd {

class Environment;

// The one source of time of the platform: monotonic time, wall time and layer media time.
// No other code reads the system clock.
//
// Real mode follows the host's clocks. Virtual mode (tests) stands still until the run loop
// advances it (RunLoop::advance); its wall time starts at a fixed date
// (defaultVirtualWallTime, 2024-03-01 12:00:00 in Asia/Shanghai) and moves with the
// monotonic time. Any thread may read the clock.
class Clock {
public:
    static constexpr double defaultVirtualWallTime = 1709265600.0;
    // Monotonic time of a fresh virtual clock; not 0, so that 0 can mean "never".
    static constexpr double virtualStartTime = 1000.0;

    explicit Clock(Environment&);
    explicit Clock(bool isVirtual);

    // The clock of the current environment.
    static Clock& main();

    bool isVirtual() const { return m_virtual; }

    // Seconds on a monotonic scale with an arbitrary origin. Timers run on this scale.
    double now() const;
    // Seconds since 1970 (UTC), with fractions.
    double wallTime() const;
    // Whole seconds since 1970, 64-bit.
    std::int64_t wallSeconds() const;
    // Sets the wall time; monotonic time does not jump. Works in both modes.
    void setWallTime(double secondsSince1970);
    // The layer media time: the monotonic time.
    double mediaTime() const { return now(); }

    // Virtual mode: moves the time forward by `seconds` without running anything. Tests use
    // RunLoop::advance, which runs what falls due on the way; this is its building block.
    // Ignored (logged) in real mode or for negative values.
    void advanceTimeOnly(double seconds);
    // Virtual mode: sets the monotonic time to `time` when it is later than now.
    void advanceTimeTo(double time);

    // Host monotonic seconds, for real-time limits only (e.g. how long run-until-idle may
    // wait); never for anything the client sees.
    static double hostSeconds();

private:
    bool m_virtual;
    std::atomic<double> m_virtualNow { virtualStartTime };
    // Wall time = m_wallOffset + now().
    std::atomic<double> m_wallOffset { 0 };
};

}
