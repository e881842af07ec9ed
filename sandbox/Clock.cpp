/*
 * Reads time from a replaceable source, falling back to the system clock when none is set, and
 * does calendar work by shifting into UTC+8.
 */
#include "sandbox/Clock.h"

#include <ctime>

namespace Sandbox {

std::int64_t Clock::now() const
{
    std::function<std::int64_t()> source;
    {
        // Only the copy happens under the lock; a source that uses this clock itself would
        // otherwise deadlock.
        std::lock_guard lock(m_mutex);
        source = m_source;
    }
    return source ? source() : static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::set(std::int64_t secondsSince1970)
{
    follow([secondsSince1970] { return secondsSince1970; });
}

void Clock::follow(std::function<std::int64_t()> source)
{
    std::lock_guard lock(m_mutex);
    m_source = std::move(source);
}

void Clock::useRealTime() { follow(nullptr); }

std::int64_t Clock::dayStart(std::int64_t time)
{
    std::int64_t local = time + dayOffset;
    // Division truncates towards zero, so negative remainders need one day less: time -28801 gives
    // local -1, day -1 and result -115200.
    std::int64_t day = local / daySeconds - (local % daySeconds < 0 ? 1 : 0);
    return day * daySeconds - dayOffset;
}

std::string Clock::format(std::int64_t time, const char* format)
{
    std::time_t local = static_cast<std::time_t>(time + dayOffset);
    std::tm fields {};
    gmtime_r(&local, &fields);
    char text[64];
    auto length = std::strftime(text, sizeof text, format, &fields);
    return std::string(text, length);
}

}
