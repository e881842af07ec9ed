#include "screenparts/detail/ZFCustomControlView.h"
#include "platform/foundation/CancellableBlock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace PlayerTests {

using Manager = Svc::VideoPlayerManager;

// The preview's 16:9 area in a window, with the control layer on the video component over a
// video whose length the test gives.
class ControlViewFixture : public testing::Test {
protected:
    ControlViewFixture()
        : loop(Fnd::RunLoop::main())
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        // 375 * 9 / 16 is 210.9, rounded to 211. The expected positions of the bottom bar rest on
        // this height.
        container = UI::View::make({ 0, 100, 375, 211 });
        window->addSubview(container);
        manager = Manager::make();
    }

    // A page's layer: decides the network warning as it is made.
    void attach(Fnd::Reachability::Status network = Fnd::Reachability::ReachableViaWiFi)
    {
        Fnd::Reachability::shared().setStatus(network);
        controller = Svc::VideoPlayerController::make(manager, container);
        controls = ZFCustomControlView::make();
        controller->setControlView(controls);
        // Lays the layer out at once, so that tests can read frames without running the loop
        // first.
        controls->layoutIfNeeded();
    }
    void play(double duration)
    {
        // The result has to be in place before the URL is set, because setting it starts the load
        // that consumes the result.
        standIn().setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "duration", duration } })));
        // Allows playback to start on mobile data as well, which the network warning test relies
        // on.
        controller->setAutoPlayOnMobileNetwork(true);
        controller->setAssetURL(Fnd::Str("https://web.sandbox.test/video/301.mp4"));
        loop.runUntilIdle();
    }
    Svc::VideoPlayerStandIn& standIn() { return static_cast<Svc::VideoPlayerStandIn&>(*manager->engine()); }
    static std::string text(const std::shared_ptr<UI::Label>& label) { return label->text().utf8(); }

    // Declared first, so it is set up before the members below and torn down after them.
    TestSupport::TestEnvironment environment;
    Fnd::RunLoop& loop;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::View> container;
    std::shared_ptr<Manager> manager;
    std::shared_ptr<Svc::VideoPlayerController> controller;
    std::shared_ptr<ZFCustomControlView> controls;
};

TEST(ZFCustomControlView, TimeTexts)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 59.9 gives "00:59" and 3599.99 stays "59:59". Hours
    // appear from 3600 on, so 3725 = 3600 + 2 * 60 + 5 reads "01:02:05". Negative times count as
    // 0.
    for (Case test : { Case { 75, "01:15" }, Case { 5, "00:05" }, Case { 3725, "01:02:05" }, Case { 59.9, "00:59" },
             Case { 0, "00:00" }, Case { -3, "00:00" }, Case { 3599.99, "59:59" }, Case { 3600, "01:00:00" } })
        EXPECT_EQ(ZFCustomControlView::timeText(test.seconds), test.text) << test.seconds;
    // The two modes that count as notched are about 2.16 times as high as wide, the 750 by 1334
    // mode about 1.78 times. A width of 0 gives false.
    EXPECT_TRUE(ZFCustomControlView::isNotchedScreenMode(750, 1624));
    EXPECT_TRUE(ZFCustomControlView::isNotchedScreenMode(1242, 2688));
    EXPECT_FALSE(ZFCustomControlView::isNotchedScreenMode(750, 1334));
    EXPECT_FALSE(ZFCustomControlView::isNotchedScreenMode(0, 1334));
}

TEST_F(ControlViewFixture, TimeReportsFillTheLabelsThePillAndTheSlider)
{
    attach();
    EXPECT_EQ(text(controls->currentTimeLabel), "00:00");
    EXPECT_TRUE(controls->playOrPauseBtn->isSelected());
    EXPECT_TRUE(controls->backBtn->isHidden());
    EXPECT_FALSE(controls->isShow);
    EXPECT_FALSE(controls->customStateView->isHidden()) << "while the bars are hidden the pill shows";

    controls->videoTimeChanged(70, 75);
    EXPECT_EQ(text(controls->currentTimeLabel), "01:10");
    EXPECT_EQ(text(controls->totalTimeLabel), "01:15");
    EXPECT_EQ(text(controls->residueTimeLabel), "00:05");
    EXPECT_NEAR(controls->slider->value(), 70.0 / 75, 1e-6);
    // The remaining time is taken from the exact values and then cut: 3725 - 0.1 = 3724.9 gives
    // "01:02:04". In the next report 100 - 40.1 = 59.9 gives "00:59" beside a current time of
    // "00:40", so the two texts need not add up to the total.
    controls->videoTimeChanged(0.1, 3725);
    EXPECT_EQ(text(controls->totalTimeLabel), "01:02:05");
    EXPECT_EQ(text(controls->residueTimeLabel), "01:02:04");
    controls->videoTimeChanged(40.1, 100);
    EXPECT_EQ(text(controls->residueTimeLabel), "00:59");
    // While the slider is dragged the reports leave the labels alone.
    controls->slider->isdragging = true;
    controls->videoTimeChanged(90, 100);
    EXPECT_EQ(text(controls->currentTimeLabel), "00:40");
}

