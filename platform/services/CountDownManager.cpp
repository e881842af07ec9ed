/*
 * Drives the shared count-down with one repeating timer. start and stop use m_timer as the running
 * flag, so repeated calls do nothing, and the destructor stops the timer because its block holds
 * `this`.
 */
#include "platform/services/CountDownManager.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace Svc {

CountDownManager::CountDownManager(Fnd::Environment& environment)
    : m_environment(environment)
{
    environment.get<Fnd::NotificationCenter>();
    environment.get<Fnd::RunLoop>();
}

CountDownManager::~CountDownManager() { stop(); }

CountDownManager& CountDownManager::shared() { return Fnd::Environment::current().get<CountDownManager>(); }

void CountDownManager::start()
{
    if (m_timer)
        return;
    m_timer = Fnd::Timer::make(1, true, [this](Fnd::Timer&) { tick(); });
    m_environment.get<Fnd::RunLoop>().addTimer(m_timer, Fnd::RunLoopMode::Common);
}

void CountDownManager::stop()
{
    if (!m_timer)
        return;
    // The timer may be the one running this call: keep it alive until it returns.
    auto timer = std::move(m_timer);
    timer->invalidate();
}

void CountDownManager::tick()
{
    // Counted before the post, so observers read the new value: a count_down of 90 shows 87 at the
    // third tick.
    ++m_elapsed;
    m_environment.get<Fnd::NotificationCenter>().post(tickNotification);
}

}
