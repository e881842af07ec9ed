#pragma once

#include <cstdint>
#include <string>

// The remaining time of a limited-time offer as the offer's pages show it, for a rest above 0
// seconds: "%d天%d小时" (whole days, hours rounded up) when a day and an hour are left,
// "%d天" with a day and less than an hour, "%d小时" (rounded up) with an hour, else "%d分钟"
// (minutes rounded up). singlePrecision divides the days in single precision, as the
// limited-time row and the detail page's count-down do. A day count past the largest int
// shows as that int, with the hours left in the day.
class LimitTimeText {
public:
    LimitTimeText() = delete;
    static std::string remaining(std::int64_t rest, bool singlePrecision = false);
};
