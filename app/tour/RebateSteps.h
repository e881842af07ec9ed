#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of rebate/, in the groups that tourSteps() joins.
class RebateSteps {
public:
    RebateSteps() = delete;

    // Rebate applications of demo002.
    static std::vector<TourStep> applications();
    // Rebate records of demo004 and the rebate block of a detail page.
    static std::vector<TourStep> records();
    // The rebate views that no screen shows.
    static std::vector<TourStep> sideViews();
    // Game transfer.
    static std::vector<TourStep> transfer();
};

}
