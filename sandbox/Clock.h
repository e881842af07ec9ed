#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Sandbox {

// The sandbox's "now", in seconds since 1970: the real clock, a fixed time, or a source the
// tests give (the client's virtual wall clock). Every handler that reads the time reads this.
// The platform's days turn at midnight UTC+8. Any thread may read or set it.
class Clock {
public:
    static constexpr std::int64_t dayOffset = 8 * 3600;
    static constexpr std::int64_t daySeconds = 24 * 3600;

    std::int64_t now() const;
    void set(std::int64_t secondsSince1970);
    void follow(std::function<std::int64_t()> source);
    void useRealTime();

    // Midnight UTC+8 of the day holding `time`.
    static std::int64_t dayStart(std::int64_t time);
    // `time` in UTC+8 by a strftime format ("%Y-%m-%d", "%H:%M" …).
    static std::string format(std::int64_t time, const char* format);

private:
    mutable std::mutex m_mutex;
    std::function<std::int64_t()> m_source;
};

}
