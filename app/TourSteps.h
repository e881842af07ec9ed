#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZenthoApp {

class TourRunner;

// One step of the tour: its name (the PNG's name) and what it does; false when it could not
// be done (no screenshot is then written for it).
struct TourStep {
    std::string name;
    std::function<bool(TourRunner&)> action;
};

// The steps in order: the groups of app/tour/<Feature>Steps.cpp, joined in TourSteps.cpp.
const std::vector<TourStep>& tourSteps();

}
