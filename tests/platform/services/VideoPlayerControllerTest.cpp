#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoPlainControlView.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Manager = Svc::VideoPlayerManager;

// A 16:9 container with a controller over a 10-second video, recording what it reports.
class VideoPlayerFixture : public testing::Test {
protected:
    // The outcome is set before any test gives an address, so every load succeeds with a duration
    // of 10 seconds unless a test sets another.
    VideoPlayerFixture()
        : loop(Fnd::RunLoop::main())
    {
        // 375 points wide at 16:9 is 210.9 high, rounded to 211.
        container = UI::View::make({ 0, 0, 375, 211 });
        manager = Manager::make();
        standIn().setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "duration", 10 } })));
        controller = Svc::VideoPlayerController::make(manager, container);
        controls = Svc::VideoPlainControlView::make();
        controller->setControlView(controls);
        // Load and play states go into one list, so the tests can check the order between the two
        // kinds as well as within each.
        controller->playerLoadStateChanged = [this](Manager::LoadState state) { reports.push_back(Manager::loadStateName(state)); };
        controller->playerPlayStateChanged = [this](Manager::PlayState state) { reports.push_back(Manager::playStateName(state)); };
        controller->playerPlayTimeChanged = [this](double current, double total) {
            times.push_back(current);
            lastTotal = total;
        };
        controller->playerDidToEnd = [this] { ++ends; };
    }
    Svc::VideoPlayerStandIn& standIn() { return static_cast<Svc::VideoPlayerStandIn&>(*manager->engine()); }

    // Declared first, so it is set up before the run loop is fetched and the player objects are
    // made, and torn down after them.
    TestSupport::TestEnvironment environment;
    Fnd::RunLoop& loop;
    std::shared_ptr<UI::View> container;
    std::shared_ptr<Manager> manager;
    std::shared_ptr<Svc::VideoPlayerController> controller;
    std::shared_ptr<Svc::VideoPlainControlView> controls;
    std::vector<std::string> reports;
    // Every reported position in order; a seek adds one too, not just the passing of time.
    std::vector<double> times;
    double lastTotal { 0 };
    int ends { 0 };
};

