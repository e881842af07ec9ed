#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "gamedetail/DownPersonalView.h"
#include "screenparts/install/DownView.h"
#include "screenparts/install/DownloadTipView.h"
#include "screenparts/install/InstallToolView.h"
#include "screenparts/install/TrustAction.h"
#include "install/TrustVC.h"
#include "gamedetail/ZRVipDownLoadTipView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "tests/install/InstallFixture.h"
#include "trial/TrailPlayDetailVC.h"

#include <gtest/gtest.h>

#include <tuple>

namespace InstallTests {

namespace {

class InstallHelpTest : public InstallFixture {
protected:
    std::string lastOpened() const
    {
        auto& opened = Fnd::Application::shared().openedURLs();
        return opened.empty() ? std::string() : opened.back();
    }
    std::shared_ptr<GameModel> game(const std::string& link)
    {
        return GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "game_download_url", link } }));
    }
};

// The trust action by OS version: below 10 the settings profile list, else the profile on the
// repair host.
TEST_F(InstallHelpTest, TrustActionFollowsTheOsVersion)
{
    const std::string profile = peer.tlsRoot("web.sandbox.test") + "/Wxiufu/Tpl/Public/images/zentho.mobileprovision";
    struct Case {
        const char* version;
        std::string link;
    };
    const Case cases[] = {
        { "9.3", "prefs:root=General&path=ManagedConfigurationList" },
        { "9.3.5", "prefs:root=General&path=ManagedConfigurationList" },
        { "9.99", "prefs:root=General&path=ManagedConfigurationList" },
        { "", "prefs:root=General&path=ManagedConfigurationList" },
        { "10", profile },
        { "10.0", profile },
        { "16.4", profile },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.version);
        Fnd::DeviceProfile::current().setSystemVersion(test.version);
        EXPECT_EQ(TrustAction::link(), test.link);
        auto tip = DownView::make(navigation->view()->bounds(), game(""));
        navigation->view()->addSubview(tip);
        ASSERT_TRUE(driver->tap(tip->trustBtn));
        EXPECT_EQ(lastOpened(), test.link);
        EXPECT_TRUE(tip->superview()) << "the tip stays open";
        tip->removeFromSuperview();
    }
}

// The install tip: each "安装" loads the link again in a hidden web view inside the tip; the
// × and a tap outside the card close it.
TEST_F(InstallHelpTest, InstallTipRepeatsTheInstallAndCloses)
{
    const std::string link = peer.tlsRoot("web.sandbox.test") + "/download/manifest.plist";
    auto tip = DownView::make(navigation->view()->bounds(), game(link));
    navigation->view()->addSubview(tip);
    settle();
    EXPECT_TRUE(driver->viewWithText("贴士"));
    ASSERT_TRUE(driver->tapText("安装"));
    Fnd::RunLoop::main().advance(0.5);
    ASSERT_TRUE(driver->tapText("安装"));
    auto loaders = hiddenWebViews(*tip);
    ASSERT_EQ(loaders.size(), 2u);
    EXPECT_EQ(loaders[1]->requestedURLs(), std::vector<std::string> { link });
    driver->tapAt({ 10, 10 });
    EXPECT_FALSE(tip->superview());

    auto again = DownView::make(navigation->view()->bounds(), game(link));
    navigation->view()->addSubview(again);
    ASSERT_TRUE(driver->tap(driver->viewWithAccessibilityId("close")));
    EXPECT_FALSE(again->superview());
}

// The repair tool opens the profile page of the channel; its card zooms in and stays centred.
TEST_F(InstallHelpTest, RepairToolOpensTheChannelsProfilePage)
{
    TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 42 }, { "tgid", "999" }, { "token", "t" } })));
    auto tool = InstallToolView::make(navigation->view()->bounds());
    navigation->view()->addSubview(tool);
    auto zoom = tool->backView->layer().animationForKey("zoom");
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->keyPath, "transform.scale");
    EXPECT_NEAR(tool->backView->frame().midY(), UI::Screen::main().height() / 2, 0.5);
    ASSERT_TRUE(driver->tapText("立即安装"));
    EXPECT_FALSE(tool->superview());
    EXPECT_EQ(lastOpened().rfind(peer.tlsRoot("web.sandbox.test") + "/index.php/index/createmoblieconfig?tgid=", 0), 0u);
    EXPECT_TRUE(lastOpened().ends_with("createmoblieconfig?tgid=999")) << lastOpened();
}

// The trust guide: the guide page in the web view above the grey bar, by status-bar height.
TEST_F(InstallHelpTest, TrustGuideLaysOutByStatusBar)
{
    const double H = UI::Screen::main().height();
    for (double status : { 44.0, 20.0 }) {
        SCOPED_TRACE(status);
        Fnd::DeviceProfile::current().setStatusBarHeight(status);
        auto guide = TrustVC::make();
        navigation->pushViewController(guide, false);
        settle();
        EXPECT_FALSE(navigation->navigationBar()->isHidden());
        const double bar = status > 20 ? 84 : 50;
        EXPECT_DOUBLE_EQ(guide->bottomBar->frame().height(), bar);
        EXPECT_DOUBLE_EQ(guide->webView->frame().maxY(), H - (status > 20 ? 84 : 50));
        EXPECT_EQ(guide->webView->requestedURLs().back(), peer.tlsRoot("web.sandbox.test") + "/index.php/Index/ios_yanzhen");
        EXPECT_EQ(guide->trustBtn->currentTitle().utf8(), "点我去信任");
        // The page spans the screen's width; the button is a red pill centred on the bar, clipped to its corners.
        EXPECT_DOUBLE_EQ(guide->webView->frame().minX(), 0);
        EXPECT_DOUBLE_EQ(guide->webView->frame().width(), UI::Screen::main().width());
        EXPECT_DOUBLE_EQ(guide->trustBtn->frame().midX(), UI::Screen::main().width() / 2);
        EXPECT_DOUBLE_EQ(guide->trustBtn->layer().cornerRadius(), guide->trustBtn->frame().height() / 2);
        EXPECT_TRUE(guide->trustBtn->clipsToBounds());
        Fnd::DeviceProfile::current().setSystemVersion("9.3");
        ASSERT_TRUE(driver->tap(guide->trustBtn));
        EXPECT_EQ(lastOpened(), TrustAction::settingsProfileList);
        navigation->popViewController(false);
        settle();
    }
}

