#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "tests/platform/services/media/MpvVideoPlayerTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PlayState = Svc::VideoPlayerManager::PlayState;

// The component (controller, manager, picture view) over the real player in a 16:9 container,
// on Wi-Fi so an address plays at once.
class MpvPlayerControllerTest : public MpvVideoPlayerTest {
protected:
    MpvPlayerControllerTest()
    {
        Fnd::Reachability::shared().setStatus(Fnd::Reachability::ReachableViaWiFi);
        engine = player("");
        manager = Svc::VideoPlayerManager::make(engine);
        container = UI::View::make({ 0, 0, 375, 211 });
        controller = Svc::VideoPlayerController::make(manager, container);
    }

    // The picture the manager's view shows.
    std::shared_ptr<const Gfx::Image> shown() const { return manager->pictureView()->image(); }

    // True when the time stays put for a while of real time (a paused player).
    bool timeStandsStill()
    {
        double held = engine->currentTime();
        return !Fnd::RunLoop::main().runUntil([&] { return engine->currentTime() > held + 0.2; }, 1.0);
    }

    std::shared_ptr<Svc::MpvVideoPlayer> engine;
    std::shared_ptr<Svc::VideoPlayerManager> manager;
    std::shared_ptr<UI::View> container;
    std::shared_ptr<Svc::VideoPlayerController> controller;
};

// Played by address; the page going off screen pauses it where it was, coming back and play
// go on from there; full screen and back keep the clip, its place and its pictures.
TEST_F(MpvPlayerControllerTest, PausesOffScreenAndKeepsItsPlaceFullScreen)
{
    controller->setAssetURL(Fnd::Str(webClip("/video/103.mp4")));
    ASSERT_TRUE(waitFor([&] { return engine->currentTime() > 0.5 && shown(); }));
    EXPECT_EQ(manager->playState(), PlayState::Playing);

    controller->setViewControllerDisappear(true);
    EXPECT_EQ(manager->playState(), PlayState::Paused);
    EXPECT_EQ(engine->state(), State::Paused);
    EXPECT_TRUE(timeStandsStill());
    double place = engine->currentTime();

    controller->setViewControllerDisappear(false);
    manager->play();
    ASSERT_TRUE(waitFor([&] { return engine->currentTime() > place + 0.3; }));

    states.clear();
    double before = engine->currentTime();
    auto picture = shown();
    controller->enterFullScreen(true, false);
    container->setFrame({ 0, 0, 812, 375 });
    controller->layoutPlayerViews();
    EXPECT_TRUE(engine->isFullScreen());
    EXPECT_EQ(manager->pictureView()->frame().size.width, 812);
    EXPECT_EQ(engine->state(), State::Playing);
    EXPECT_GE(engine->currentTime(), before) << "not started again";
    ASSERT_TRUE(waitFor([&] { return shown() && shown() != picture && engine->currentTime() > before + 0.2; }));
    controller->enterFullScreen(false, false);
    EXPECT_FALSE(engine->isFullScreen());
    EXPECT_GE(engine->currentTime(), before + 0.2);
    EXPECT_TRUE(states.empty()) << "neither loaded again nor stopped";
    EXPECT_NEAR(manager->totalTime(), 11.0, 0.1);
}

// A playlist: the next address loads the next clip in the same player, the picture of the
// first is taken away meanwhile.
TEST_F(MpvPlayerControllerTest, APlaylistPlaysTheNextClip)
{
    controller->setAssetURLs({ Fnd::Str(webClip("/video/103.mp4")), Fnd::Str(webClip("/video/104.mp4")) });
    controller->playTheIndex(0);
    ASSERT_TRUE(waitFor([&] { return engine->state() == State::Playing && shown(); }));
    EXPECT_NEAR(manager->totalTime(), 11.0, 0.1);

    controller->playTheNext();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(controller->isLastAssetURL());
    ASSERT_TRUE(waitFor([&] { return engine->state() == State::Playing && shown(); }));
    EXPECT_NEAR(manager->totalTime(), 5.0, 0.1);
    EXPECT_EQ(engine->url().utf8(), webClip("/video/104.mp4"));
}

}
