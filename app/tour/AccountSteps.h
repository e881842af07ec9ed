#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of account/, in the groups that tourSteps() joins.
class AccountSteps {
public:
    AccountSteps() = delete;

    // The login and registration screens, the demo user's login, and the account pages.
    static std::vector<TourStep> login();
};

}
