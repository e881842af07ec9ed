#include "api/request/GIKeychain.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/TempData.h"
#include "screenparts/install/BindUDIDView.h"
#include "screenparts/install/DownloadTipView.h"
#include "screenparts/install/VipDownloadFlow.h"
#include "screenparts/install/VipDownloadManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "tests/install/InstallFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace InstallTests {

namespace {

class VipDownloadFlowTest : public InstallFixture {
protected:
    VipDownloadFlowTest()
    {
        downBtn = UI::Button::make({ 15, 700, 345, 44 });
        downBtn->setTitle("立即下载");
        screen->view()->addSubview(downBtn);
    }

    void setUdid(const Fnd::Json& item) { GIKeychain::addKeychainData(item, GIKeychain::udidItemKey); }
    void withUdid() { setUdid(Fnd::Json::object({ { "udid", "00008030-001A2C3E0E68802E" } })); }

    VipDownloadFlow::Carrier carrier(VipDownloadFlow::Variant variant, const std::string& gameid)
    {
        auto result = VipDownloadFlow::screenCarrier(*screen, variant, Fnd::Str(gameid));
        result.downBtn = downBtn;
        result.okTitle = "普通下载";
        return result;
    }

    void start(VipDownloadFlow::Carrier c)
    {
        VipDownloadFlow::getDownloadInfo1(std::move(c));
        settle();
    }

    void script(const std::string& gameid, const std::string& state, const std::string& data, const std::string& msg = "")
    {
        sql("INSERT INTO vip_download_answers (uid, gameid, state, msg, data) VALUES (" + std::to_string(TempData::getuserdata()->uid)
            + ", '" + gameid + "', '" + state + "', '" + msg + "', '" + data + "')");
    }

    // The texts of the newest queue tip's lines.
    std::vector<std::string> tipLines()
    {
        std::vector<std::string> lines;
        std::shared_ptr<DownloadTipView> newest;
        for (auto& view : navigation->view()->subviews())
            if (auto tip = std::dynamic_pointer_cast<DownloadTipView>(view))
                newest = tip;
        if (newest)
            for (auto& label : newest->lineLabels)
                lines.push_back(label->text().utf8());
        return lines;
    }

    std::shared_ptr<UI::Button> downBtn;
};

// The queue tip by reply: the queue of the sandbox (four members ahead for game 101, nobody
// for game 102), and scripted queue counts of 0 and of a text that is no number.
TEST_F(VipDownloadFlowTest, WaitingAndPreparationShowTheQueueTip)
{
    logIn();
    withUdid();
    script("103", "waiting", "{\"queue_count\":0}");
    script("104", "waiting", "{\"queue_count\":\"很多\"}");
    struct Case {
        const char* gameid;
        VipDownloadFlow::Variant variant;
        const char* title;
        std::vector<std::string> lines;
    };
    using V = VipDownloadFlow::Variant;
    const Case cases[] = {
        { "101", V::Game, "配置中...", { "游戏端配置中，请耐心等待...", "* 您前面还有4人，预计12分钟" } },
        { "102", V::Game, "配置中...", { "游戏端配置中，请耐心等待...", "* 您前面还有1人，预计3分钟" } },
        { "103", V::Game, "立即下载", { "当前排队人数过多，请稍后再来！" } },
        { "104", V::Game, "立即下载", { "当前排队人数过多，请稍后再来！" } },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.gameid);
        downBtn->setTitle("—");
        start(carrier(test.variant, test.gameid));
        EXPECT_EQ(downBtn->currentTitle().utf8(), test.title);
        EXPECT_EQ(tipLines(), test.lines);
    }
    // The payment plug-in's tip speaks of the cashier and leaves the button alone.
    sql("INSERT INTO vip_download_queue (uid, gameid) VALUES (90001, '100002'), (90002, '100002'), (90003, '100002'), (90004, '100002')");
    downBtn->setTitle("—");
    start(carrier(V::Cashier, VipDownloadFlow::cashierGameId));
    EXPECT_EQ(tipLines(), (std::vector<std::string> { "配置安全支付收银台-尊享版，请耐心等待...", "* 您前面还有4人，预计12分钟" }));
    EXPECT_EQ(downBtn->currentTitle().utf8(), "—");
    // The queue stays as it was until "ok"; every request carried the UDID.
    EXPECT_EQ(VipDownloadManager::getInstance().gameIds(), (std::vector<std::string> { "101", "102", "103", "104", "100002" }));
    for (auto& request : requests("ios_vip_download"))
        EXPECT_EQ(request.decoded->value("udid"), "00008030-001A2C3E0E68802E");
    TestSupport::expectRealFlow(server);
}

