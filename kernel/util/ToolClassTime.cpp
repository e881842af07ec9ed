/*
 * Reads the wall clock in seconds and formats such timestamps with calendar-year patterns.
 */
#include "kernel/util/ToolClass.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

std::int64_t ToolClass::getCurrentTime()
{
    return Fnd::Clock::main().wallSeconds();
}

// In Unicode date patterns 'Y' is the week-based year, which can differ from the calendar year
// around New Year. Quoted text is kept: "YYYY 'Y'" becomes "yyyy 'Y'".
std::string ToolClass::calendarYearPattern(std::string_view pattern)
{
    std::string result(pattern);
    bool quoted = false;
    for (char& c : result) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == 'Y')
            c = 'y';
    }
    return result;
}

std::string ToolClass::getDateFromTimestamp(std::int64_t seconds, const Fnd::Str& format)
{
    return Fnd::DateFormatter::format(seconds, calendarYearPattern(format.utf8()));
}
