#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of trade/, in the groups that tourSteps() joins.
class TradeSteps {
public:
    TradeSteps() = delete;

    // Selling a game account.
    static std::vector<TourStep> selling();
    // The account-trade market and sub-account recycling.
    static std::vector<TourStep> marketAndRecycling();
    // A listing's detail, buying it, trade search and the trade records.
    static std::vector<TourStep> detailPurchaseAndRecords();
};

}
