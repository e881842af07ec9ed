#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/detail/ZFCustomControlView.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Reachability.h"
#include "platform/render/Bitmap.h"
#include "platform/services/ServiceStandIn.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/services/VideoSlider.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "tests/gamedetail/pages/PagesFixture.h"
#include "tests/support/DesktopShown.h"
#include "tests/support/RealFlow.h"
#include "video/PlayFullVideoVC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace PagesTests {

namespace {

class VideoPreview : public PagesFixture {
protected:
    // Where a view lies in the window.
    static Gfx::Rect inWindow(const std::shared_ptr<UI::View>& view) { return view->convertRectTo(view->bounds(), nullptr); }
};

constexpr Gfx::Size portraitWindow { 375, 812 };
constexpr Gfx::Size landscapeWindow { 812, 375 };

// The page under the mouse.
class DesktopVideoPreview : public TestSupport::DesktopShown<VideoPreview> {
protected:
    // What the desktop window shows, after drawing.
    Gfx::Size shownSize()
    {
        desktop->present(true);
        return desktop->screenFrame().size;
    }
};

// The game detail page's video preview carries the custom control layer: the game's name as
// its title, the cover picture from the video host, and full-screen mode 0 while it plays.
TEST_F(VideoPreview, DetailPageUsesTheCustomControls)
{
    UI::HttpImageFetcher::install(Fnd::Environment::current());
    auto page = openGame("101");
    ASSERT_TRUE(page->m_isHaveVideo);
    page->setupPlayer();
    settle();
    ASSERT_NE(page->player, nullptr);
    auto controls = std::dynamic_pointer_cast<ZFCustomControlView>(page->player->controlView());
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls, page->controlView);
    EXPECT_EQ(controls->titleLabel->text(), page->gameModel->gamename);
    EXPECT_NE(controls->coverImageView->image(), nullptr);
    EXPECT_EQ(page->player->fullScreenMode(), 0);
    bool coverServed = false;
    for (const auto& request : server.requests())
        coverServed = coverServed || request.path == "/frame/101.jpeg";
    EXPECT_TRUE(coverServed);
}

// The game's video from a per-type detail page: landscape only, muted, full screen over the
// key window at once; back leaves full screen, stops the player and pops, in that order and
// without animation, and the page's bar comes back.
TEST_F(VideoPreview, FullScreenVideoIsLandscapeMutedAndBackLeavesStopsAndPops)
{
    auto page = open<ZKGameDetailVC>("201");
    page->gameModel->video_url = Fnd::Str("https://video.zentho.com/video/201.mp4");
    const auto windowGestures = window->gestureRecognizers().size();
    page->gameWelfareScroll_openVideo(page->gameModel);
    settle();
    auto video = std::dynamic_pointer_cast<PlayFullVideoVC>(navigation->topViewController());
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->player, nullptr);
    constexpr unsigned landscape = AppDelegate::OrientationLandscapeLeft | AppDelegate::OrientationLandscapeRight;
    EXPECT_EQ(video->supportedInterfaceOrientations(), landscape);
    EXPECT_EQ(video->preferredInterfaceOrientationForPresentation(), unsigned(AppDelegate::OrientationLandscapeRight));
    EXPECT_EQ(video->player->supportedFullScreenOrientations(), landscape);
    EXPECT_FALSE(video->shouldAutorotate());
    EXPECT_TRUE(video->player->isFullScreen());
    EXPECT_TRUE(video->prefersLightStatusBar());
    EXPECT_TRUE(video->player->currentPlayerManager()->isMuted());
    EXPECT_EQ(video->player->currentPlayerManager()->assetURL(), page->gameModel->video_url);
    EXPECT_EQ(video->player->containerView(), window);
    EXPECT_EQ(video->controlView()->titleLabel->text(), page->gameModel->gamename);
    EXPECT_EQ(video->player->fullScreenMode(), 1);
    EXPECT_EQ(video->view()->backgroundColor(), Gfx::Color::black());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The window turned: the screen and the video fill it in landscape.
    EXPECT_EQ(window->bounds().size, landscapeWindow);
    EXPECT_EQ(video->view()->frame().size, landscapeWindow);
    EXPECT_EQ(inWindow(video->player->currentPlayerManager()->view()), Gfx::Rect(0, 0, 812, 375));
    EXPECT_EQ(inWindow(video->controlView()), Gfx::Rect(0, 0, 812, 375));
    EXPECT_EQ(UI::ScreenRenderer::render(*window, 1).width(), 812);

    auto* engine = dynamic_cast<Svc::ServiceStandIn*>(video->player->currentPlayerManager()->engine().get());
    ASSERT_NE(engine, nullptr);
    ASSERT_FALSE(video->controlView()->backBtn->isHidden()) << "full screen shows the back button";
    std::weak_ptr<PlayFullVideoVC> weakVideo = video;
    const auto before = engine->calls().size();
    // The bars fade out while the video plays: the button's action, as a tap sends it.
    video->controlView()->backBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    std::vector<std::string> calls;
    for (std::size_t i = before; i < engine->calls().size(); ++i)
        calls.push_back(engine->calls()[i].name + engine->calls()[i].arguments.dump());
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], R"(setFullScreen{"fullScreen":false})");
    EXPECT_EQ(calls[1], "stop{}");
    // Then popped, not animated: on the same turn.
    EXPECT_EQ(navigation->topViewController(), page);
    video.reset();
    settle();
    EXPECT_TRUE(weakVideo.expired());
    EXPECT_EQ(window->bounds().size, portraitWindow);
    EXPECT_EQ(page->view()->frame().width(), 375);
    // The key window keeps none of the player's taps.
    EXPECT_EQ(window->gestureRecognizers().size(), windowGestures);
}

