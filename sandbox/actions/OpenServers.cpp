/*
 * Builds the SQL expression for a server's open time, taking today's start from the clock at each
 * call.
 */
#include "sandbox/actions/OpenServers.h"

#include "sandbox/Clock.h"

namespace Sandbox {

std::string OpenServers::openTimeSql(const Clock& clock)
{
    // With open_day 1 and open_minute 600 a row opens 86400 + 36000 seconds after today's start,
    // at 10:00 tomorrow. Build the text anew for each query, as the day in it is fixed.
    return "(CASE WHEN game_servers.open_day IS NULL THEN game_servers.begintime ELSE "
        + std::to_string(Clock::dayStart(clock.now())) + " + game_servers.open_day * 86400 + game_servers.open_minute * 60 END)";
}

}
