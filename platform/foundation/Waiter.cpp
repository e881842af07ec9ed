#include "platform/foundation/Waiter.h"

#include <chrono>
#include <cmath>

namespace Fnd {

Waiter::~Waiter() = default;

void Waiter::wait(double seconds)
{
    std::unique_lock lock(m_mutex);
    if (!m_woken) {
        if (seconds < 0 || !std::isfinite(seconds))
            m_condition.wait(lock, [this] { return m_woken; });
        else
            m_condition.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_woken; });
    }
    m_woken = false;
}

void Waiter::wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_condition.notify_all();
}

}