// A screen pushed over the full-screen video pauses it; the video's screen coming back does not
// start it again.
TEST_F(VideoPreview, AScreenOverTheFullScreenVideoPausesIt)
{
    auto page = open<ZKGameDetailVC>("201");
    page->gameModel->video_url = Fnd::Str("https://video.zentho.com/video/201.mp4");
    page->gameWelfareScroll_openVideo(page->gameModel);
    settle();
    auto video = std::dynamic_pointer_cast<PlayFullVideoVC>(navigation->topViewController());
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->player, nullptr);
    auto manager = video->player->currentPlayerManager();
    ASSERT_TRUE(manager->isPlaying());
    navigation->pushViewController(UI::ViewController::make(), false);
    settle();
    EXPECT_FALSE(manager->isPlaying());
    navigation->popViewController(false);
    settle();
    EXPECT_FALSE(manager->isPlaying());
}

// The detail page's full-screen button: the preview fills the window in landscape (the page
// answers landscape while its player is full screen) and keeps playing; the back button puts it
// back where it was, the window in portrait again.
TEST_F(VideoPreview, FullScreenFillsTheWindowInLandscapeAndLeavingRestoresThePreview)
{
    auto page = openGame("101");
    page->setupPlayer();
    settle();
    ASSERT_NE(page->player, nullptr);
    auto video = page->player->currentPlayerManager()->view();
    auto controls = page->controlView;
    auto* engine = dynamic_cast<Svc::ServiceStandIn*>(page->player->currentPlayerManager()->engine().get());
    ASSERT_NE(engine, nullptr);
    const Gfx::Rect preview = inWindow(video);
    EXPECT_EQ(video->superview(), page->containerView);
    EXPECT_EQ(preview.size, (Gfx::Size { 375, 375.0 * 9 / 16 }));
    EXPECT_EQ(page->supportedInterfaceOrientations(), unsigned(AppDelegate::OrientationPortrait));
    const auto callsBefore = engine->calls().size();

    controls->fullScreenBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    EXPECT_TRUE(page->player->isFullScreen());
    EXPECT_EQ(page->supportedInterfaceOrientations(),
        unsigned(AppDelegate::OrientationLandscapeLeft | AppDelegate::OrientationLandscapeRight));
    EXPECT_EQ(window->bounds().size, landscapeWindow);
    EXPECT_EQ(inWindow(video), Gfx::Rect(0, 0, 812, 375));
    EXPECT_EQ(inWindow(controls), Gfx::Rect(0, 0, 812, 375));
    EXPECT_EQ(window->subviews().back(), controls) << "over everything in the window";
    EXPECT_FALSE(controls->backBtn->isHidden());
    EXPECT_EQ(controls->fullScreenBtn->frame().maxX(), 812 - 44) << "laid out in landscape (a notched screen)";
    // A tap on the video reaches the player's taps there: the bars come.
    controls->hideControlViewWithAnimated(false);
    driver->tapAt({ 406, 187 });
    driver->advance(0.5);
    EXPECT_TRUE(controls->isShow);

    controls->backBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    EXPECT_FALSE(page->player->isFullScreen());
    EXPECT_EQ(window->bounds().size, portraitWindow);
    EXPECT_EQ(video->superview(), page->containerView);
    EXPECT_EQ(controls->superview(), page->containerView);
    EXPECT_EQ(inWindow(video), preview);
    EXPECT_EQ(inWindow(controls), preview);
    EXPECT_EQ(page->view()->frame().size, portraitWindow);
    // Played on throughout: neither loaded again nor stopped.
    for (std::size_t i = callsBefore; i < engine->calls().size(); ++i) {
        EXPECT_NE(engine->calls()[i].name, "stop");
        EXPECT_NE(engine->calls()[i].name, "setUrl");
    }
    EXPECT_TRUE(page->player->currentPlayerManager()->isPlaying());
    TestSupport::expectRealFlow(server);
}

