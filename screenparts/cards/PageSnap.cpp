/*
 * Picks the page where a paged strip comes to rest, by whole-number division, a velocity nudge and
 * a clamp around dragPage.
 */
#include "screenparts/cards/PageSnap.h"

#include <algorithm>

std::int64_t PageSnap::page(std::int64_t x, std::int64_t step, double velocity, std::int64_t dragPage)
{
    // x 390 with step 375 gives page 1 and rest 15, so a velocity of 0.5 proposes page 2.
    std::int64_t index = step == 0 ? 0 : x / step;
    std::int64_t rest = x - index * step;
    if (rest > 10 && velocity > 0.3)
        ++index;
    if (velocity < -0.3 && index > 0)
        --index;
    return std::min(std::max(index, dragPage - 1), dragPage + 1);
}
