#pragma once

#include "platform/foundation/RunLoopMode.h"

#include <functional>
#include <limits>
#include <memory>

namespace Fnd {

class RunLoop;

// A timer of the main run loop, on the clock's monotonic scale (Clock::now()).
//
// A scheduled timer is in Default mode; RunLoop::addTimer can add it for Common (or
// Tracking) too. A repeating timer that falls due while it cannot run (the loop is
// tracking, or a handler took long) fires once when it can, then keeps its phase: its next
// fire date is the first fireDate + k * interval after now; missed ticks are not replayed.
// Setting the fire date to distantFuture() pauses the timer; setting it again resumes it.
//
// The timer owns its block (and so whatever the block captures, its "target") until it is
// invalidated; a non-repeating timer invalidates itself after firing. The run loop owns a
// timer that is added to it until it is invalidated. Main thread only.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    static constexpr double distantFuture() { return std::numeric_limits<double>::infinity(); }

    // A timer not yet added to a run loop; its fire date is now + interval.
    static std::shared_ptr<Timer> make(double interval, bool repeats, Block block);
    // Made and added to the main run loop in Default mode.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block);
    // The same with a block that takes no argument.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, std::function<void()> block);

    Timer(double interval, bool repeats, Block block);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Runs the block now, outside the schedule. A non-repeating timer is invalidated by it;
    // a repeating one keeps its fire date.
    void fire();
    // Stops the timer for good, takes it off its run loop and releases its block.
    void invalidate();
    bool isValid() const { return m_valid; }

    bool repeats() const { return m_repeats; }
    double timeInterval() const { return m_interval; }
    // Monotonic time of the next firing.
    double fireDate() const { return m_fireDate; }
    void setFireDate(double date);

private:
    friend class RunLoop;

    // Called by the run loop when the timer is due at `now`: moves a repeating timer's fire
    // date past now, runs the block, and invalidates a non-repeating one.
    void fireFromRunLoop(double now);

    double m_interval;
    bool m_repeats;
    bool m_valid { true };
    double m_fireDate;
    Block m_block;
    RunLoop* m_runLoop { nullptr };
};

}
