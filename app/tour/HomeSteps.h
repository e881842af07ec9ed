#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of home/, in the groups that tourSteps() joins.
class HomeSteps {
public:
    HomeSteps() = delete;

    // What the start shows and the home tab with the server's pop-ups closed.
    static std::vector<TourStep> start();
    // The tab bar's centre button with its app centre.
    static std::vector<TourStep> appCenter();
    // The home tab of the logged-in demo user.
    static std::vector<TourStep> homeTab();
    // The update prompt and the home tab's pages.
    static std::vector<TourStep> pages();
    // The home tab in traditional characters.
    static std::vector<TourStep> homeTabTraditional();
    // The update prompt and the home tab's pages in traditional characters.
    static std::vector<TourStep> pagesTraditional();
};

}
