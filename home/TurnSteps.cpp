#include "home/TurnSteps.h"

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

void TurnSteps::add(Step step)
{
    m_steps.push_back(std::move(step));
    if (!m_running) {
        m_running = true;
        schedule();
    }
}

void TurnSteps::addNext(Step step)
{
    m_steps.push_front(std::move(step));
    if (!m_running) {
        m_running = true;
        schedule();
    }
}

void TurnSteps::schedule()
{
    std::weak_ptr<TurnSteps*> weak = m_self;
    m_timer = Fnd::Timer::scheduled(0, false, [weak] {
        if (auto self = weak.lock())
            (*self)->runNext();
    });
}

void TurnSteps::runNext()
{
    m_timer = nullptr;
    if (m_steps.empty()) {
        m_running = false;
        return;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // The step may drop this object (its owner closed): keep a way to tell.
    std::weak_ptr<TurnSteps*> alive = m_self;
    step();
    if (!alive.lock())
        return;
    if (!m_steps.empty()) {
        schedule();
        return;
    }
    m_running = false;
    if (auto done = std::move(m_done)) {
        m_done = nullptr;
        done();
    }
}