TEST_F(ControlViewFixture, BarsHideTwoAndAHalfSecondsAfterTheLastShow)
{
    attach();
    controls->showControlViewWithAnimated(true);
    loop.advance(0.3);
    EXPECT_TRUE(controls->isShow);
    EXPECT_TRUE(controls->customStateView->isHidden());
    EXPECT_EQ(controls->topToolView->frame().origin.y, 0);
    EXPECT_EQ(controls->bottomToolView->frame().maxY(), 211);
    loop.advance(1.7); // 2.0 s after the first show
    controls->showControlViewWithAnimated(true);
    // The first show alone would have hidden the bars at 2.5 s. That they are still up at 4.0 s
    // shows that the second call restarted the wait.
    loop.advance(2.0); // 4.0 s after the first, 2.0 after the second: still shown
    EXPECT_TRUE(controls->isShow);
    loop.advance(0.5); // 2.5 s after the last show
    loop.advance(0.3); // the fade
    EXPECT_FALSE(controls->isShow);
    EXPECT_FALSE(controls->controlViewAppeared);
    // Hidden bars are moved just outside the area: the top one ends at 0 and the bottom one starts
    // at 211.
    EXPECT_EQ(controls->topToolView->frame().maxY(), 0);
    EXPECT_EQ(controls->bottomToolView->frame().origin.y, 211);
    EXPECT_FALSE(controls->customStateView->isHidden());
    EXPECT_FALSE(controls->voiceStateBtn->isHidden());

    // A tap while shown hides at once; a tap while hidden shows.
    controls->videoSingleTapped();
    loop.advance(0.3);
    EXPECT_TRUE(controls->isShow);
    controls->videoSingleTapped();
    loop.advance(0.3);
    EXPECT_FALSE(controls->isShow);
}

TEST_F(ControlViewFixture, SliderSeeksOnlyOnceTheTotalIsKnown)
{
    attach();
    // Before the total is known: back to 0 and no seek.
    controls->sliderTapped(0.4f);
    EXPECT_EQ(controls->slider->value(), 0.0f);
    controls->sliderValueChanged(0.5f);
    EXPECT_EQ(controls->slider->value(), 0.0f);
    EXPECT_FALSE(controls->slider->isdragging);

    play(100);
    // Paused first, so that the manager playing afterwards can only come from the tap on the
    // slider.
    manager->pause();
    loop.runUntilIdle();
    controls->sliderTapped(0.4f);
    // The flag stays set until the seek has finished. As time reports leave the labels alone while
    // it is set, an old position cannot overwrite the new one in between.
    EXPECT_TRUE(controls->slider->isdragging);
    loop.runUntilIdle();
    EXPECT_NEAR(manager->currentTime(), 40, 0.01);
    EXPECT_TRUE(manager->isPlaying()) << "a tap seeks and plays";
    EXPECT_FALSE(controls->slider->isdragging);

    // A drag shows the time under the finger and seeks where it ends.
    controls->sliderTouchBegan(0.4f);
    // 0.75 of 100 s is 75 s, shown as "01:15" before any seek takes place.
    controls->sliderValueChanged(0.75f);
    EXPECT_EQ(text(controls->currentTimeLabel), "01:15");
    controls->sliderTouchEnded(0.75f);
    loop.runUntilIdle();
    EXPECT_NEAR(manager->currentTime(), 75, 0.2);
    EXPECT_FALSE(controls->slider->isdragging);

    // A gesture that starts on the slider never toggles the controls.
    Gfx::Rect onSlider = controls->slider->convertRectTo(controls->slider->bounds(), controls.get());
    EXPECT_FALSE(controls->videoGestureShouldBegin(Svc::VideoControlLayer::Gesture::SingleTap, onSlider.center()));
    EXPECT_TRUE(controls->videoGestureShouldBegin(Svc::VideoControlLayer::Gesture::SingleTap, { 187, 100 }));
}

