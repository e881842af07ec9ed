#include "tests/support/LogCapture.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture(Debug debug)
    : m_lines(std::make_shared<Lines>())
{
    m_previousDebug = Fnd::Log::setDebug(debug == Debug::on);
    m_previous = Fnd::Log::setSink([lines = m_lines](std::string_view line) {
        std::lock_guard lock(lines->mutex);
        lines->lines.emplace_back(line);
    });
}

LogCapture::~LogCapture()
{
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

}
