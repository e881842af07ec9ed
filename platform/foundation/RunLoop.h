#pragma once

#include "platform/foundation/BusyToken.h"
#include "platform/foundation/RunLoopMode.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

class Clock;
class Environment;
class RunLoopSource;
class Timer;
class Waiter;

// The main run loop: one per Environment (env.get<RunLoop>() or RunLoop::main()), driven on
// the main thread. Everything the client sees happens on it: timers, delayed performs,
// main-queue blocks, network completions, animation steps and notifications.
//
// A turn of the loop (runOnce) first runs the main-queue blocks that were queued when the
// turn began (first in, first out; a block queued by a block runs on the next turn), then
// fires every timer and delayed perform that is due now and may run in the current mode,
// in order of fire date (ties: in order of scheduling).
//
// Modes: the loop runs in Default, or in Tracking between enterTracking() and
// leaveTracking() (a scroll view tracking or decelerating). Scheduled timers and delayed
// performs are Default mode: they wait while tracking. Timers added for Common, and the main
// queue (async and after), run in both.
//
// Idle work (whenIdle) runs only in a turn in which nothing else ran: one block, alone, in
// Default mode. Before each such turn run() waits without blocking, so the waiter sees the
// window's events and frames between two of them.
//
// Real clock: run() loops until stop(), waiting through the waiter until the next due time
// or a wake-up. Virtual clock (tests): advance() moves the clock and runs what falls due on
// the way; runUntilIdle() runs without moving the clock until nothing is left to do.
class RunLoop {
public:
    using Block = std::function<void()>;

    static constexpr double defaultIdleLimit = 10.0;

    // Real seconds runUntilIdle(), runUntilOnlyTransitions() and settle() wait for work of
    // other threads before giving up (defaultIdleLimit until set); tests set it from their
    // machine. Any thread.
    static void setIdleLimit(double seconds);
    static double idleLimit();

    explicit RunLoop(Environment&);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The run loop of the current environment.
    static RunLoop& main();

    Clock& clock() { return m_clock; }

    // --- Modes (the UI layer's scroll views call these; nesting counts).
    void enterTracking();
    void leaveTracking();
    bool isTracking() const { return m_trackingDepth > 0; }
    // Default or Tracking.
    RunLoopMode currentMode() const { return isTracking() ? RunLoopMode::Tracking : RunLoopMode::Default; }

