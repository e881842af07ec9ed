#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of usercenter/, in the groups that tourSteps() joins.
class UserCenterSteps {
public:
    UserCenterSteps() = delete;

    // The Me tab logged out.
    static std::vector<TourStep> loggedOut();
    // The consent pop-up, personal information, settings, my games and gifts, footprints.
    static std::vector<TourStep> profile();
    // The Me tab logged in, its gift-code cards and the older panel.
    static std::vector<TourStep> loggedIn();
    // The Me tab logged in again.
    static std::vector<TourStep> loggedInAgain();
};

}