// The detail page's playing preview under the mouse: its host, an image view, takes the clicks
// while the player is in it. A click brings the bars, a double click pauses and plays, and the
// full-screen button turns the window to landscape and back. The host's own setting comes back
// when the player goes.
TEST_F(DesktopVideoPreview, ClicksOnThePlayingPreviewReachItsTapsAndControls)
{
    auto page = openGame("101");
    ASSERT_FALSE(page->containerView->isUserInteractionEnabled()) << "an image view takes no touches by itself";
    page->setupPlayer();
    settle();
    ASSERT_NE(page->player, nullptr);
    auto controls = page->controlView;
    auto manager = page->player->currentPlayerManager();
    ASSERT_TRUE(manager->isPlaying());
    ASSERT_TRUE(page->videoPlayBtn == nullptr || page->videoPlayBtn->isHidden());
    // On the video, clear of the bars and of the play button in the middle.
    const Gfx::Rect preview = inWindow(page->containerView);
    const Gfx::Point onVideo { preview.x() + preview.width() / 4, preview.midY() };
    EXPECT_EQ(shownSize(), portraitWindow);

    EXPECT_FALSE(controls->isShow) << "the bars are away while it plays";
    clickAt(onVideo);
    driver->advance(0.5);
    EXPECT_TRUE(controls->isShow) << "a click brings them";

    clickAt(onVideo, 2);
    EXPECT_FALSE(manager->isPlaying()) << "a double click pauses";
    EXPECT_FALSE(controls->playOrPauseBtn->isSelected());
    driver->advance(0.5);
    clickAt(onVideo, 2);
    EXPECT_TRUE(manager->isPlaying()) << "and plays again";
    EXPECT_TRUE(controls->isShow) << "a double click is no single one: the bars stay";

    click(controls->fullScreenBtn);
    EXPECT_TRUE(page->player->isFullScreen());
    EXPECT_EQ(window->bounds().size, landscapeWindow);
    EXPECT_EQ(shownSize(), landscapeWindow);

    driver->advance(3);
    EXPECT_FALSE(controls->isShow) << "gone by themselves";
    clickAt({ 200, 187 });
    driver->advance(0.5);
    ASSERT_TRUE(controls->isShow);
    click(controls->fullScreenBtn);
    EXPECT_FALSE(page->player->isFullScreen());
    EXPECT_EQ(window->bounds().size, portraitWindow);
    EXPECT_EQ(shownSize(), portraitWindow);
    EXPECT_EQ(controls->superview(), page->containerView);
    EXPECT_TRUE(manager->isPlaying());

    page->player.reset();
    EXPECT_FALSE(page->containerView->isUserInteractionEnabled()) << "its own setting back";
    TestSupport::expectRealFlow(server);
}

// Every view in the window as a line: its class, where it lies and, for a label, its font size.
// A slider's thumb, which moves as the video plays, is left out.
std::vector<std::string> laidOut(const std::shared_ptr<UI::View>& view)
{
    std::vector<std::string> lines;
    const Gfx::Rect at = view->convertRectTo(view->bounds(), nullptr);
    std::string line = std::string(view->className()) + " " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " "
        + std::to_string(at.width()) + "x" + std::to_string(at.height());
    if (auto label = std::dynamic_pointer_cast<UI::Label>(view))
        line += " font " + std::to_string(label->font().size);
    lines.push_back(line);
    if (std::dynamic_pointer_cast<Svc::VideoSlider>(view))
        return lines;
    for (const auto& subview : view->subviews())
        for (auto& inner : laidOut(subview))
            lines.push_back(std::move(inner));
    return lines;
}

