/*
 * Serves monotonic and wall time from either the host's clocks or a stored virtual value. Wall
 * time is an offset added to now(), so setting it changes the offset alone, while advancing
 * virtual time moves both.
 */
#include "platform/foundation/Clock.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"

#include <chrono>
#include <cmath>

namespace Fnd {

namespace {

double clockHostMonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double clockHostWallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}

Clock::Clock(Environment& environment)
    : Clock(environment.clockKind() == Environment::ClockKind::Virtual)
{
}

Clock::Clock(bool isVirtual)
    : m_virtual(isVirtual)
{
    // 1709265600 - 1000 = 1709264600, which gives the default date once now() is added. In real
    // mode the offset is sampled here once, so later changes to the host's wall clock are not
    // followed.
    if (m_virtual)
        m_wallOffset = defaultVirtualWallTime - virtualStartTime;
    else
        m_wallOffset = clockHostWallSeconds() - clockHostMonotonicSeconds();
}

Clock& Clock::main() { return Environment::current().get<Clock>(); }

double Clock::now() const { return m_virtual ? m_virtualNow.load() : clockHostMonotonicSeconds(); }

double Clock::wallTime() const { return m_wallOffset.load() + now(); }

// Rounds down before 1970 as well: -0.5 gives -1, where the cast alone would give 0.
std::int64_t Clock::wallSeconds() const { return static_cast<std::int64_t>(std::floor(wallTime())); }

void Clock::setWallTime(double secondsSince1970) { m_wallOffset = secondsSince1970 - now(); }

void Clock::advanceTimeOnly(double seconds)
{
    // The negated test also refuses NaN, which "seconds < 0" would let through.
    if (!m_virtual || !(seconds >= 0)) {
        log("Clock: advance ignored (real clock or negative step)");
        return;
    }
    m_virtualNow = m_virtualNow.load() + seconds;
}

void Clock::advanceTimeTo(double time)
{
    if (!m_virtual)
        return;
    if (time > m_virtualNow.load())
        m_virtualNow = time;
}

double Clock::hostSeconds() { return clockHostMonotonicSeconds(); }

}
