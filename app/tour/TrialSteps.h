#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of trial/, in the groups that tourSteps() joins.
class TrialSteps {
public:
    TrialSteps() = delete;

    // Trial play.
    static std::vector<TourStep> pages();
};

}