// Full screen by a click, left by a click on the "<" or by Escape, which presses the "<" also
// once it has gone with the bars: the preview's pill, its time and the mute button have their
// landscape size in full screen and their portrait size again after it, and every view of the
// page lies as it lay before.
TEST_F(DesktopVideoPreview, LeavingFullScreenLaysThePageOutAsBefore)
{
    for (bool byEscape : { false, true }) {
        SCOPED_TRACE(byEscape ? "Escape" : "the back button");
        auto page = openGame("101");
        page->setupPlayer();
        settle();
        ASSERT_NE(page->player, nullptr);
        auto controls = page->controlView;
        // The equaliser's bars stand still.
        controls->randomSource = [] { return 5; };
        driver->advance(0.5);
        const Gfx::Rect pill = inWindow(controls->customStateView);
        const Gfx::Rect mute = inWindow(controls->voiceStateBtn);
        const Gfx::Font timeFont = controls->residueTimeLabel->font();
        EXPECT_EQ(pill.size, (Gfx::Size { 65, 24 }));
        EXPECT_EQ(timeFont.size, 11);
        const auto before = laidOut(window);

        const Gfx::Rect preview = inWindow(page->containerView);
        clickAt({ preview.x() + preview.width() / 4, preview.midY() });
        driver->advance(0.5);
        ASSERT_TRUE(controls->isShow);
        click(controls->fullScreenBtn);
        ASSERT_TRUE(page->player->isFullScreen());
        ASSERT_EQ(window->bounds().size, landscapeWindow);
        // Hidden bars: the pill and the mute button show, scaled to the landscape width.
        driver->advance(3);
        ASSERT_FALSE(controls->isShow);
        auto expectWide = [](Gfx::Size size, Gfx::Size design) {
            EXPECT_NEAR(size.width, design.width * 812 / 375, 1e-9);
            EXPECT_NEAR(size.height, design.height * 812 / 375, 1e-9);
        };
        expectWide(inWindow(controls->customStateView).size, { 65, 24 });
        expectWide(inWindow(controls->voiceStateBtn).size, { 18, 18 });
        EXPECT_DOUBLE_EQ(controls->residueTimeLabel->font().size, 11.0 * 812 / 375);

        if (byEscape) {
            press(TestSupport::DesktopKey::Escape);
        } else {
            clickAt({ 406, 187 });
            driver->advance(0.5);
            ASSERT_TRUE(controls->isShow);
            click(controls->backBtn);
        }
        EXPECT_FALSE(page->player->isFullScreen());
        EXPECT_EQ(window->bounds().size, portraitWindow);
        EXPECT_EQ(navigation->topViewController(), page) << "the page stays";
        EXPECT_EQ(shownSize(), portraitWindow);
        driver->advance(4);
        EXPECT_EQ(inWindow(controls->customStateView), pill);
        EXPECT_EQ(inWindow(controls->voiceStateBtn), mute);
        EXPECT_EQ(controls->residueTimeLabel->font(), timeFont);
        const auto after = laidOut(window);
        ASSERT_EQ(after.size(), before.size());
        auto moved = std::mismatch(after.begin(), after.end(), before.begin());
        EXPECT_TRUE(moved.first == after.end()) << *moved.first << ", before: " << *moved.second;

        // Out of full screen Escape goes back as before.
        press(TestSupport::DesktopKey::Escape);
        EXPECT_NE(navigation->topViewController(), page);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// Played at once on Wi-Fi, then the page goes: the player stops and lets go of the clip, and
// the cover picture with its play icon shows over the preview again (on top, taking the tap),
// also when the page comes back; its tap plays a new player.
TEST_F(VideoPreview, AStoppedPreviewShowsItsCoverAndATapPlaysAgain)
{
    Fnd::Reachability::shared().setStatus(Fnd::Reachability::ReachableViaWiFi);
    AppDelegate::shared().video_open = "1";
    auto page = openGame("101");
    ASSERT_NE(page->player, nullptr);
    EXPECT_EQ(page->videoPlayBtn, nullptr) << "played at once: no cover";
    auto first = page->player;
    auto engine = first->currentPlayerManager()->engine();
    EXPECT_TRUE(first->currentPlayerManager()->isPlaying());
    EXPECT_TRUE(engine->holdsDecoder());

    navigation->pushViewController(BaseVC::make(), false);
    settle();
    EXPECT_EQ(engine->state(), Svc::VideoPlayer::State::Stopped);
    EXPECT_FALSE(engine->holdsDecoder()) << "the decoder is let go of";
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(engine->state(), Svc::VideoPlayer::State::Stopped) << "coming back does not restart it";
    ASSERT_NE(page->videoPlayBtn, nullptr);
    EXPECT_FALSE(page->videoPlayBtn->isHidden());
    const Gfx::Rect area = inWindow(page->containerView);
    EXPECT_EQ(inWindow(page->videoPlayBtn), area);
    auto tapped = driver->tapAt({ area.midX(), area.midY() });
    ASSERT_NE(tapped, nullptr);
    EXPECT_TRUE(tapped->isDescendantOfView(page->videoPlayBtn.get())) << tapped->className();
    settle();
    ASSERT_NE(page->player, nullptr);
    EXPECT_NE(page->player, first);
    EXPECT_TRUE(page->player->currentPlayerManager()->isPlaying());
    EXPECT_TRUE(page->videoPlayBtn->isHidden()) << "hidden once the new one plays through";
    TestSupport::expectRealFlow(server);
}

}

}
