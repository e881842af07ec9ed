#include "app/tour/VideoSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "core/models/GameModel.h"
#include "core/screens/BaseVC.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "platform/services/VideoPlayerController.h"
#include "video/PlayFullVideoVC.h"
#include "video/ShortVideoCommentView.h"

#include <vector>

namespace ZenthoApp {

namespace {

    // The Video tab's comment panel over a plain screen pushed on the home tab, listing the
    // comments of 星河战纪.
    bool tourCommentPanel(TourRunner& tour)
    {
        if (!tourHome(tour))
            return false;
        auto screen = BaseVC::make();
        if (!tourPush(tour, screen))
            return false;
        auto panel = ShortVideoCommentView::make(screen->view()->bounds());
        panel->gameid = Fnd::Str("101");
        panel->gamename = Fnd::Str("星河战纪");
        screen->view()->addSubview(panel);
        panel->tableRefresh();
        return tour.settle() && !panel->commentAry.empty();
    }

    // The game's video full screen, opened from a per-type detail page.
    bool tourFullScreenVideo(TourRunner& tour)
    {
        if (!tourTypeDetail<ZKGameDetailVC>(tour, "201"))
            return false;
        auto page = std::dynamic_pointer_cast<ZKGameDetailVC>(tour.topViewController());
        if (!page || !page->gameModel)
            return false;
        page->gameModel->video_url = Fnd::Str("https://video.zentho.com/video/201.mp4");
        page->gameWelfareScroll_openVideo(page->gameModel);
        auto video = std::dynamic_pointer_cast<PlayFullVideoVC>(tour.topViewController());
        return tour.settle() && video && video->player && video->player->isFullScreen();
    }

}

std::vector<TourStep> VideoSteps::tab()
{
    return {
        // The Video tab's first page, with its danmaku flying a few seconds in.
        { "video", [](TourRunner& tour) { return tourShowTab(tour, 2) && tour.advance(7) && tour.settle(); } },
    };
}

std::vector<TourStep> VideoSteps::fullScreenAndComments()
{
    return {
        { "full-screen-video", tourFullScreenVideo },
        { "comment-panel", tourCommentPanel },
    };
}

}