// The queue tip without lines is 120 high; a long line wraps and the card stays centred.
TEST_F(InstallHelpTest, QueueTipHeightFollowsItsLines)
{
    auto bounds = navigation->view()->bounds();
    auto empty = DownloadTipView::make(bounds, {}, "温馨提示", "bt_mine_check");
    EXPECT_DOUBLE_EQ(empty->backView->frame().height(), 120);
    empty->close();
    auto oneLine = DownloadTipView::make(bounds, { "短" }, "温馨提示", "no_such_picture");
    auto longLine = DownloadTipView::make(bounds, { std::string(40, 'x') + "配置安全支付收银台-尊享版，请耐心等待，请耐心等待，请耐心等待..." },
        "温馨提示", "bt_mine_check");
    EXPECT_GT(longLine->backView->frame().height(), oneLine->backView->frame().height());
    EXPECT_NEAR(longLine->backView->frame().midY(), UI::Screen::main().height() / 2, 0.5);
    oneLine->close();
    longLine->close();
}

// The preparation tip on a 320-point screen; outside the card closes it.
TEST_F(InstallHelpTest, PreparationTipScalesWithTheScreen)
{
    Fnd::DeviceProfile::current().setScreen(320, 568, 2);
    auto tip = DownPersonalView::make({ 0, 0, 320, 568 }, game(""));
    EXPECT_NEAR(tip->card->frame().width(), 260.27, 0.01);
    EXPECT_NEAR(tip->card->frame().height(), 204.8, 0.01);
    EXPECT_NEAR(tip->card->frame().midY(), 284, 0.01);
    // The orange title is cut by the card's rounded corner: the corner pixel is not orange.
    Gfx::Bitmap card = UI::ViewRenderer::render(*tip->card);
    auto corner = card.rgba(1, 1);
    auto title = card.rgba(card.width() / 2, 3);
    EXPECT_EQ(std::tuple(title.r, title.g, title.b), std::tuple(0xFF, 0xB6, 0x18));
    EXPECT_NE(std::tuple(corner.r, corner.g, corner.b), std::tuple(0xFF, 0xB6, 0x18));
}

// Traditional characters: the tips read the traditional tables.
TEST_F(InstallHelpTest, TipsFollowTheLanguage)
{
    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hant"));
    LanguageManage::shared().setLanguage();
    auto tip = ZRVipDownLoadTipView::make(navigation->view()->bounds());
    navigation->view()->addSubview(tip);
    settle();
    EXPECT_TRUE(driver->viewWithText("知道了"));
    EXPECT_TRUE(driver->viewWithText("下載提示"));
    auto personal = DownPersonalView::make(navigation->view()->bounds(), game(""));
    navigation->view()->addSubview(personal);
    settle();
    EXPECT_TRUE(driver->viewWithText("·溫馨提示·"));
    personal->close();
    ASSERT_TRUE(driver->tapText("知道了"));
    EXPECT_FALSE(tip->superview());
}

// The configuration tip closes only with its button or the ×; touches outside do nothing.
TEST_F(InstallHelpTest, ConfigurationTipClosesOnlyByItsControls)
{
    auto tip = ZRVipDownLoadTipView::make(navigation->view()->bounds());
    navigation->view()->addSubview(tip);
    settle();
    driver->tapAt({ 10, 10 });
    EXPECT_TRUE(tip->superview());
    ASSERT_TRUE(driver->tap(driver->viewWithAccessibilityId("close")));
    EXPECT_FALSE(tip->superview());
}

// The trial task's download button outside the member edition: the install tip over the
// navigation stack and the install link in a hidden web view; an error is a toast.
TEST_F(InstallHelpTest, TrialTaskInstallsThroughTheTip)
{
    logIn();
    auto task = TrailPlayDetailVC::make();
    const std::string link = peer.tlsRoot("web.sandbox.test") + "/download/manifest.plist";
    task->setGameDict(Fnd::Json::object({ { "gameid", "101" }, { "game_download_url", link } }));
    navigation->pushViewController(task, false);
    settle();
    ASSERT_TRUE(driver->tap(task->downBtn));
    EXPECT_TRUE(driver->first<DownView>());
    ASSERT_EQ(hiddenWebViews(*task->view()).size(), 1u);
    EXPECT_EQ(hiddenWebViews(*task->view())[0]->requestedURLs().back(), link);

    task->setGameDict(Fnd::Json::object({ { "gameid", "101" }, { "game_download_error", "游戏维护中" } }));
    task->downGame();
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "游戏维护中");
}

}

}
