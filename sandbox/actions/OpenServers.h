#pragma once

#include "sandbox/Forward.h"

#include <string>

namespace Sandbox {

// When a server of game_servers opens: at its begintime, or, for a row with open_day, at
// open_minute of the day open_day days from the clock's today (UTC+8).
class OpenServers {
public:
    OpenServers() = delete;

    // An SQL expression for a row's open time in Unix seconds, reading the columns of
    // game_servers; the clock's day start is written into it as a number.
    static std::string openTimeSql(const Clock&);
};

}
