#include "core/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/ZFCustomControlView.h"
#include "platform/foundation/Environment.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/gamedetail/pages/PagesFixture.h"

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
