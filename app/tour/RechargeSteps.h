#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of recharge/, in the groups that tourSteps() joins.
class RechargeSteps {
public:
    RechargeSteps() = delete;

    // The recharge tab and page logged out.
    static std::vector<TourStep> loggedOut();
    // The recharge amount sheets and the web cashier.
    static std::vector<TourStep> amountSheets();
    // The logged-in recharge page with its sheets.
    static std::vector<TourStep> page();
    // The recharge-success banner and the failure page.
    static std::vector<TourStep> bannerAndFailure();
    // The multi-currency page, its channel sheet and its success pop-up.
    static std::vector<TourStep> multiCurrency();
};

}
