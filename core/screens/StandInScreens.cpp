#include "core/screens/StandInScreens.h"

namespace {

const StandInScreens::Screen standIns[] = {
    { "UserHomepageVC", "community" },
    { "ServiceVC", "messages and customer service" },
    { "GameReplyVC", "messages and customer service" },
    { "AppSuggestVC", "messages and customer service" },
    { "MessageVC", "messages and customer service" },
    { "UserAskQuestionVC", "community" },
};

}

std::span<const StandInScreens::Screen> StandInScreens::all() { return standIns; }

std::string StandInScreens::summary()
{
    std::string line = "stand-in screens:";
    for (const auto& screen : standIns)
        line += std::string(&screen == standIns ? " " : ", ") + screen.className;
    return line;
}
