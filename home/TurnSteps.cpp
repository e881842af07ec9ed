/*
 * Chains queued closures through the main loop. add and addNext start the chain only when none is
 * running, schedule books the front step, and runNext pops it, runs it and books the next, until
 * finish clears the running flag.
 */
#include "home/TurnSteps.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

TurnSteps::TurnSteps()
    : m_self(std::make_shared<TurnSteps*>(this))
{
}

TurnSteps::~TurnSteps()
{
    if (m_timer)
        m_timer->invalidate();
}

void TurnSteps::add(Step step, Turn turn)
{
    m_steps.push_back({ std::move(step), turn });
    if (!m_running) {
        m_running = true;
        schedule();
    }
}

void TurnSteps::addNext(Step step, Turn turn)
{
    m_steps.push_front({ std::move(step), turn });
    if (!m_running) {
        m_running = true;
        schedule();
    }
}

void TurnSteps::schedule()
{
    // The destructor invalidates only the timer, so a pending idle call can outlive this object;
    // it then finds the weak pointer expired and does nothing.
    std::weak_ptr<TurnSteps*> weak = m_self;
    auto run = [weak] {
        if (auto self = weak.lock())
            (*self)->runNext();
    };
    if (m_steps.front().turn == Turn::Idle)
        Fnd::RunLoop::main().whenIdle(std::move(run));
    else
        m_timer = Fnd::Timer::scheduled(0, false, std::move(run));
}

void TurnSteps::runNext()
{
    m_timer = nullptr;
    if (m_steps.empty()) {
        m_running = false;
        return;
    }
    Step step = std::move(m_steps.front().step);
    m_steps.pop_front();
    // The step may drop this object (its owner closed): keep a way to tell.
    std::weak_ptr<TurnSteps*> alive = m_self;
    step();
    // After hold, m_running stays true, so steps added meanwhile just queue up and resume books
    // them.
    if (!alive.lock() || m_held)
        return;
    if (!m_steps.empty()) {
        schedule();
        return;
    }
    finish();
}

void TurnSteps::resume()
{
    if (!m_held)
        return;
    m_held = false;
    if (!m_steps.empty())
        schedule();
    else
        finish();
}

void TurnSteps::finish()
{
    m_running = false;
    // The callback is moved out and the flag cleared first, so it may queue new steps or set
    // another callback.
    if (auto done = std::move(m_done)) {
        m_done = nullptr;
        done();
    }
}