    // --- Timers. Adding a timer again (another mode) widens its modes. The loop keeps the
    // timer until it is invalidated.
    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode = RunLoopMode::Default);

    // --- Delayed performs: `action` runs after `delay` seconds in Default mode (or the
    // modes given). The loop keeps `target` (and the action) until it has run or is
    // cancelled; target and selector identify the request for cancelling.
    void performAfterDelay(std::shared_ptr<const void> target, std::string selector, double delay, Block action,
        RunLoopMode mode = RunLoopMode::Default);
    // Cancels the pending requests of `target` with that selector.
    void cancelPerform(const void* target, std::string_view selector);
    // Cancels every pending request of `target`.
    void cancelPerforms(const void* target);
    // Number of pending requests of `target` with that selector (for tests).
    int pendingPerforms(const void* target, std::string_view selector) const;

    // --- Main queue: any thread. Runs in all modes, first in, first out, after the current
    // handler. dispatchAfter counts its delay from the call.
    void dispatchAsync(Block block);
    void dispatchAfter(double delay, Block block);

    // --- Idle work: main thread. `block` runs in a turn of its own once no main-queue block,
    // timer or source has anything to run, first in, first out, one a turn; never while
    // tracking. Pending idle work keeps the loop from being idle.
    void whenIdle(Block block);
    bool hasIdleWork() const { return !m_idleQueue.empty() && !isTracking(); }
    // Whether a main-queue block or a timer may run now (idle work aside).
    bool hasWorkNow();

    // --- Work in progress that keeps the loop from being idle (network, animations). Any
    // thread. `what` appears in the report of a run-until-idle that gives up.
    BusyToken beginBusy(BusyKind kind, std::string what = {});
    int busyCount(BusyKind kind) const;

    // --- Running.
    // One turn at the current time. Returns whether anything ran.
    bool runOnce();
    // Runs turns until no timer is due now, the main queue is empty, no idle work is left, no
    // transfer is in flight and no transition runs; waits (through the waiter) for work of other threads. Never
    // moves the clock. Gives up after `realLimit` seconds of real time (idleLimit()): logs
    // what is still busy and returns false.
    bool runUntilIdle() { return runUntilIdle(idleLimit()); }
    bool runUntilIdle(double realLimit);
    // As runUntilIdle, but also returns (true) as soon as only transitions keep the loop
    // busy: a caller on the virtual clock then moves the clock through them.
    bool runUntilOnlyTransitions() { return runUntilOnlyTransitions(idleLimit()); }
    bool runUntilOnlyTransitions(double realLimit);
    // Runs turns until `done` holds, waiting (through the waiter) for work of other threads
    // between them; never moves the clock. False when `realLimit` seconds of real time passed
    // first: for waits on work that real time moves (a video playing).
    bool runUntil(const std::function<bool()>& done, double realLimit);
    // Virtual clock: runs until idle, moving the clock through running transitions and the
    // timers due on the way (at most `virtualLimit` seconds of it); transfers end in real
    // time. Real clock: runUntilIdle. False when it did not settle.
    bool settle(double virtualLimit = 60);
    // Virtual clock: moves the clock forward by `seconds`, stopping at every due time on the
    // way to run what falls due then (timers due at t run with the clock at t), and finally
    // runs what is due at the end. Main-queue blocks queued on the way run at the time they
    // were queued. Does not wait for other threads. Real clock: logs and does nothing.
    void advance(double seconds);
    // Real clock (the app): runs until stop(), waiting between turns.
    void run();
    // Any thread: makes run() return after its current turn.
    void stop();

    // Monotonic time of the next timer or perform that may run in the current mode;
    // infinity when none.
    double nextDueTime();

    // Another event loop this one drives (GLib's main context, see GLibMainContext): it runs
    // its ready work every turn, and its file descriptors and timeouts end a wait. The loop
    // keeps it until the loop goes.
    void addSource(std::shared_ptr<RunLoopSource> source);

    // The waiter; replacing it is done before the loop runs (the desktop window's).
    void setWaiter(std::shared_ptr<Waiter> waiter);
    // Wakes a waiting loop; any thread.
    void wake();

private:
    bool runUntilQuiet(double realLimit, bool transitionsCount);
    // Waits through the waiter until woken, the next due time (real clock) or `limit` seconds;
    // a negative limit: no limit but those.
    void waitForWork(double limit);

    friend class BusyToken;
    friend class Timer;

    struct Entry {
        std::shared_ptr<Timer> timer;
        RunLoopMode modes;
        std::uint64_t order;
        // Delayed performs only.
        std::shared_ptr<const void> target;
        std::string selector;
    };
    struct PendingAfter {
        double fireDate;
        Block block;
    };

    void endBusy(std::uint64_t id);
    void removeTimer(const Timer* timer);
    void takePendingAfters();
    bool runMainQueue();
    bool runIdleBlock();
    bool fireDueTimers();
    std::string busyReport() const;

    Environment& m_environment;
    Clock& m_clock;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextOrder { 0 };
    int m_trackingDepth { 0 };

    mutable std::mutex m_queueMutex;
    std::deque<Block> m_mainQueue;
    std::vector<PendingAfter> m_pendingAfters;
    std::deque<Block> m_idleQueue;
    std::map<std::uint64_t, std::pair<BusyKind, std::string>> m_busy;
    std::uint64_t m_nextBusyId { 1 };

    std::shared_ptr<Waiter> m_waiter;
    std::vector<std::shared_ptr<RunLoopSource>> m_sources;
    std::atomic<bool> m_stopRequested { false };
};

}
