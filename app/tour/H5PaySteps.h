#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's step on the H5 player's WeChat pay road, after the player's own steps.
class H5PaySteps {
public:
    H5PaySteps() = delete;

    // The game's "wxPay" through the cashier app: its result shown in the game.
    static std::vector<TourStep> wxPay();
};

}
