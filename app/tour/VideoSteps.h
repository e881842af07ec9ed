#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

class TourRunner;

// The tour's steps on the screens of video/, in the groups that tourSteps() joins.
class VideoSteps {
public:
    VideoSteps() = delete;

    // The Video tab's first page.
    static std::vector<TourStep> tab();
    // A game's video full screen and the Video tab's comment panel.
    static std::vector<TourStep> fullScreenAndComments();
    // The Video tab over the real player, its clip held at a fixed time.
    static std::vector<TourStep> playingClip();
    // The Video tab made again over the launch's player, as a new round of the tour finds it.
    static void remakeTab(TourRunner& tour);
};

}
