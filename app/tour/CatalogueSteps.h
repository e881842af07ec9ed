#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of catalogue/, in the groups that tourSteps() joins.
class CatalogueSteps {
public:
    CatalogueSteps() = delete;

    // The ranking, the reservation pages and the older classify page.
    static std::vector<TourStep> rankingAndReservations();
    // The new-server pages, the server-open table and the search screen.
    static std::vector<TourStep> serversAndSearch();
};

}
