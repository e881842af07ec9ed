/*
 * Turns channel positions into button slots, in a fixed order that decides which button yields on
 * a clash.
 */
#include "catalogue/ClassifyTypeSlots.h"

#include "kernel/startup/AppDelegate.h"

#include <algorithm>

std::array<int, 3> ClassifyTypeSlots::slots()
{
    const AppDelegate& app = AppDelegate::shared();
    const int tj = app.typeIndexTJ;
    std::array<int, 3> result {};
    const int positions[] = { app.typeIndexBT, app.typeIndexZK, app.typeIndexH5 };
    for (std::size_t i = 0; i < result.size(); ++i) {
        int p = positions[i];
        if (p <= 0)
            continue;
        int slot = (tj >= 1 && tj < p) ? p - 1 : p;
        // Slots start at 1, so the zeros of places without a button never match.
        while (std::find(result.begin(), result.end(), slot) != result.end())
            ++slot;
        result[i] = slot;
    }
    return result;
}
