#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of channels/, in the groups that tourSteps() joins.
class ChannelsSteps {
public:
    ChannelsSteps() = delete;

    // The discount and H5 channel pages, their video strips and the limited-time page.
    static std::vector<TourStep> pages();
    // The BT channel page.
    static std::vector<TourStep> btPage();
};

}