// The queue tip's second line is grey, the swipe-back is off while it shows and on after.
TEST_F(VipDownloadFlowTest, TheTipHoldsTheSwipeBack)
{
    logIn();
    withUdid();
    start(carrier(VipDownloadFlow::Variant::Game, "101"));
    auto tip = driver->first<DownloadTipView>();
    ASSERT_TRUE(tip);
    ASSERT_EQ(tip->lineLabels.size(), 2u);
    EXPECT_EQ(tip->lineLabels[0]->textColor(), Gfx::Color::rgb(0x333333));
    EXPECT_EQ(tip->lineLabels[1]->textColor(), Gfx::Color::rgb(0x999999));
    EXPECT_EQ(tip->titleStr, "  温馨提示");
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());
    ASSERT_TRUE(driver->tapText("我知道啦"));
    EXPECT_FALSE(driver->first<DownloadTipView>());
    EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
}

// "ok": the id leaves the queue, the button takes the carrier's title and a hidden web view
// in the screen loads the install link; links that are not accepted install links are refused
// with a log line and nothing is loaded or opened.
TEST_F(VipDownloadFlowTest, OkInstallsOnlyAcceptedLinks)
{
    logIn();
    withUdid();
    const auto uid = std::to_string(TempData::getuserdata()->uid);
    sql("INSERT INTO vip_download_queue (uid, gameid, ready) VALUES (" + uid + ", '105', 1)");
    start(carrier(VipDownloadFlow::Variant::Game, "105"));
    EXPECT_EQ(downBtn->currentTitle().utf8(), "普通下载");
    EXPECT_TRUE(VipDownloadManager::getInstance().gameIds().empty());
    EXPECT_TRUE(Fnd::UserDefaults::standard().objectForKey(VipDownloadManager::defaultsKey).isMissing());
    auto loaders = hiddenWebViews(*screen->view());
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->requestedURLs().back().rfind("itms-services://?action=download-manifest&url=https://web.sandbox.test", 0), 0u);

    const char* refused[] = {
        "itms-services://?action=download-manifest&url=http://web.sandbox.test/download/manifest.plist",
        "itms-services://?action=download-manifest&url=https://foreign.example.test/download/manifest.plist",
        "https://foreign.example.test/game.ipa",
    };
    for (const char* link : refused) {
        SCOPED_TRACE(link);
        TestSupport::LogCapture log;
        script("105", "ok", std::string("{\"down_url\":\"") + link + "\"}");
        auto opened = Fnd::Application::shared().openedURLs().size();
        start(carrier(VipDownloadFlow::Variant::Game, "105"));
        EXPECT_EQ(hiddenWebViews(*screen->view()).size(), 1u);
        EXPECT_EQ(Fnd::Application::shared().openedURLs().size(), opened);
        EXPECT_TRUE(log.contains("install link refused"));
    }
    TestSupport::expectRealFlow(server);
}

// Logged out, the id is queued and nothing is sent.
TEST_F(VipDownloadFlowTest, LoggedOutQueuesTheIdAndSendsNothing)
{
    withUdid();
    start(carrier(VipDownloadFlow::Variant::Cashier, VipDownloadFlow::cashierGameId));
    EXPECT_EQ(VipDownloadManager::getInstance().gameIds(), (std::vector<std::string> { "100002" }));
    EXPECT_TRUE(requests("ios_vip_download").empty());
    EXPECT_FALSE(driver->first<DownloadTipView>());
}

