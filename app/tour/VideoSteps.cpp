#include "app/tour/VideoSteps.h"

#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "video/PlayFullVideoVC.h"
#include "video/ShortVideoCell.h"
#include "video/ShortVideoCommentView.h"
#include "video/ShortVideoVC.h"
#include "video/ShortVideoView.h"

#include <cmath>
#include <memory>
#include <string>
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

    // Real seconds the player may take to load the clip or land a seek.
    constexpr double tourPlayerDeadline = 20;
    // Where the clip is shown: a fixed time, so the picture is the same every run.
    constexpr double tourClipTime = 2.0;

    // The player over libmpv, without sound, for the players made until the step ends.
    class TourRealPlayer {
    public:
        TourRealPlayer()
            : m_player(Fnd::Config::shared().text("video.player"))
            , m_audio(Fnd::Config::shared().text("video.audioOutput"))
        {
            Fnd::Config::shared().set("video.player", "mpv");
            Fnd::Config::shared().set("video.audioOutput", "null");
        }
        ~TourRealPlayer()
        {
            Fnd::Config::shared().set("video.player", m_player);
            Fnd::Config::shared().set("video.audioOutput", m_audio);
        }
        TourRealPlayer(const TourRealPlayer&) = delete;
        TourRealPlayer& operator=(const TourRealPlayer&) = delete;

    private:
        std::string m_player;
        std::string m_audio;
    };

    // The Video tab made again over the real player: its first game's clip played, held at
    // 2 s once the picture there is drawn, the danmaku flying above it.
    bool tourPlayingClip(TourRunner& tour)
    {
        TourRealPlayer realPlayer;
        if (!tourHome(tour) || !tourShowTab(tour, 2))
            return false;
        auto navigation
            = std::dynamic_pointer_cast<UI::NavigationController>(tour.rootTabs()->selectedViewController());
        if (!navigation)
            return false;
        auto screen = ShortVideoVC::make();
        navigation->setViewControllers({ screen }, false);
        if (!tour.settle() || screen->gameAry().empty())
            return false;
        auto cell = std::dynamic_pointer_cast<ShortVideoCell>(
            screen->gameTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
        if (!cell)
            return false;
        auto player = std::dynamic_pointer_cast<Svc::MpvVideoPlayer>(cell->videoV()->avplayer());
        if (!player)
            return false;
        // Played as a tap on the page plays it, then held while it loads: the time stays at
        // the start.
        cell->videoV()->touchPlayOrStop();
        if (player->state() != Svc::VideoPlayer::State::Loading)
            return false;
        player->pause();
        auto& loop = Fnd::RunLoop::main();
        using State = Svc::VideoPlayer::State;
        if (!loop.runUntil([&] { return player->state() == State::Paused || player->state() == State::Failed; },
                tourPlayerDeadline)
            || player->state() != State::Paused)
            return false;
        auto landed = std::make_shared<bool>(false);
        auto before = player->lastFrame();
        player->seek(tourClipTime, [landed](bool finished) { *landed = finished; });
        // The picture drawn after the seek: paused, the player draws no other.
        bool drawn = loop.runUntil(
            [&] {
                return *landed && player->lastFrame() && player->lastFrame() != before
                    && std::abs(player->currentTime() - tourClipTime) < 0.05;
            },
            tourPlayerDeadline);
        // The danmaku fly a few seconds over the held picture.
        return drawn && tour.advance(7);
    }

}

std::vector<TourStep> VideoSteps::playingClip()
{
    return {
        { "video-playing-clip", tourPlayingClip },
    };
}

void VideoSteps::remakeTab(TourRunner& tour)
{
    auto tabs = tour.rootTabs();
    if (!tabs || tabs->viewControllers().size() <= 2)
        return;
    if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tabs->viewControllers()[2])) {
        navigation->setViewControllers({ ShortVideoVC::make() }, false);
        tour.settle();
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
