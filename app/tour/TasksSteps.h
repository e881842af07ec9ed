#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of tasks/, in the groups that tourSteps() joins.
class TasksSteps {
public:
    TasksSteps() = delete;

    // The older task pages.
    static std::vector<TourStep> olderPages();
    // The task centre, the daily sign-in and the novice, rookie and daily task pages.
    static std::vector<TourStep> taskPages();
};

}
