#include "platform/foundation/Waiter.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <ctime>

namespace Fnd {

Waiter::Waiter()
    : m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

Waiter::~Waiter()
{
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void Waiter::wait(double seconds, std::span<pollfd> descriptors)
{
    for (auto& descriptor : descriptors)
        descriptor.revents = 0;
    m_polled.clear();
    m_polled.push_back({ m_wakeFd, POLLIN, 0 });
    m_polled.insert(m_polled.end(), descriptors.begin(), descriptors.end());

    // The wake descriptor is written only while a wait sleeps; a wake before it is seen here.
    m_sleeping.store(true);
    bool woken = m_woken.exchange(false);
    timespec limit {};
    bool limited = seconds >= 0 && std::isfinite(seconds) && seconds < 1e9;
    if (woken) {
        limited = true;
    } else if (limited) {
        limit.tv_sec = static_cast<time_t>(seconds);
        limit.tv_nsec = static_cast<long>((seconds - static_cast<double>(limit.tv_sec)) * 1e9);
    }
    int ready = ::ppoll(m_polled.data(), m_polled.size(), limited ? &limit : nullptr, nullptr);
    if (ready > 0 && m_polled[0].revents) {
        // Cleared while still sleeping: a wake that comes now writes again, and is kept.
        m_woken.store(false);
        std::uint64_t count = 0;
        [[maybe_unused]] auto ignored = ::read(m_wakeFd, &count, sizeof(count));
    }
    m_sleeping.store(false);
    if (ready <= 0)
        return;
    for (std::size_t i = 0; i < descriptors.size(); ++i)
        descriptors[i].revents = m_polled[i + 1].revents;
}

void Waiter::wake()
{
    m_woken.store(true);
    if (m_sleeping.load()) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto ignored = ::write(m_wakeFd, &one, sizeof(one));
    }
}

}
