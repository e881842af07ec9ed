#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of vip/, in the groups that tourSteps() joins.
class VipSteps {
public:
    VipSteps() = delete;

    // The stable edition's offer, purchase and pay pages.
    static std::vector<TourStep> edition();
    // The membership pages: trial, tasks, pay types, purchase, centre and purchase service.
    static std::vector<TourStep> membership();
};

}
