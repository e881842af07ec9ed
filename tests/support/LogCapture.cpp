/*
 * Swaps the log's sink for one that stores each line under a mutex and can park the logging thread
 * on a chosen line. The sink and the capture share one state block, whose condition variable
 * serves both the parked thread and the test waiting for it.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <chrono>

namespace TestSupport {

LogCapture::LogCapture(Debug debug)
    : m_lines(std::make_shared<Lines>())
{
    m_previousDebug = Fnd::Log::setDebug(debug == Debug::on);
    // The sink holds its own reference to the shared state, not to the capture object.
    m_previous = Fnd::Log::setSink([lines = m_lines](std::string_view line) {
        std::unique_lock lock(lines->mutex);
        lines->lines.emplace_back(line);
        if (lines->holdAt.empty() || line.find(lines->holdAt) == std::string_view::npos)
            return;
        // Cleared before parking, so one call of holdAt() stops one line and later matches pass.
        lines->holdAt.clear();
        lines->held = true;
        lines->changed.notify_all();
        // The wait gives up the mutex, which lets lines() and release() in meanwhile.
        lines->changed.wait(lock, [&] { return !lines->held; });
    });
}

LogCapture::~LogCapture()
{
    // Comes first, since a thread still parked in the sink would otherwise have nobody left to
    // wake it.
    release();
    Fnd::Log::setSink(std::move(m_previous));
    Fnd::Log::setDebug(m_previousDebug);
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard lock(m_lines->mutex);
    return m_lines->lines;
}

int LogCapture::count(std::string_view text) const
{
    std::lock_guard lock(m_lines->mutex);
    return static_cast<int>(std::count_if(m_lines->lines.begin(), m_lines->lines.end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void LogCapture::clear()
{
    std::lock_guard lock(m_lines->mutex);
    m_lines->lines.clear();
}

void LogCapture::holdAt(std::string text)
{
    std::lock_guard lock(m_lines->mutex);
    m_lines->holdAt = std::move(text);
}

bool LogCapture::waitUntilHeld(double seconds)
{
    std::unique_lock lock(m_lines->mutex);
    return m_lines->changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_lines->held; });
}

void LogCapture::release()
{
    std::lock_guard lock(m_lines->mutex);
    // Also drops a hold that no line has met yet.
    m_lines->holdAt.clear();
    m_lines->held = false;
    m_lines->changed.notify_all();
}

}
