/*
 * Words a number of seconds as days with hours, days, hours or minutes.
 */
#include "home/modules/LimitTimeText.h"

#include "platform/foundation/Format.h"

#include <cmath>

std::string LimitTimeText::remaining(std::int64_t rest, bool singlePrecision)
{
    auto days = singlePrecision ? static_cast<std::int64_t>(std::floor(static_cast<float>(rest) / 86400.0f))
                                : rest / 86400;
    double hours = static_cast<double>(rest - days * 86400) / 3600;
    // The rounded-down hours choose the wording and the rounded-up hours are printed: 5400 seconds
    // are 1.5 hours and read "2小时". Under an hour, 90 seconds read "2分钟".
    auto hoursDown = static_cast<int>(std::floor(hours));
    auto hoursUp = static_cast<int>(std::ceil(hours));
    if (days >= 1 && hoursDown >= 1)
        return Fnd::format("%d天%d小时", static_cast<int>(days), hoursUp);
    if (days >= 1)
        return Fnd::format("%d天", static_cast<int>(days));
    if (hoursDown >= 1)
        return Fnd::format("%d小时", hoursUp);
    return Fnd::format("%d分钟", static_cast<int>(std::ceil(static_cast<double>(rest) / 60)));
}
