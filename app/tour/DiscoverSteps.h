#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of discover/, in the groups that tourSteps() joins.
class DiscoverSteps {
public:
    DiscoverSteps() = delete;

    // The Discover tab as the tab bar shows it.
    static std::vector<TourStep> tab();
    // The Discover tab's pages, the collections, the guides and the app centre page.
    static std::vector<TourStep> pages();
};

}