TEST_F(ControlViewFixture, MobileNetworkWarningShowsOncePerPage)
{
    attach(Fnd::Reachability::ReachableViaWWAN);
    ASSERT_FALSE(controls->netView->isHidden());
    EXPECT_TRUE(driver->isVisible(*controls->netView));
    // Its centred text spans the warning from edge to edge.
    const auto tip = controls->netView->tipLab->frame();
    EXPECT_EQ(tip.minX(), 0);
    EXPECT_EQ(tip.maxX(), controls->netView->bounds().width());
    play(60);
    EXPECT_TRUE(manager->isPlaying()) << "the warning does not stop playback by itself";
    // Declining stops playback, sets the play button back and removes the warning from the layer
    // altogether instead of hiding it.
    ASSERT_TRUE(driver->tapText("取消"));
    loop.runUntilIdle();
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_FALSE(controls->playOrPauseBtn->isSelected());
    EXPECT_EQ(controls->netView->superview(), nullptr);
    // Still on mobile data, the same page's later reports do not bring it back.
    controls->videoTimeChanged(1, 60);
    controls->showControlViewWithAnimated(false);
    EXPECT_EQ(driver->viewWithText("继续播放"), nullptr);

    // A page opened later decides again; on Wi-Fi or before the monitor knows, no warning.
    attach(Fnd::Reachability::ReachableViaWWAN);
    EXPECT_FALSE(controls->netView->isHidden());
    ASSERT_TRUE(driver->tapText("继续播放"));
    EXPECT_TRUE(manager->isPlaying());
    // An unknown status is treated like Wi-Fi; only a known mobile connection brings the warning
    // up.
    for (auto status : { Fnd::Reachability::ReachableViaWiFi, Fnd::Reachability::Unknown }) {
        attach(status);
        EXPECT_TRUE(controls->netView->isHidden());
    }
}

TEST_F(ControlViewFixture, EqualiserBarsKeepTheirBottomOnTheInjectedSource)
{
    attach();
    int steps[] = { 1, 9, 5, 3 };
    int next = 0;
    // Replaces the random steps with a fixed cycle. A step moves a bar's top to 7 + step while its
    // bottom stays at 17, so 1, 9, 5 and 3 give heights of 9, 1, 5 and 7. The source refers to
    // locals of this test.
    controls->randomSource = [&] { return steps[next++ % 4]; };
    loop.advance(ZFCustomControlView::equaliserInterval);
    double design = 375.0 / 375;
    const std::shared_ptr<UI::View> lines[] = { controls->m_line01, controls->m_line02, controls->m_line03,
        controls->m_line04 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(lines[i]->frame().origin.y, (7 + steps[i]) * design);
        EXPECT_DOUBLE_EQ(lines[i]->frame().maxY(), 17 * design);
    }
    // The layer leaves with its page: the timer stops.
    std::weak_ptr<ZFCustomControlView> weak = controls;
    // The fixture's controller and its own pointer both have to go before the layer can expire.
    // The window, container and manager are still there, so none of them may keep it alive.
    // Advancing the loop afterwards would show a timer that still fires.
    controller.reset();
    controls.reset();
    EXPECT_TRUE(weak.expired());
    loop.advance(1);
}

TEST_F(ControlViewFixture, MuteAndPlayButtons)
{
    attach();
    play(30);
    controls->voiceStateBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_TRUE(manager->isMuted());
    // Resetting the layer must leave the sound setting as the user chose it.
    controls->resetControlView();
    EXPECT_TRUE(manager->isMuted());
    loop.advance(1); // past the repeated-tap guard
    controls->voiceStateBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_FALSE(manager->isMuted());

    // A double tap switches between pause and play. The play button is visible only while paused,
    // by its alpha and not by isHidden.
    controls->videoDoubleTapped();
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(controls->playOrPauseBtn->alpha(), 1);
    controls->videoDoubleTapped();
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_EQ(controls->playOrPauseBtn->alpha(), 0);
    // A scale above 1 fills the area and one below 1 fits the whole picture in.
    controls->videoPinched(1.5);
    EXPECT_EQ(manager->scalingMode(), Manager::ScalingMode::AspectFill);
    controls->videoPinched(0.8);
    EXPECT_EQ(manager->scalingMode(), Manager::ScalingMode::AspectFit);

    // Full screen shows the back button, which leaves it.
    controls->fullScreenBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_TRUE(controller->isFullScreen());
    EXPECT_FALSE(controls->backBtn->isHidden());
    loop.advance(1);
    controls->backBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_FALSE(controller->isFullScreen());
    EXPECT_TRUE(controls->backBtn->isHidden());
}

TEST(CancellableBlock, RunsOnceUnlessCancelled)
{
    TestSupport::TestEnvironment environment;
    auto& loop = Fnd::RunLoop::main();
    int runs = 0;
    auto kept = Fnd::CancellableBlock::dispatchAfter(1, [&] { ++runs; });
    // Adding 10 instead of 1 tells the two blocks apart: if the cancelled one ran as well, the
    // total would be 11.
    auto dropped = Fnd::CancellableBlock::dispatchAfter(1, [&] { runs += 10; });
    dropped->cancel();
    loop.advance(0.9);
    EXPECT_EQ(runs, 0);
    // 0.9 + 0.2 = 1.1 s, just past the delay of 1 s that had not yet run out at the check before.
    loop.advance(0.2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(kept->hasRun());
    EXPECT_FALSE(dropped->hasRun());
}

}
