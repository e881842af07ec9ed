#pragma once

#include <deque>
#include <functional>
#include <memory>

namespace Fnd {
class Timer;
}

// Work split into steps that run one a turn of the main loop, so that no turn runs all of it.
// Each step is a default-mode timer due at once: the steps wait while a scroll view tracks.
// An idle step runs instead as the loop's idle work, in a turn in which nothing else runs; the
// steps after it wait for it. A step may add further steps (they run after those already
// queued). Dropping the object drops the steps not yet run.
class TurnSteps {
public:
    using Step = std::function<void()>;
    enum class Turn { Next, Idle };

    TurnSteps();
    ~TurnSteps();
    TurnSteps(const TurnSteps&) = delete;
    TurnSteps& operator=(const TurnSteps&) = delete;

    // Queues a step; the first one queued while idle runs on the next turn (or idle one).
    void add(Step step, Turn turn = Turn::Next);
    // Queues a step before those already queued.
    void addNext(Step step, Turn turn = Turn::Next);
    // Called by the running step: the steps after it wait, without taking a turn, until
    // resume() (the step waits for another thread's work).
    void hold() { m_held = true; }
    void resume();
    // True from the first step queued until the last one has run.
    bool running() const { return m_running; }
    // Runs `done` on the turn of the last step, after it (replaces an earlier one).
    void whenDone(std::function<void()> done) { m_done = std::move(done); }

private:
    void schedule();
    void runNext();
    // After the last step: not running, `done` called.
    void finish();

    struct Queued {
        Step step;
        Turn turn;
    };
    std::deque<Queued> m_steps;
    std::function<void()> m_done;
    std::shared_ptr<Fnd::Timer> m_timer;
    // Lets a pending timer find out that this object is gone.
    std::shared_ptr<TurnSteps*> m_self;
    bool m_running { false };
    bool m_held { false };
};
