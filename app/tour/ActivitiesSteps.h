#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of activities/, in the groups that tourSteps() joins.
class ActivitiesSteps {
public:
    ActivitiesSteps() = delete;

    // Activities and sharing.
    static std::vector<TourStep> pages();
};

}
