/*
 * Splits a number of seconds into days and hours and picks the text by what is left. Hours rounded
 * down choose the form, hours rounded up are printed: 100000 seconds is 1 day and 3.78 hours,
 * shown as "1天4小时".
 */
#include "kernel/util/LimitTimeText.h"

#include "platform/foundation/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::string LimitTimeText::remaining(std::int64_t rest, bool singlePrecision)
{
    constexpr std::int64_t day = 86400;
    constexpr int mostDays = std::numeric_limits<int>::max();
    rest = std::max<std::int64_t>(rest, 0);
    const double dayCount = singlePrecision ? std::floor(static_cast<float>(rest) / 86400.0f) : static_cast<double>(rest / day);
    int days = mostDays;
    double hours = static_cast<double>(rest % day) / 3600;
    // Checked before the cast, since converting a double beyond int's range is undefined.
    if (dayCount <= mostDays) {
        days = static_cast<int>(dayCount);
        // Hours can fall just below 0 in single precision: 17279999 becomes 17280000 as a float,
        // giving 200 days, and only the days are shown.
        hours = static_cast<double>(rest - std::int64_t { days } * day) / 3600;
    }
    auto hoursDown = static_cast<int>(std::floor(hours));
    auto hoursUp = static_cast<int>(std::ceil(hours));
    if (days >= 1 && hoursDown >= 1)
        return Fnd::format("%d天%d小时", days, hoursUp);
    if (days >= 1)
        return Fnd::format("%d天", days);
    if (hoursDown >= 1)
        return Fnd::format("%d小时", hoursUp);
    return Fnd::format("%d分钟", static_cast<int>(std::ceil(static_cast<double>(rest) / 60)));
}