// A device without a UDID is sent to the verification; the keychain item decides the field.
TEST_F(VipDownloadFlowTest, DeficiencyShowsTheDeviceVerification)
{
    logIn();
    start(carrier(VipDownloadFlow::Variant::Game, "101"));
    ASSERT_EQ(requests("ios_vip_download").size(), 1u);
    EXPECT_EQ(*requests("ios_vip_download")[0].decoded->find("udid"), "");
    auto verification = driver->first<BindUDIDView>();
    ASSERT_TRUE(verification);
    EXPECT_EQ(verification->superview(), navigation->view());
    EXPECT_FALSE(navigation->interactivePopGestureRecognizer()->isEnabled());
    ASSERT_TRUE(driver->tapText("马上验证"));
    EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), BindUDIDView::verifyLink());
    EXPECT_EQ(BindUDIDView::verifyLink(), peer.tlsRoot("web.sandbox.test") + "/index.php/ios/verify");
    EXPECT_FALSE(driver->first<BindUDIDView>());
    EXPECT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());

    // An item without "udid" leaves the field out.
    setUdid(Fnd::Json::object({ { "other", "1" } }));
    start(carrier(VipDownloadFlow::Variant::Game, "101"));
    ASSERT_EQ(requests("ios_vip_download").size(), 2u);
    EXPECT_FALSE(requests("ios_vip_download")[1].decoded->has("udid"));
    TestSupport::expectRealFlow(server);
}

// Any other state: the server's message (or the carrier's own) as a toast, the button reset.
TEST_F(VipDownloadFlowTest, OtherStatesToastTheMessage)
{
    logIn();
    withUdid();
    script("101", "refused", "{}", "该游戏暂不支持至尊版下载");
    downBtn->setTitle("配置中...");
    start(carrier(VipDownloadFlow::Variant::Game, "101"));
    EXPECT_EQ(downBtn->currentTitle().utf8(), "立即下载");
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "该游戏暂不支持至尊版下载");

    script("101", "refused", "{}", "该游戏暂不支持至尊版下载");
    auto own = carrier(VipDownloadFlow::Variant::Game, "101");
    own.otherToast = "未知错误";
    start(own);
    EXPECT_EQ(toasts().back(), "未知错误");
}

// The poll (which nothing starts in this client) asks only with the UDID of "udid_key": none
// sends nothing; with one, the oldest id is asked for and an "ok" installs on the visible screen.
TEST_F(VipDownloadFlowTest, ThePollAsksOnlyWithItsOwnUdid)
{
    logIn();
    withUdid();
    const auto uid = std::to_string(TempData::getuserdata()->uid);
    sql("INSERT INTO vip_download_queue (uid, gameid, ready) VALUES (" + uid + ", '105', 1)");
    auto& manager = VipDownloadManager::getInstance();
    manager.saveGameId(Fnd::Str("105"));
    manager.manager();
    settle();
    EXPECT_TRUE(requests("ios_vip_download").empty());

    GIKeychain::addKeychainData(Fnd::Json::object({ { "udid", "00008030-0000000000000001" } }), VipDownloadManager::pollUdidItemKey);
    manager.manager();
    settle();
    ASSERT_EQ(requests("ios_vip_download").size(), 1u);
    EXPECT_EQ(requests("ios_vip_download")[0].decoded->value("udid"), "00008030-0000000000000001");
    EXPECT_TRUE(manager.gameIds().empty());
    EXPECT_EQ(hiddenWebViews(*navigation->view()).size(), 1u);
    TestSupport::expectRealFlow(server);
}

// The plug-in's "ok" takes "100002" off the queue before the question is answered; only
// "朕准了" loads the link.
TEST_F(VipDownloadFlowTest, ThePlugInAsksBeforeItInstalls)
{
    logIn();
    withUdid();
    for (const char* answer : { "不可以", "朕准了" }) {
        SCOPED_TRACE(answer);
        script(VipDownloadFlow::cashierGameId, "ok", "{\"down_url\":\"https://web.sandbox.test/download/manifest.plist\"}");
        auto plugIn = carrier(VipDownloadFlow::Variant::Cashier, VipDownloadFlow::cashierGameId);
        int replies = 0;
        plugIn.afterReply = [&replies] { ++replies; };
        start(plugIn);
        EXPECT_EQ(replies, 1);
        EXPECT_TRUE(VipDownloadManager::getInstance().gameIds().empty());
        auto question = std::dynamic_pointer_cast<UI::AlertController>(screen->presentedViewController());
        ASSERT_TRUE(question);
        EXPECT_EQ(question->message().utf8(), "将为您下载安装最新微信收银插件，可以吗？");
        ASSERT_TRUE(driver->tapText(answer));
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(hiddenWebViews(*screen->view()).size(), std::string(answer) == "朕准了" ? 1u : 0u);
    }
    TestSupport::expectRealFlow(server);
}

}

}
