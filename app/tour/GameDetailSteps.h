#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of gamedetail/, in the groups that tourSteps() joins.
class GameDetailSteps {
public:
    GameDetailSteps() = delete;

    // The H5 game player and a detail page's video preview.
    static std::vector<TourStep> player();
    // The game detail pages of each game type on each tab.
    static std::vector<TourStep> pages();
    // A recharge pack and a shared code drawn from a pack.
    static std::vector<TourStep> gifts();
    // The reservation card of a game that grants a voucher.
    static std::vector<TourStep> reservationCard();
};

}
