#include "api/transport/PlatformHosts.h"
#include "core/screens/BaseNavVC.h"
#include "core/util/CashierAppLink.h"
#include "gamedetail/H5PlayyingVC.h"
#include "messages/ServiceVC.h"
#include "payment/APWebViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "rebate/BTCanApplyGameVC.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "tests/gamedetail/player/PlayerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"

namespace PlayerTests {

using H5PlayyingVCTest = PlayerFixture;

TEST_F(H5PlayyingVCTest, LoadsTheGamePageWithItsBridgeAndFrameAndLogsNoSession)
{
    TestSupport::LogCapture log;
    auto player = openPushed(gamePage());
    EXPECT_EQ(player->webView()->title().utf8(), "方块消消乐");
    EXPECT_EQ(player->webView()->configuration().preferences.minimumFontSize, 10);
    EXPECT_FALSE(player->webView()->configuration().preferences.javaScriptCanOpenWindowsAutomatically);
    std::vector<std::string> names(H5PlayyingVC::messageNames.begin(), H5PlayyingVC::messageNames.end());
    EXPECT_EQ(player->webView()->configuration().userContentController->handlerNames(), names);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_EQ(player->webView()->subFrames().size(), 1u);
    EXPECT_TRUE(player->webView()->subFrames()[0].loaded);
    EXPECT_EQ(pageRequests(Sandbox::Hosts::h5, "/play/301/index.html&token=tk9&uid=7").size(), 1u);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("tk9"), std::string::npos) << line;
    EXPECT_TRUE(log.contains("game https://h5.sandbox.test"));
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, AlipayOutcomesAreReportedToTheGame)
{
    struct Case {
        Svc::Outcome outcome;
        const char* status;
        const char* msg;
    };
    const Case cases[] = {
        { Svc::Outcome::success(), "1", "成功" },
        { Svc::Outcome::cancel(), "3", "取消" },
        { Svc::Outcome::failure(4000), "2", "失败" },
    };
    auto player = openPushed(gamePage());
    auto& alipay = Svc::AlipayStandIn::shared();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        alipay.setOutcome(test.outcome);
        size_t before = scripts(*player).size();
        ASSERT_TRUE(player->webView()->tapElement("ali-pay"));
        settle();
        ASSERT_EQ(scripts(*player).size(), before + 1);
        EXPECT_EQ(scripts(*player).back(), backtogame(test.status, test.msg, "1"));
    }
    auto calls = alipay.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arguments["fromScheme"].text(), "vrelgame1");
    EXPECT_EQ(calls[0].arguments["orderString"].text(),
        "app_id=2021000000000001&biz_content={\"out_trade_no\":\"H5301A0001\",\"total_amount\":\"6.00\",\"subject\":\"60钻石\"}&sign=sandbox");
    EXPECT_EQ(player->out_trade_no.utf8(), "H5301A0001");
    EXPECT_EQ(player->payType, 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, MessagesFromAnEmbeddedFrameAreIgnored)
{
    TestSupport::LogCapture log;
    auto player = openPushed(gamePage());
    ASSERT_TRUE(player->webView()->tapElement("ad-pay"));
    settle();
    EXPECT_TRUE(Svc::AlipayStandIn::shared().calls().empty());
    EXPECT_TRUE(scripts(*player).empty());
    EXPECT_TRUE(log.contains("\"aliPay\" from a sub-frame (https://foreign.example.test"));
    // The same from the main frame pays.
    player->webView()->simulateScriptMessage("aliPay", Fnd::Json(std::string("{\"data\":{\"pay_str\":\"x\"}}")));
    settle();
    EXPECT_EQ(Svc::AlipayStandIn::shared().calls().size(), 1u);
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, CashierAppPaysAndItsResultReachesTheGameOnlyAfterWxPay)
{
    auto& application = Fnd::Application::shared();
    application.addInstalledScheme("zenthocashier");
    auto player = openPushed(gamePage());

    // Before any pay message, and after an Alipay one, a result is not the game's.
    postPayResult("vrelgame1://cashier?code=0");
    player->webView()->simulateScriptMessage("aliPay", Fnd::Json(std::string("{\"data\":{}}")));
    settle();
    size_t afterAlipay = scripts(*player).size();
    postPayResult("vrelgame1://cashier?code=0");
    settle();
    EXPECT_EQ(scripts(*player).size(), afterAlipay);

    ASSERT_TRUE(player->webView()->tapElement("wx-pay"));
    settle();
    EXPECT_EQ(player->payType, 0);
    EXPECT_EQ(player->out_trade_no.utf8(), "H5301W0002");
    ASSERT_FALSE(application.openedURLs().empty());
    EXPECT_EQ(application.openedURLs().back(),
        "zenthocashier://info+" + peer.tlsRoot(Sandbox::Hosts::h5) + "/pay/cashier?out_trade_no=H5301W0002+vrelgame1");

    struct Case {
        const char* address;
        const char* expected; // null: nothing sent
    };
    const Case cases[] = {
        { "vrelgame1://cashier?code=-2", "2 失败" },
        { "vrelgame1://cashier?code=0", "1 成功" },
        { "vrelgame1://cashier?code=-1", "3 取消" },
        { "vrelgame1://cashier?code=0&x", nullptr },
        { "vrelgame1://cashier?code=abc", nullptr },
        { "vrelgame1://cashier?code=", nullptr },
        { "vrelgame1://cashier?code=7", nullptr },
        { "vrelgame1://cashier", nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        size_t before = scripts(*player).size();
        postPayResult(test.address);
        settle();
        if (!test.expected) {
            EXPECT_EQ(scripts(*player).size(), before);
            continue;
        }
        ASSERT_EQ(scripts(*player).size(), before + 1);
        std::string expected = test.expected;
        EXPECT_EQ(scripts(*player).back(), backtogame(expected.substr(0, 1), expected.substr(2), "2"));
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, MissingCashierAppOffersItsPlugInAndReportsNothing)
{
    auto& application = Fnd::Application::shared();
    application.removeInstalledScheme("zenthocashier");
    auto player = openPushed(gamePage());
    ASSERT_TRUE(player->webView()->tapElement("wx-pay"));
    settle();
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(player->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title().utf8(), "提示");
    EXPECT_EQ(alert->message().utf8(), "将为您下载安装最新微信收银插件，可以吗？");
    size_t opened = application.openedURLs().size();
    ASSERT_TRUE(driver->tapText("不可以"));
    settle();
    EXPECT_EQ(player->presentedViewController(), nullptr);
    EXPECT_EQ(application.openedURLs().size(), opened);

    ASSERT_TRUE(player->webView()->tapElement("wx-pay"));
    settle();
    ASSERT_TRUE(driver->tapText("朕准了"));
    settle();
    ASSERT_EQ(application.openedURLs().size(), opened + 1);
    EXPECT_EQ(application.openedURLs().back(),
        "itms-services://?action=download-manifest&url=" + peer.tlsRoot(Sandbox::Hosts::web) + "/download/manifest.plist");
    EXPECT_TRUE(scripts(*player).empty());
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, BadPayMessagesOpenNothing)
{
    TestSupport::LogCapture log;
    auto& application = Fnd::Application::shared();
    auto player = openPushed(gamePage());
    size_t opened = application.openedURLs().size();
    // Not JSON: ignored, the route stays.
    player->webView()->simulateScriptMessage("wxPay", Fnd::Json(std::string("not json")));
    EXPECT_EQ(player->payType, 1);
    EXPECT_TRUE(log.contains("\"wxPay\" message whose body is not a JSON object"));
    // A package that is no URL scheme: logged, nothing opened, no alert.
    for (const char* package : { "bad pkg", "9cashier", "", "x/y" }) {
        SCOPED_TRACE(package);
        Fnd::Json body = Fnd::Json::object(
            { { "data", Fnd::Json::object({ { "package", package }, { "wx_url", "https://h5.sandbox.test/o" } }) } });
        player->webView()->simulateScriptMessage("wxPay", Fnd::Json(body.dump()));
        settle();
        EXPECT_EQ(application.openedURLs().size(), opened);
        EXPECT_EQ(player->presentedViewController(), nullptr);
    }
    EXPECT_TRUE(log.contains("the package is not a URL scheme"));
    // Missing fields count as empty texts: Alipay still gets an (empty) order.
    player->webView()->simulateScriptMessage("aliPay", Fnd::Json(std::string("{}")));
    settle();
    ASSERT_EQ(Svc::AlipayStandIn::shared().calls().size(), 1u);
    EXPECT_EQ(Svc::AlipayStandIn::shared().calls()[0].arguments["orderString"].text(), "");
}

TEST_F(H5PlayyingVCTest, WeChatH5PaymentIsHandedToTheWebCashier)
{
    auto player = openPushed(gamePage());
    std::string page = player->webView()->url().utf8();
    ASSERT_TRUE(player->webView()->tapElement("wxh5-pay"));
    settle();
    auto cashier = std::dynamic_pointer_cast<APWebViewController>(player->presentedViewController());
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->webURL.utf8(),
        peer.tlsRoot(Sandbox::Hosts::h5) + "/pay/wxh5?out_trade_no=H5301H0003&is_wx_h5pay=1&schemeUrl=vrelgame1");
    EXPECT_EQ(cashier->payType, 8);
    EXPECT_EQ(cashier->vcType.utf8(), "presentVC");
    EXPECT_EQ(player->webView()->url().utf8(), page) << "the payment never loads inside the player";
    EXPECT_TRUE(pageRequests(Sandbox::Hosts::h5, "/pay/wxh5").empty());

    // Covered by the cashier, the player keeps forwarding.
    Fnd::Application::shared().addInstalledScheme("zenthocashier");
    player->webView()->simulateScriptMessage("wxPay", Fnd::Json(std::string("{\"data\":{\"package\":\"zenthocashier\"}}")));
    postPayResult("vrelgame1://cashier?code=0");
    settle();
    ASSERT_FALSE(scripts(*player).empty());
    EXPECT_EQ(scripts(*player).back(), backtogame("1", "成功", "2"));
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, CashierPageIsReloadedOnceWithThePayHostAsReferer)
{
    // The foreign host stands for WeChat's H5 cashier here.
    Fnd::Config::shared().set(PlatformHosts::cashierHostKey, Fnd::Json(Sandbox::Hosts::foreign));
    Fnd::Config::shared().set(PlatformHosts::payHostKey, Fnd::Json(peer.tlsRoot(Sandbox::Hosts::web)));
    auto player = openPushed(gamePage());
    server.clearRequests();
    player->webView()->loadRequest(foreignAd() + "?prepay_id=wx1");
    settle();
    auto loads = pageRequests(Sandbox::Hosts::foreign, "/ad/h5.html");
    ASSERT_EQ(loads.size(), 1u) << "one load, with the Referer, and no loop";
    EXPECT_EQ(loads[0].referer, peer.tlsRoot(Sandbox::Hosts::web));
    EXPECT_EQ(player->webView()->url().utf8(), foreignAd() + "?prepay_id=wx1");

    // weixin:// goes to the system and never loads.
    player->webView()->loadRequest("weixin://wap/pay?prepayid=wx1");
    settle();
    EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), "weixin://wap/pay?prepayid=wx1");
    EXPECT_EQ(player->webView()->url().utf8(), foreignAd() + "?prepay_id=wx1");
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, PageRequestsOpenScreensAndClose)
{
    auto player = openPushed(gamePage());
    ASSERT_TRUE(player->webView()->tapElement("kefu"));
    settle();
    EXPECT_NE(std::dynamic_pointer_cast<ServiceVC>(navigation->topViewController()), nullptr);
    navigation->popViewController(false);
    settle();
    // Logged out, the real list would answer "no_login" and open the login over the tabs.
    server.handlers().add("rebate_gamelist", [](Sandbox::HandlerContext&) { return Sandbox::Reply::json(R"({"state":"ok","msg":"","data":[]})"); });
    ASSERT_TRUE(player->webView()->tapElement("reward"));
    settle();
    auto reward = std::dynamic_pointer_cast<BTCanApplyGameVC>(navigation->topViewController());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->game_type, 3);
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(navigation->topViewController(), player) << "under other screens the player stays";

    class GiftListener : public H5PlayyingVCDelegate {
    public:
        void playyingGameToGift() override { ++asked; }
        int asked { 0 };
    };
    auto listener = std::make_shared<GiftListener>();
    player->delegate = listener;
    ASSERT_TRUE(player->webView()->tapElement("gift"));
    settle();
    EXPECT_EQ(listener->asked, 1);
    EXPECT_EQ(navigation->topViewController(), home);

    // Popped: the player is freed and forwards nothing.
    std::weak_ptr<H5PlayyingVC> weak = player;
    auto web = player->webView();
    player.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(web->configuration().userContentController->handlerNames().empty());

    // "h5Goback" pops a pushed player and dismisses a presented one, whose other requests find
    // no navigation stack.
    auto pushed = openPushed(gamePage());
    ASSERT_TRUE(pushed->webView()->tapElement("back"));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
    auto presented = openPresented(gamePage(302));
    ASSERT_TRUE(presented->webView()->tapElement("kefu"));
    ASSERT_TRUE(presented->webView()->tapElement("gift"));
    settle();
    EXPECT_EQ(tabs->presentedViewController(), presented);
    ASSERT_TRUE(presented->webView()->tapElement("back"));
    settle();
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_TRUE(presented->webView()->configuration().userContentController->handlerNames().empty());
    TestSupport::expectRealFlow(server);
}

