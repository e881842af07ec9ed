#include "core/screens/StandInScreens.h"

// Every screen and view is built: no least form is left.
std::span<const StandInScreens::Screen> StandInScreens::all() { return {}; }

std::string StandInScreens::summary()
{
    std::string line = "stand-in screens:";
    if (all().empty())
        return line + " none";
    for (const auto& screen : all())
        line += std::string(&screen == all().data() ? " " : ", ") + screen.className;
    return line;
}