// On Wi-Fi the address plays at once: preparing, then playable; time runs on the clock and is
// reported while playing; a stall stops the time; the end is reported once; replay starts over.
TEST_F(VideoPlayerFixture, PlaysOnTheClockWithStateAndTimeReports)
{
    // The order is the stacking order: the control layer comes after the player's view and so lies
    // over it, filling the container.
    ASSERT_EQ(container->subviews().size(), 2u);
    EXPECT_EQ(container->subviews()[0], manager->view());
    EXPECT_EQ(container->subviews()[1], controls);
    EXPECT_EQ(controls->frame(), Gfx::Rect(0, 0, 375, 211));

    controller->setAssetURL(Fnd::Str("https://video.example/1001.mp4"));
    EXPECT_EQ(standIn().lastCall("setUrl").arguments["url"].text(), "https://video.example/1001.mp4");
    loop.runUntilIdle();
    // The play state turns to playing before the clip is reported playable, so "playing" here does
    // not mean that loading is done.
    EXPECT_EQ(reports, (std::vector<std::string> { "prepare", "playing", "playable", "playthroughOK" }));
    EXPECT_TRUE(controls->playOrPauseButton()->isSelected());
    EXPECT_EQ(manager->bufferProgress(), 1);

    // Reports every 0.1 s of the clock.
    loop.advance(2.05);
    // Reports fall at 0.1, 0.2 and so on up to 2.0, which makes 20; the last 0.05 s has not
    // reached the next one. The progress below is read from the live position instead, 2.05 / 10 =
    // 0.205.
    ASSERT_EQ(times.size(), 20u);
    EXPECT_NEAR(times.back(), 2, 1e-6);
    EXPECT_EQ(lastTotal, 10);
    EXPECT_NEAR(manager->progress(), 0.205, 1e-9);
    EXPECT_EQ(controls->timeLabel()->text().utf8(), "00:02 / 00:10");

    reports.clear();
    standIn().stallFor(3);
    // Just short of the 3 s stall: the position still stands at 2.05. The next 0.1 s completes the
    // stall, and play goes on without another call.
    loop.advance(2.9);
    EXPECT_EQ(manager->loadState(), Manager::LoadState::Stalled);
    EXPECT_NEAR(manager->currentTime(), 2.05, 1e-9);
    loop.advance(0.1);
    EXPECT_EQ(reports, (std::vector<std::string> { "stalled", "playable", "playthroughOK" }));
    EXPECT_TRUE(manager->isPlaying());

    reports.clear();
    manager->pause();
    // The count is taken after the pause, so any report during the next 5 s would show.
    size_t reported = times.size();
    loop.advance(5);
    EXPECT_EQ(times.size(), reported);
    EXPECT_EQ(reports, (std::vector<std::string> { "paused" }));
    EXPECT_FALSE(controls->playOrPauseButton()->isSelected());

    manager->play();
    // Play goes on from 2.05, which leaves 7.95 s. One microsecond less must not end the clip; the
    // millisecond after it crosses the end, and the last report is exactly 10.
    loop.advance(7.95 - 1e-6);
    EXPECT_EQ(ends, 0);
    loop.advance(1e-3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(times.back(), 10);
    // More time after the end must not report a second one.
    loop.advance(5);
    EXPECT_EQ(ends, 1);

    manager->replay();
    loop.runUntilIdle();
    EXPECT_TRUE(manager->isPlaying());
    loop.advance(1);
    EXPECT_NEAR(manager->currentTime(), 1, 1e-9);
}

// Seeks report their completion on a later turn: finished once loaded, not before.
TEST_F(VideoPlayerFixture, SeekCompletesOnALaterTurn)
{
    std::vector<bool> completions;
    // No address has been given yet, so there is nothing to seek in: the completion gets false,
    // but still on a later turn and not within the call.
    manager->seekToTime(3, [&](bool finished) { completions.push_back(finished); });
    EXPECT_TRUE(completions.empty());
    loop.runUntilIdle();
    EXPECT_EQ(completions, std::vector<bool> { false });

    controller->setAssetURL(Fnd::Str("https://video.example/1001.mp4"));
    loop.runUntilIdle();
    manager->seekToTime(6, [&](bool finished) { completions.push_back(finished); });
    // Still only the entry of the first seek: the second one has not completed inside its call
    // either.
    EXPECT_EQ(completions.size(), 1u);
    loop.runUntilIdle();
    EXPECT_EQ(completions, (std::vector<bool> { false, true }));
    EXPECT_DOUBLE_EQ(manager->currentTime(), 6);
    // The clock has not been advanced, so this report comes from the seek itself.
    EXPECT_DOUBLE_EQ(times.back(), 6);
}

// Auto-play follows the network; the status text is what the reachability stand-in reports.
TEST_F(VideoPlayerFixture, AutoPlayFollowsTheNetwork)
{
    struct Case {
        Fnd::Reachability::Status status;
        bool onMobileNetwork;
        const char* text;
        bool plays;
    };
    // Wi-Fi plays without the mobile setting, the mobile network only with it, and an absent or
    // unknown network not at all.
    const Case cases[] = {
        { Fnd::Reachability::ReachableViaWiFi, false, "WiFi", true },
        { Fnd::Reachability::ReachableViaWWAN, false, "WWAN", false },
        { Fnd::Reachability::ReachableViaWWAN, true, "WWAN", true },
        { Fnd::Reachability::NotReachable, false, "NotReachable", false },
        { Fnd::Reachability::Unknown, false, "Unknown", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        // Status and setting are in place before the address is given, as that is when play would
        // start. The same controller and address serve all cases, so a case that must not play
        // also shows that giving the address again ends the play of the one before.
        Fnd::Reachability::shared().setStatus(test.status);
        EXPECT_EQ(Svc::VideoPlayerController::networkStatusText(), test.text);
        controller->setAutoPlayOnMobileNetwork(test.onMobileNetwork);
        controller->setAssetURL(Fnd::Str("https://video.example/1001.mp4"));
        loop.runUntilIdle();
        EXPECT_EQ(manager->isPlaying(), test.plays);
        EXPECT_EQ(standIn().state() == Svc::VideoPlayer::State::Playing, test.plays);
    }
    // Wi-Fi would play, as the first case shows, so only the switched-off auto-play holds this one
    // back.
    controller->setShouldAutoPlay(false);
    Fnd::Reachability::shared().setStatus(Fnd::Reachability::ReachableViaWiFi);
    controller->setAssetURL(Fnd::Str("https://video.example/1002.mp4"));
    loop.runUntilIdle();
    EXPECT_FALSE(manager->isPlaying());
}

// Mute, fit or fill, full screen, stop, the application resigning active, the page leaving,
// and the plain layer's button.
TEST_F(VideoPlayerFixture, ControlsReachTheEngine)
{
    controller->setAssetURL(Fnd::Str("https://video.example/1001.mp4"));
    loop.runUntilIdle();

    manager->setMuted(true);
    EXPECT_TRUE(manager->isMuted());
    EXPECT_TRUE(standIn().lastCall("setMuted").arguments["muted"].boolValue());
    manager->setScalingMode(Manager::ScalingMode::AspectFill);
    // The cover image takes the same fit or fill as the video.
    EXPECT_EQ(manager->coverImageView()->contentMode(), Gfx::ContentMode::ScaleAspectFill);
    manager->setScalingMode(Manager::ScalingMode::AspectFit);
    EXPECT_EQ(manager->coverImageView()->contentMode(), Gfx::ContentMode::ScaleAspectFit);
    controller->enterFullScreen(true, true);
    EXPECT_TRUE(controller->isFullScreen());
    EXPECT_TRUE(standIn().isFullScreen());
    controller->enterFullScreen(false, true);
    EXPECT_FALSE(standIn().isFullScreen());

    // The pause happens while the notification is posted; the loop is not run before the check.
    Fnd::NotificationCenter::defaultCenter().post(Fnd::Application::willResignActiveNotification);
    EXPECT_EQ(manager->playState(), Manager::PlayState::Paused);
    controls->playOrPauseButton()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_TRUE(manager->isPlaying());
    // With the setting off the same notification leaves the video playing, yet the page leaving
    // still pauses it: the two pauses are independent.
    controller->setPauseWhenAppResignActive(false);
    Fnd::NotificationCenter::defaultCenter().post(Fnd::Application::willResignActiveNotification);
    EXPECT_TRUE(manager->isPlaying());
    controller->setViewControllerDisappear(true);
    EXPECT_EQ(manager->playState(), Manager::PlayState::Paused);
    controller->setViewControllerDisappear(false);
    // Playing again, so that the stop below acts on a running clip that holds its decoder.
    manager->play();

    reports.clear();
    ASSERT_TRUE(standIn().holdsDecoder());
    controller->stop();
    EXPECT_EQ(reports, (std::vector<std::string> { "unknown", "stopped" }));
    EXPECT_FALSE(standIn().holdsDecoder()) << "a stop lets go of the clip";
    // A stop ends the time reports and does not count as reaching the end.
    size_t reported = times.size();
    loop.advance(3);
    EXPECT_EQ(times.size(), reported);
    EXPECT_EQ(ends, 0);
}

// In a window, a tap on the video is the player's alone: a tap recognizer of a view around the
// container does not act with it.
TEST_F(VideoPlayerFixture, ATapOnTheVideoIsThePlayersAlone)
{
    auto window = UI::Window::make();
    window->makeKeyAndVisible();
    TestSupport::Driver driver(window);
    auto around = UI::View::make({ 0, 100, 375, 400 });
    int aroundTaps = 0;
    around->addGestureRecognizer(UI::TapGestureRecognizer::make([&](UI::GestureRecognizer& tap) {
        // Counts only the recognized state, so other states of the same gesture add nothing.
        if (tap.state() == UI::GestureRecognizer::Recognized)
            ++aroundTaps;
    }));
    window->addSubview(around);
    around->addSubview(container);
    ASSERT_TRUE(driver.runUntilIdle());

    // The container sits at the top of the view around it, so it covers 100 to 311 down the
    // window: 200 is on the video, while 450 is below it but still inside the outer view, which
    // ends at 500.
    driver.tapAt({ 100, 200 });
    // A second passes before the count is read, so a tap that acted late would be caught too.
    loop.advance(1);
    EXPECT_EQ(aroundTaps, 0);
    driver.tapAt({ 100, 450 });
    EXPECT_EQ(aroundTaps, 1) << "beside the video the view's own tap acts";
}

TEST_F(VideoPlayerFixture, PlaylistNextAndLast)
{
    // Without a list there is no last entry, and asking for the next one leaves the address unset.
    EXPECT_FALSE(controller->isLastAssetURL());
    controller->playTheNext();
    EXPECT_TRUE(manager->assetURL().isNil() || manager->assetURL().isEmpty());
    controller->setAssetURLs({ Fnd::Str("https://video.example/a.mp4"), Fnd::Str("https://video.example/b.mp4") });
    controller->playTheIndex(0);
    EXPECT_FALSE(controller->isLastAssetURL());
    controller->playTheNext();
    EXPECT_EQ(manager->assetURL().utf8(), "https://video.example/b.mp4");
    EXPECT_TRUE(controller->isLastAssetURL());
    // At the end of the list the next one does not wrap round: the index stays at 1.
    controller->playTheNext();
    EXPECT_EQ(controller->currentPlayIndex(), 1);
}

// Seconds are cut, not rounded, so 59.9 gives 00:59, and negative times show as zero. Hours appear
// once there are some: 3725 = 3600 + 2 * 60 + 5 gives 01:02:05.
TEST(VideoPlainControlViewTest, TimeText)
{
    EXPECT_EQ(Svc::VideoPlainControlView::timeText(0), "00:00");
    EXPECT_EQ(Svc::VideoPlainControlView::timeText(59.9), "00:59");
    EXPECT_EQ(Svc::VideoPlainControlView::timeText(61), "01:01");
    EXPECT_EQ(Svc::VideoPlainControlView::timeText(3725), "01:02:05");
    EXPECT_EQ(Svc::VideoPlainControlView::timeText(-4), "00:00");
}

}
