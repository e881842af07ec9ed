#include "platform/foundation/Timer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace Fnd {

namespace {
// The shortest interval of a repeating timer, as the platform's timers have.
constexpr double timerMinimumRepeatInterval = 0.0001;
}

Timer::Timer(double interval, bool repeats, Block block)
    : m_interval(std::max(interval, 0.0))
    , m_repeats(repeats)
    , m_fireDate(Clock::main().now() + std::max(interval, 0.0))
    , m_block(std::move(block))
{
    if (m_repeats)
        m_interval = std::max(m_interval, timerMinimumRepeatInterval);
}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::make(double interval, bool repeats, Block block)
{
    return std::make_shared<Timer>(interval, repeats, std::move(block));
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Block block)
{
    auto timer = make(interval, repeats, std::move(block));
    RunLoop::main().addTimer(timer, RunLoopMode::Default);
    return timer;
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, std::function<void()> block)
{
    return scheduled(interval, repeats, Block([block = std::move(block)](Timer&) {
        if (block)
            block();
    }));
}

void Timer::fire()
{
    if (!m_valid)
        return;
    // Keep the timer and its block alive while the block runs, even if it invalidates us.
    auto keepAlive = weak_from_this().lock();
    auto block = m_block;
    if (block)
        block(*this);
    if (!m_repeats)
        invalidate();
}

void Timer::fireFromRunLoop(double now)
{
    if (!m_valid)
        return;
    if (m_repeats && std::isfinite(m_fireDate)) {
        // Next tick after now, in phase with the old fire date; missed ticks are skipped.
        double ticks = std::floor((now - m_fireDate) / m_interval) + 1;
        double next = m_fireDate + std::max(ticks, 1.0) * m_interval;
        if (next <= now)
            next += m_interval;
        m_fireDate = next;
    }
    fire();
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    // The loop may hold the last reference; stay alive until done. The caller may be the
    // block itself, which runs from a copy.
    auto keepAlive = weak_from_this().lock();
    Block released = std::move(m_block);
    m_block = nullptr;
    if (m_runLoop) {
        auto* loop = m_runLoop;
        m_runLoop = nullptr;
        loop->removeTimer(this);
    }
}

void Timer::setFireDate(double date) { m_fireDate = date; }

}
