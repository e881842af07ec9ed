#include "core/models/GameModel.h"
#include "core/startup/AppDelegate.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/ZFCustomControlView.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "platform/foundation/Environment.h"
#include "platform/services/ServiceStandIn.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/gamedetail/pages/PagesFixture.h"
#include "video/PlayFullVideoVC.h"

#include <string>
#include <vector>

namespace PagesTests {

namespace {

class VideoPreview : public PagesFixture { };

}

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

}

namespace PagesTests {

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
    // The key window keeps none of the player's taps.
    EXPECT_EQ(window->gestureRecognizers().size(), windowGestures);
}

}