TEST(CashierAppLink, LaunchAddressAndResultCode)
{
    EXPECT_EQ(CashierAppLink::launchAddress(Fnd::Str("wxcashier"), Fnd::Str("https://a/o?x=1"), "vrelgame1"),
        "wxcashier://info+https://a/o?x=1+vrelgame1");
    EXPECT_EQ(CashierAppLink::launchAddress(Fnd::Str("a+b.c-d9"), Fnd::Str(""), "s"), "a+b.c-d9://info++s");
    for (const char* bad : { "", "1abc", "a b", "a/b", "a:b", "日本" })
        EXPECT_FALSE(CashierAppLink::launchAddress(Fnd::Str(bad), Fnd::Str("u"), "s").has_value()) << bad;

    struct Case {
        const char* address;
        std::optional<int> code;
    };
    const Case cases[] = {
        { "s://r?code=0", 0 },
        { "s://r?code=-1", -1 },
        { "s://r?code=-2", -2 },
        { "s://r?code=0&x", std::nullopt },
        { "s://r?code=--1", std::nullopt },
        { "s://r?code=-", std::nullopt },
        { "s://r?code=99999999999", std::nullopt },
        { "s://r", std::nullopt },
        { "s://r?a=1=2", 1 },
    };
    for (const auto& test : cases)
        EXPECT_EQ(CashierAppLink::resultCode(test.address), test.code) << test.address;
}

}
