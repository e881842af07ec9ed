#include "core/screens/StandInScreens.h"

namespace {

const StandInScreens::Screen standIns[] = {
    { "CommentCell", "community" },
    { "MoveGameVC", "rebates and game transfer" },
    { "ShortVideoVC", "short video" },
    { "PlayFullVideoVC", "short video" },
    { "ShareVC", "activities, sharing and invitations" },
    { "Give648VC", "activities, sharing and invitations" },
    { "InviteVC", "activities, sharing and invitations" },
    { "ZRView", "activities, sharing and invitations" },
    { "TrailPlayVC", "trial play" },
    { "TrailPlayDetailVC", "trial play" },
    { "TrailPlayView", "trial play" },
    { "ActView", "activities, sharing and invitations" },
    { "ActVC", "activities, sharing and invitations" },
    { "ShortVideoCommentView", "short video" },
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
