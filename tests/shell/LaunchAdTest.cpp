/*
 * Checks how long the launch ad stays in the window and which parts of the reply it uses. The
 * first shareManager call makes the manager and leads to the splash_screen request, so each test
 * sets its answer before that call. The ad view then waits up to two seconds for a usable reply
 * and, if one comes, shows the ad for three. Tests move the driver's clock to cross these limits,
 * or turn the loop without moving it while replies and pictures come in.
 */
#include "kernel/models/LaunchAdModel.h"
#include "kernel/base/BaseNavVC.h"
#include "shell/LaunchAdManager.h"
#include "shell/LaunchAdView.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/shell/ShellSandboxFixture.h"

#include <fstream>
#include <sstream>

namespace ShellTests {

class LaunchAdTest : public ShellSandboxFixture {
protected:
    LaunchAdTest()
    {
        // Stored before the tabs are made, so that no consent pop-up opens over them. The empty
        // app_pop_v2 list leaves the server's pop-ups out in the same way.
        Fnd::UserDefaults::standard().setString("PersonalInfoGuidePopView", Fnd::Str("1"));
        answer("app_pop_v2", R"({"state":"ok","data":{"list":[]}})");
        tabs = makeTabs();
        EXPECT_TRUE(driver->runUntilIdle());
        pic = "https://" + std::string(Sandbox::Hosts::img) + ":" + std::to_string(ports.tls) + "/splash.png";
    }
    bool adInWindow(const std::shared_ptr<LaunchAdManager>& manager) const
    {
        return manager->adView() && manager->adView()->window() != nullptr;
    }
    static bool hasPreloadedLabel(const LaunchAdView& view)
    {
        for (auto& subview : view.subviews()) {
            auto label = std::dynamic_pointer_cast<UI::Label>(subview);
            if (label && label->text().utf8() == "已预载")
                return true;
        }
        return false;
    }
    // The openUrl and the duration of 9 differ from what the view goes by, the picture's address
    // and 3 seconds, so a test can tell which one was taken.
    std::string adReply() const
    {
        return std::string(R"({"state":"ok","data":{"pic":")") + pic
            + R"(","page_type":"gameinfo","param":{"game_type":1,"gameid":42},"openUrl":"https://img.zentho.test/elsewhere","duration":9}})";
    }

    std::shared_ptr<KBTabbarController> tabs;
    std::string pic;
};

TEST_F(LaunchAdTest, ReplyWithoutDataDictionaryGivesUpAfterTwoSeconds)
{
    // The data is an array, not an object, so no model comes of it although the request succeeded.
    // The view then waits out its time: still there after 1.9 seconds, gone after 2.1.
    auto asked = answer("splash_screen", R"({"state":"ok","data":["x"]})");
    auto manager = LaunchAdManager::shareManager();
    EXPECT_EQ(LaunchAdManager::shareManager(), manager); // made once
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(*asked, 1);
    EXPECT_FALSE(manager->launchAdModel);
    EXPECT_FALSE(manager->adView()->isShowingAd());
    driver->advance(1.9);
    EXPECT_TRUE(adInWindow(manager));
    driver->advance(0.2);
    EXPECT_FALSE(adInWindow(manager));
}

TEST_F(LaunchAdTest, FailedRequestEndsTheWaitAtOnce)
{
    answer("splash_screen", "this is no json");
    // Less than 2 seconds on this clock shows that the failure, not the end of the wait, took the
    // view away.
    double start = Fnd::Clock::main().now();
    auto manager = LaunchAdManager::shareManager();
    ASSERT_TRUE(turnUntil([&] { return !adInWindow(manager); }));
    EXPECT_LT(Fnd::Clock::main().now() - start, 2);
    EXPECT_FALSE(manager->launchAdModel);
}

TEST_F(LaunchAdTest, AdShowsThreeSecondsAndTapRoutesTheModelTarget)
{
    answer("splash_screen", adReply());
    auto manager = LaunchAdManager::shareManager();
    // Not run-until-idle: that would move the clock through the picture's transition.
    ASSERT_TRUE(turnUntil([&] { return manager->adView()->isShowingAd(); }));
    ASSERT_TRUE(manager->launchAdModel);
    EXPECT_EQ(manager->launchAdModel->pic.utf8(), pic);
    EXPECT_EQ(manager->launchAdModel->duration, 9);
    auto view = manager->adView();
    ASSERT_TRUE(view->isShowingAd());
    EXPECT_EQ(view->openUrl().utf8(), pic); // the picture, not the reply's openUrl
    EXPECT_EQ(view->frame(), window->bounds());
    EXPECT_FALSE(hasPreloadedLabel(*view));

    // Past the 2-second wait the ad stays; it ends after its 3 seconds.
    driver->advance(2.5);
    EXPECT_TRUE(adInWindow(manager));
    ASSERT_TRUE(driver->tap(view));
    auto& stack = tabs->homeNav()->viewControllers();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BTGameDetailVC>(stack.back()));
    // 2.5 + 0.4 = 2.9 seconds is still within the three, and 0.2 more is past them. The tap pushed
    // the game's screen but did not end the ad early.
    driver->advance(0.4);
    EXPECT_TRUE(adInWindow(manager));
    driver->advance(0.2);
    EXPECT_FALSE(adInWindow(manager));
}

TEST_F(LaunchAdTest, CachedPictureShowsThePreloadedLabel)
{
    std::ifstream file(TestSupport::sourceDir() / "resources/images/AppIcon60x60@2x.png", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    // Stored under the same address the reply will name, and before the manager asks, so the
    // picture is already cached when the reply comes.
    UI::ImageLoader::shared().store(pic, bytes.str());
    answer("splash_screen", adReply());
    auto manager = LaunchAdManager::shareManager();
    ASSERT_TRUE(turnUntil([&] { return manager->adView()->isShowingAd(); }));
    EXPECT_TRUE(hasPreloadedLabel(*manager->adView()));
    // The reply's turn decodes nothing: the picture comes from the work queue on a later turn.
    std::shared_ptr<UI::ImageView> picture;
    for (auto& subview : manager->adView()->subviews())
        if (auto imageView = std::dynamic_pointer_cast<UI::ImageView>(subview))
            picture = imageView;
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->image());
    EXPECT_TRUE(turnUntil([&] { return picture->image() != nullptr; }));
}

}
