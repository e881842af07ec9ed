#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of install/, in the groups that tourSteps() joins.
class InstallSteps {
public:
    InstallSteps() = delete;

    // The install tip, the repair tool and the trust guide.
    static std::vector<TourStep> help();
};

}
