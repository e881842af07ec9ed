#include "api/transport/PlatformHosts.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/CashierAppLink.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/H5GameDetailVC.h"
#include "gamedetail/H5PlayyingVC.h"
#include "messages/ServiceVC.h"
#include "payment/APWebViewController.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/Bitmap.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/services/CashierAppStandIn.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "rebate/BTCanApplyGameVC.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "tests/gamedetail/player/PlayerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "tests/support/WebEngineDriver.h"

#include <functional>
#include <regex>

namespace PlayerTests {

namespace {

bool isTrue(const std::optional<Fnd::Json>& value) { return value && value->isBool() && value->boolValue(); }

std::string textOf(const std::optional<Fnd::Json>& value) { return value && value->isText() ? value->text() : std::string(); }

}

using H5PlayyingVCTest = PlayerFixture;

TEST_F(H5PlayyingVCTest, LoadsTheGamePageWithItsBridgeAndFrameAndLogsNoSession)
{
    TestSupport::LogCapture log;
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    EXPECT_EQ(web.title().utf8(), "方块消消乐");
    EXPECT_EQ(web.configuration().preferences.minimumFontSize, 10);
    EXPECT_FALSE(web.configuration().preferences.javaScriptCanOpenWindowsAutomatically);
    std::vector<std::string> names(H5PlayyingVC::messageNames.begin(), H5PlayyingVC::messageNames.end());
    EXPECT_EQ(web.configuration().userContentController->handlerNames(), names);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The game's script runs and finds every handler; its advertisement frame loaded.
    EXPECT_TRUE(isTrue(TestSupport::runInPage(web,
        "['wxPay','aliPay','goToAppKefuCenterPage','goToGiftPage','goToH5Reward','h5Goback'].every(function (name) {"
        " return !!window.webkit.messageHandlers[name]; }) && !!document.getElementById('board').getContext('2d')")));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return pageRequests(Sandbox::Hosts::foreign, "/ad/h5.html").size() == 1; }));
    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    const std::string token = user->token.utf8();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(pageRequests(Sandbox::Hosts::h5, "/play/301/index.html&token=" + token + "&uid=" + std::to_string(user->uid)).size(), 1u);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_TRUE(log.contains("game https://h5.sandbox.test"));

    // The page's settings: text no smaller than 10 points, no window opened by script, and no
    // dialog shown (the script goes on).
    auto height = TestSupport::runInPage(web,
        "(function () { var line = document.createElement('span'); line.style.fontSize = '2px';"
        " line.style.lineHeight = '1'; line.textContent = '字'; document.body.appendChild(line);"
        " var height = line.getBoundingClientRect().height; line.remove(); return height; })()");
    ASSERT_TRUE(height && height->isNumber());
    EXPECT_GE(height->doubleValue(), 9.5);
    EXPECT_TRUE(isTrue(TestSupport::runInPage(web, "window.open('/play/play.css') === null")));
    EXPECT_EQ(textOf(TestSupport::runInPage(web, "alert('x'); confirm('y') ? 'yes' : 'no'")), "no");
    EXPECT_EQ(player->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), player);
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, AlipayOutcomesAreReportedToTheGame)
{
    struct Case {
        Svc::Outcome outcome;
        const char* status;
        const char* msg;
        const char* shown;
    };
    const Case cases[] = {
        { Svc::Outcome::success(), "1", "成功", "支付结果：成功（状态 1，支付宝）" },
        { Svc::Outcome::cancel(), "3", "取消", "支付结果：取消（状态 3，支付宝）" },
        { Svc::Outcome::failure(4000), "2", "失败", "支付结果：失败（状态 2，支付宝）" },
    };
    auto player = openPushed(gamePage());
    auto& alipay = Svc::AlipayStandIn::shared();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        alipay.setOutcome(test.outcome);
        size_t before = gameResults(*player).size();
        size_t calls = alipay.calls().size();
        ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "ali-pay"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return alipay.calls().size() == calls + 1; }));
        auto results = gameResults(*player);
        ASSERT_EQ(results.size(), before + 1);
        EXPECT_EQ(results.back(), backtogame(test.status, test.msg, "1"));
        EXPECT_NE(TestSupport::pageText(*player->webView()).find(test.shown), std::string::npos);
    }
    // Each tap made the user's own order, which the Alipay client was asked to pay.
    auto calls = alipay.calls();
    ASSERT_EQ(calls.size(), 3u);
    auto orders = ordersOfUser();
    ASSERT_EQ(orders.size(), 3u);
    const std::string last = orders.back().substr(0, orders.back().find(' '));
    EXPECT_TRUE(std::regex_match(last, std::regex("H5301A[0-9]{8}"))) << last;
    EXPECT_EQ(calls[0].arguments["fromScheme"].text(), "vrelgame1");
    EXPECT_EQ(calls[2].arguments["orderString"].text(),
        "app_id=2021000000000001&biz_content={\"out_trade_no\":\"" + last
            + "\",\"total_amount\":\"6.00\",\"subject\":\"60钻石\"}&sign=sandbox");
    EXPECT_EQ(player->out_trade_no.utf8(), last);
    EXPECT_EQ(player->payType, 1);
    TestSupport::expectRealFlow(server);
}

// A frame of another origin cannot post at all; a frame of the game's own origin can, and the
// player ignores it; the main frame's post pays.
TEST_F(H5PlayyingVCTest, MessagesFromAnEmbeddedFrameAreIgnored)
{
    TestSupport::LogCapture log;
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pageRequests(Sandbox::Hosts::foreign, "/ad/h5.html").size() == 1; }));

    // The foreign advertisement, clicked where its link is.
    auto box = TestSupport::runInPage(web,
        "window.adStates = []; window.addEventListener('message', function (event) {"
        " if (event.data && event.data.adState) window.adStates.push(event.data.adState);"
        " if (event.data && event.data.adReady) window.adReady = true; });"
        " var frame = document.getElementById('ad'); frame.scrollIntoView({ block: 'center' });"
        " var box = frame.getBoundingClientRect(); [box.left + 40, box.top + 30]");
    ASSERT_TRUE(box && box->isArray() && box->size() == 2);
    // Clicked once its script runs (the frame is loaded again once its certificate is trusted).
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return isTrue(TestSupport::runInPage(web,
            "document.getElementById('ad').contentWindow.postMessage('ping', '*'); window.adReady === true"));
    }));
    Gfx::Point point { (*box)[0].doubleValue(), (*box)[1].doubleValue() };
    web.engine()->pointerDown(point);
    web.engine()->pointerUp(point);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return textOf(TestSupport::runInPage(web, "window.adStates.join(',')")) != ""; }));
    EXPECT_EQ(textOf(TestSupport::runInPage(web, "window.adStates.join(',')")), "无法发送");

    // The same advertisement from the game's own host: it posts, and the player ignores it.
    ASSERT_TRUE(TestSupport::runInPage(web,
        "var own = document.createElement('iframe'); own.id = 'own-ad'; own.src = '/ad/h5.html';"
        " document.body.appendChild(own); true"));
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return isTrue(TestSupport::runInPage(web,
            "(function () { var page = document.getElementById('own-ad').contentDocument;"
            " return !!(page && page.readyState === 'complete' && page.getElementById('ad-pay')); })()"));
    }));
    ASSERT_TRUE(TestSupport::runInPage(web, "document.getElementById('own-ad').contentDocument.getElementById('ad-pay').click(); true"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return log.contains("\"aliPay\" from a sub-frame (https://h5.sandbox.test"); }));
    // The frame's word to the page is a message of its own, delivered on a later turn.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return isTrue(TestSupport::runInPage(web, "window.adStates.length === 2")); }));
    EXPECT_EQ(textOf(TestSupport::runInPage(web, "window.adStates.join(',')")), "无法发送,已发送");
    EXPECT_TRUE(Svc::AlipayStandIn::shared().calls().empty());
    EXPECT_TRUE(gameResults(*player).empty());

    // The same from the main frame pays.
    ASSERT_TRUE(TestSupport::postFromPage(web, "aliPay", Fnd::Json(std::string("{\"data\":{\"pay_str\":\"x\"}}"))));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return Svc::AlipayStandIn::shared().calls().size() == 1; }));
    TestSupport::expectRealFlow(server);
}

// The application hands the client's own scheme to "PayResult", as the shell does.
class PayResultShell : public Fnd::ApplicationDelegate {
public:
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str&, const Fnd::Json&) override
    {
        ++returns;
        Fnd::NotificationCenter::defaultCenter().post(
            "PayResult", nullptr, Fnd::Json::object({ { "result", Fnd::Json::object({ { "url", url } }) } }));
        return true;
    }
    int returns { 0 };
};

TEST_F(H5PlayyingVCTest, CashierAppPaysAndItsResultReachesTheGameOnlyAfterWxPay)
{
    auto& application = Fnd::Application::shared();
    auto shell = std::make_shared<PayResultShell>();
    application.setDelegate(shell);
    auto& cashierApp = Svc::CashierAppStandIn::shared();
    cashierApp.install();
    auto player = openPushed(gamePage());
    auto& web = *player->webView();

    // Before any pay message, and after an Alipay one, a result is not the game's.
    postPayResult("vrelgame1://cashier?code=0");
    EXPECT_TRUE(gameResults(*player).empty());
    ASSERT_TRUE(TestSupport::tapInPage(web, "ali-pay"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return Svc::AlipayStandIn::shared().calls().size() == 1; }));
    size_t afterAlipay = gameResults(*player).size();
    postPayResult("vrelgame1://cashier?code=0");
    EXPECT_EQ(gameResults(*player).size(), afterAlipay);

    // "wxPay" launches the cashier app on the player's own order; it pays there and returns
    // through the client's scheme, whose result reaches the game.
    ASSERT_TRUE(TestSupport::tapInPage(web, "wx-pay"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return shell->returns == 1; }));
    EXPECT_EQ(player->payType, 0);
    const std::string order = player->out_trade_no.utf8();
    EXPECT_TRUE(std::regex_match(order, std::regex("H5301W[0-9]{8}"))) << order;
    const std::string launch = application.openedURLs().back();
    EXPECT_TRUE(std::regex_match(launch,
        std::regex("zenthocashier://info\\+" + peer.tlsRoot(Sandbox::Hosts::h5) + "/pay/cashier\\?out_trade_no=" + order
            + "&key=[0-9a-f]{32}\\+vrelgame1")))
        << launch;
    EXPECT_EQ(ordersOfUser().back(), order + " 1");
    auto results = gameResults(*player);
    ASSERT_EQ(results.size(), afterAlipay + 1);
    EXPECT_EQ(results.back(), backtogame("1", "成功", "2"));
    EXPECT_NE(TestSupport::pageText(web).find("支付结果：成功（状态 1，微信）"), std::string::npos);

    // Cancelled or failed in the cashier app.
    struct Answer {
        Svc::Outcome outcome;
        const char* expected;
    };
    for (const auto& test : { Answer { Svc::Outcome::cancel(), "3 取消" }, Answer { Svc::Outcome::failure(1), "2 失败" } }) {
        SCOPED_TRACE(test.expected);
        cashierApp.setOutcome(test.outcome);
        int returns = shell->returns;
        size_t before = gameResults(*player).size();
        ASSERT_TRUE(TestSupport::tapInPage(web, "wx-pay"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return shell->returns == returns + 1; }));
        auto received = gameResults(*player);
        ASSERT_EQ(received.size(), before + 1);
        std::string expected = test.expected;
        EXPECT_EQ(received.back(), backtogame(expected.substr(0, 1), expected.substr(2), "2"));
        EXPECT_EQ(ordersOfUser().back(), player->out_trade_no.utf8() + " 0");
    }

    // Return addresses without a code the game knows send nothing.
    for (const char* address : { "vrelgame1://cashier?code=0&x", "vrelgame1://cashier?code=abc", "vrelgame1://cashier?code=",
             "vrelgame1://cashier?code=7", "vrelgame1://cashier" }) {
        SCOPED_TRACE(address);
        size_t before = gameResults(*player).size();
        postPayResult(address);
        EXPECT_EQ(gameResults(*player).size(), before);
    }
    cashierApp.uninstall();
    TestSupport::expectRealFlow(server);
}

// Started with 开始玩 from either detail page, the game has the session that "gameinfo" hands
// a logged-in user: its WeChat pay reaches the cashier app on the user's order, which pays it,
// and no log line, debug lines included, holds the session.
TEST_F(H5PlayyingVCTest, StartedFromADetailPageTheGamePaysWithTheCashierAndLogsNoSession)
{
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    auto& application = Fnd::Application::shared();
    auto shell = std::make_shared<PayResultShell>();
    application.setDelegate(shell);
    Svc::CashierAppStandIn::shared().install();
    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    const std::string token = user->token.utf8();
    ASSERT_FALSE(token.empty());
    // Each page pushed for the game and loaded; its 开始玩 button.
    auto pushed = [&](auto page) {
        page->setGameid(Fnd::Str("301"));
        navigation->pushViewController(page, false);
        settle();
        return page->downBtn;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UI::Button>()> open;
    };
    const Case cases[] = {
        { "the detail page", [&] { return pushed(BTGameDetailVC::make()); } },
        { "the H5 game's page", [&] { return pushed(H5GameDetailVC::make()); } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto button = test.open();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->currentTitle().utf8(), "开始玩");
        ASSERT_TRUE(driver->tap(button));
        settle();
        auto player = std::dynamic_pointer_cast<H5PlayyingVC>(navigation->topViewController());
        ASSERT_TRUE(player);
        waitForGame(*player);
        const int returns = shell->returns;
        ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "wx-pay"));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return shell->returns == returns + 1; }));
        const std::string order = player->out_trade_no.utf8();
        EXPECT_TRUE(std::regex_match(order, std::regex("H5301W[0-9]{8}"))) << order;
        EXPECT_TRUE(std::regex_match(application.openedURLs().back(),
            std::regex("zenthocashier://info\\+" + peer.tlsRoot(Sandbox::Hosts::h5) + "/pay/cashier\\?out_trade_no=" + order
                + "&key=[0-9a-f]{32}\\+vrelgame1")))
            << application.openedURLs().back();
        EXPECT_EQ(ordersOfUser().back(), order + " 1");
        auto results = gameResults(*player);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back(), backtogame("1", "成功", "2"));
        navigation->popToRootViewController(false);
        settle();
    }
    EXPECT_TRUE(log.contains("gameinfo reply"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    Svc::CashierAppStandIn::shared().uninstall();
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, MissingCashierAppOffersItsPlugInAndReportsNothing)
{
    auto& application = Fnd::Application::shared();
    application.removeInstalledScheme("zenthocashier");
    auto player = openPushed(gamePage());
    auto alert = [&] { return std::dynamic_pointer_cast<UI::AlertController>(player->presentedViewController()); };
    ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "wx-pay"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }));
    settle();
    EXPECT_EQ(alert()->title().utf8(), "提示");
    EXPECT_EQ(alert()->message().utf8(), "将为您下载安装最新微信收银插件，可以吗？");
    size_t opened = application.openedURLs().size();
    ASSERT_TRUE(driver->tapText("不可以"));
    settle();
    EXPECT_EQ(player->presentedViewController(), nullptr);
    EXPECT_EQ(application.openedURLs().size(), opened);

    ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "wx-pay"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }));
    settle();
    ASSERT_TRUE(driver->tapText("朕准了"));
    settle();
    ASSERT_EQ(application.openedURLs().size(), opened + 1);
    EXPECT_EQ(application.openedURLs().back(),
        "itms-services://?action=download-manifest&url=" + peer.tlsRoot(Sandbox::Hosts::web) + "/download/manifest.plist");
    EXPECT_TRUE(gameResults(*player).empty());
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, BadPayMessagesOpenNothing)
{
    TestSupport::LogCapture log;
    auto& application = Fnd::Application::shared();
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    size_t opened = application.openedURLs().size();
    // Not JSON: ignored, the route stays.
    ASSERT_TRUE(TestSupport::postFromPage(web, "wxPay", Fnd::Json(std::string("not json"))));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return log.contains("\"wxPay\" message whose body is not a JSON object"); }));
    EXPECT_EQ(player->payType, 1);
    // A package that is no URL scheme: logged, nothing opened, no alert.
    int refused = 0;
    for (const char* package : { "bad pkg", "9cashier", "", "x/y" }) {
        SCOPED_TRACE(package);
        Fnd::Json body = Fnd::Json::object(
            { { "data", Fnd::Json::object({ { "package", package }, { "wx_url", "https://h5.sandbox.test/o" } }) } });
        ASSERT_TRUE(TestSupport::postFromPage(web, "wxPay", Fnd::Json(body.dump())));
        ++refused;
        ASSERT_TRUE(TestSupport::waitUntil([&] { return log.count("the package is not a URL scheme") == refused; }));
        settle();
        EXPECT_EQ(application.openedURLs().size(), opened);
        EXPECT_EQ(player->presentedViewController(), nullptr);
    }
    // Missing fields count as empty texts: Alipay still gets an (empty) order.
    ASSERT_TRUE(TestSupport::postFromPage(web, "aliPay", Fnd::Json(std::string("{}"))));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return Svc::AlipayStandIn::shared().calls().size() == 1; }));
    EXPECT_EQ(Svc::AlipayStandIn::shared().calls()[0].arguments["orderString"].text(), "");
}

TEST_F(H5PlayyingVCTest, WeChatH5PaymentIsHandedToTheWebCashier)
{
    auto& application = Fnd::Application::shared();
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    std::string page = web.url().utf8();
    auto cashierOf = [&] { return std::dynamic_pointer_cast<APWebViewController>(player->presentedViewController()); };
    ASSERT_TRUE(TestSupport::tapInPage(web, "wxh5-pay"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cashierOf() != nullptr; }));
    auto cashier = cashierOf();
    const std::string order = ordersOfUser().back().substr(0, ordersOfUser().back().find(' '));
    EXPECT_TRUE(std::regex_match(order, std::regex("H5301H[0-9]{8}"))) << order;
    EXPECT_TRUE(std::regex_match(cashier->webURL.utf8(),
        std::regex(peer.tlsRoot(Sandbox::Hosts::h5) + "/pay/wxh5\\?out_trade_no=" + order
            + "&key=[0-9a-f]{32}&is_wx_h5pay=1&schemeUrl=vrelgame1")))
        << cashier->webURL.utf8();
    EXPECT_EQ(cashier->payType, 8);
    EXPECT_EQ(cashier->vcType.utf8(), "presentVC");
    EXPECT_EQ(web.url().utf8(), page) << "the payment never loads inside the player";
    EXPECT_TRUE(gameResults(*player).empty());

    // Covered by the cashier, the player keeps forwarding.
    application.addInstalledScheme("zenthocashier");
    size_t opened = application.openedURLs().size();
    ASSERT_TRUE(TestSupport::postFromPage(web, "wxPay", Fnd::Json(std::string("{\"data\":{\"package\":\"zenthocashier\"}}"))));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return application.openedURLs().size() == opened + 1; }));
    postPayResult("vrelgame1://cashier?code=0");
    EXPECT_EQ(gameResults(*player), (std::vector<std::string> { backtogame("1", "成功", "2") }));

    // The web cashier pays the order on the WeChat H5 page and returns to the client's scheme:
    // a toast, the cashier closes, and the game receives nothing more.
    ASSERT_TRUE(waitForTitle(*cashier->webView(), "微信支付"));
    EXPECT_NE(TestSupport::pageText(*cashier->webView()).find("订单号：" + order), std::string::npos);
    EXPECT_EQ(pageRequests(Sandbox::Hosts::h5, "/pay/wxh5").size(), 1u) << "requested by the cashier only";
    ASSERT_TRUE(TestSupport::tapInPage(*cashier->webView(), "pay"));
    ASSERT_TRUE(waitForTitle(*cashier->webView(), "支付成功"));
    EXPECT_EQ(ordersOfUser().back(), order + " 1");
    ASSERT_TRUE(TestSupport::tapInPage(*cashier->webView(), "done"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return player->presentedViewController() == nullptr; }));
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "支付成功,请关闭支付中心"), toasts.end());
    EXPECT_EQ(gameResults(*player).size(), 1u);
    EXPECT_EQ(web.url().utf8(), page);
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, CashierPageIsReloadedOnceWithThePayHostAsReferer)
{
    // The foreign host stands for WeChat's H5 cashier here, once the game (whose advertisement
    // frame comes from that host) has loaded.
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pageRequests(Sandbox::Hosts::foreign, "/ad/h5.html").size() == 1; }));
    Fnd::Config::shared().set(PlatformHosts::cashierHostKey, Fnd::Json(Sandbox::Hosts::foreign));
    Fnd::Config::shared().set(PlatformHosts::payHostKey, Fnd::Json(peer.tlsRoot(Sandbox::Hosts::web)));
    web.loadRequest(foreignAd() + "?prepay_id=wx1");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return web.url().utf8() == foreignAd() + "?prepay_id=wx1" && !web.isNavigating(); }))
        << web.url().utf8();
    ASSERT_TRUE(waitForTitle(web, "广告"));
    std::vector<Sandbox::RecordedRequest> loads;
    for (auto& request : pageRequests(Sandbox::Hosts::foreign, "/ad/h5.html")) {
        if (request.urlQuery == "prepay_id=wx1")
            loads.push_back(request);
    }
    ASSERT_EQ(loads.size(), 1u) << "one load, with the Referer, and no loop";
    EXPECT_EQ(loads[0].referer, peer.tlsRoot(Sandbox::Hosts::web));

    // weixin:// goes to the system and never loads.
    size_t opened = Fnd::Application::shared().openedURLs().size();
    web.loadRequest("weixin://wap/pay?prepayid=wx1");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return Fnd::Application::shared().openedURLs().size() == opened + 1; }));
    EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), "weixin://wap/pay?prepayid=wx1");
    settle();
    EXPECT_EQ(web.url().utf8(), foreignAd() + "?prepay_id=wx1");
    TestSupport::expectRealFlow(server);
}

TEST_F(H5PlayyingVCTest, PageRequestsOpenScreensAndClose)
{
    auto player = openPushed(gamePage());
    ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "kefu"));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return std::dynamic_pointer_cast<ServiceVC>(navigation->topViewController()) != nullptr; }));
    navigation->popViewController(false);
    settle();
    // Logged out, the real list would answer "no_login" and open the login over the tabs.
    server.handlers().add("rebate_gamelist", [](Sandbox::HandlerContext&) { return Sandbox::Reply::json(R"({"state":"ok","msg":"","data":[]})"); });
    ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "reward"));
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return std::dynamic_pointer_cast<BTCanApplyGameVC>(navigation->topViewController()) != nullptr; }));
    settle();
    EXPECT_EQ(std::dynamic_pointer_cast<BTCanApplyGameVC>(navigation->topViewController())->game_type, 3);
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
    ASSERT_TRUE(TestSupport::tapInPage(*player->webView(), "gift"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return listener->asked == 1; }));
    settle();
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
    ASSERT_TRUE(TestSupport::tapInPage(*pushed->webView(), "back"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == home; }));
    auto presented = openPresented(gamePage(302));
    ASSERT_TRUE(TestSupport::tapInPage(*presented->webView(), "kefu"));
    ASSERT_TRUE(TestSupport::tapInPage(*presented->webView(), "gift"));
    // Both messages are handled before the page answers a later script.
    EXPECT_TRUE(gameResults(*presented).empty());
    EXPECT_EQ(tabs->presentedViewController(), presented);
    ASSERT_TRUE(TestSupport::tapInPage(*presented->webView(), "back"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return tabs->presentedViewController() == nullptr; }));
    settle();
    EXPECT_TRUE(presented->webView()->configuration().userContentController->handlerNames().empty());
    TestSupport::expectRealFlow(server);
}

// Escape and Alt+Left (the window's back) leave the game while its page has the keyboard; the
// page never receives them. Other keys reach it.
TEST_F(H5PlayyingVCTest, EscapeAndAltLeftLeaveTheGameWhateverHasTheKeyboard)
{
    Desk::InputRouter router(window);
    struct Case {
        const char* name;
        bool presented;
        bool escape; // else Alt+Left, which the window sends as back
    };
    const Case cases[] = {
        { "Escape, pushed", false, true },
        { "Escape, presented", true, true },
        { "Alt+Left, pushed", false, false },
        { "Alt+Left, presented", true, false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto player = row.presented ? openPresented(gamePage(302)) : openPushed(gamePage());
        auto& web = *player->webView();
        // The game's page has the keyboard, in a field of its own.
        ASSERT_TRUE(TestSupport::runInPage(web,
            "window.keys = []; window.addEventListener('keydown', function (event) { window.keys.push(event.key); }, true);"
            " var field = document.createElement('input'); field.id = 'name-field';"
            " field.style.cssText = 'position:fixed;left:0;top:0;width:120px;height:40px;z-index:99999';"
            " document.body.appendChild(field); true"));
        router.tap(web.convertPointTo({ 20, 20 }, nullptr));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return window->firstResponder() == player->webView(); }));
        ASSERT_TRUE(TestSupport::runInPage(web, "document.getElementById('name-field').focus(); true"));
        ASSERT_TRUE(router.pressPageKey(Desk::InputRouter::PageKey::Left));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return textOf(TestSupport::runInPage(web, "window.keys.join(',')")) == "ArrowLeft"; }));

        EXPECT_TRUE(row.escape ? router.pressEscape() : router.goBack());
        settle();
        if (row.presented)
            EXPECT_EQ(tabs->presentedViewController(), nullptr);
        else
            EXPECT_EQ(navigation->topViewController(), home);
        EXPECT_EQ(textOf(TestSupport::runInPage(web, "window.keys.join(',')")), "ArrowLeft");
    }
}

// The web process ends: the player neither loads the game again nor shows an error; the next
// load starts a new process.
TEST_F(H5PlayyingVCTest, AKilledWebProcessIsNotReloaded)
{
    TestSupport::LogCapture log;
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    const std::string page = web.url().utf8();
    auto gameLoads = [&] {
        size_t count = 0;
        for (const auto& request : server.requests())
            count += request.host == Sandbox::Hosts::h5 && request.path.starts_with("/play/301/index.html");
        return count;
    };
    ASSERT_EQ(gameLoads(), 1u);
    ASSERT_TRUE(web.engine());
    web.engine()->terminateProcess();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !TestSupport::runInPage(web, "1 + 1").has_value(); }));
    settle();
    EXPECT_EQ(gameLoads(), 1u);
    EXPECT_EQ(player->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), player);
    EXPECT_EQ(web.url().utf8(), page);

    web.loadRequest(gamePage());
    ASSERT_TRUE(waitForTitle(web, "方块消消乐"));
    EXPECT_EQ(gameLoads(), 2u);
    auto sum = TestSupport::runInPage(web, "typeof window.backtogame === 'function' ? 1 + 1 : 0");
    ASSERT_TRUE(sum && sum->isNumber());
    EXPECT_EQ(sum->intValue(), 2);
}

namespace {

// The number a script gives in the page; -1 when it gives none.
double numberInPage(UI::WebView& web, const std::string& script)
{
    auto value = TestSupport::runInPage(web, script);
    return value && value->isNumber() ? value->doubleValue() : -1.0;
}

}

// The game's music can play through before any touch and starts with the first one; a move by
// a swipe plays its sound to its end, heard. No sound server runs: GStreamer's automatic audio
// sink falls back to one that discards the sound.
TEST_F(H5PlayyingVCTest, TheGamesMusicStartsWithATouchAndAMovePlaysItsSound)
{
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    ASSERT_TRUE(web.engine());
    auto number = [&](const std::string& script) { return numberInPage(web, script); };
    auto ready = [&](const std::string& id) {
        return number("document.getElementById('" + id + "').readyState") == 4; // HAVE_ENOUGH_DATA: canplaythrough
    };
    auto played = [&](const std::string& id) {
        return number("(function (a) { return a.played.length ? a.played.end(a.played.length - 1) : 0; })(document.getElementById('" + id + "'))");
    };
    EXPECT_TRUE(TestSupport::waitUntil([&] { return ready("music") && ready("move-sound"); }, "the game's sounds"));
    EXPECT_EQ(number("document.getElementById('music').paused ? 1 : 0"), 1);

    ASSERT_TRUE(TestSupport::tapInPage(web, "board"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return played("music") > 0.3; }, "the music"));
    EXPECT_EQ(number("document.getElementById('music').paused ? 1 : 0"), 0);
    // The move's sound waits for a move: the engine's muted start of its stream, before any
    // input, leaves it paused with at most a moment played.
    EXPECT_EQ(number("document.getElementById('move-sound').paused ? 1 : 0"), 1);
    EXPECT_LT(played("move-sound"), 0.25);
    // The sound lasts 0.12 s: on a busy machine the muted start may have played most of it, and
    // its played ranges would not grow. What the page hears instead: the sound's end, unmuted.
    ASSERT_TRUE(TestSupport::runInPage(web,
        "(function (sound) { window.movesHeard = 0; sound.addEventListener('ended', function () {"
        " if (!sound.muted && sound.volume > 0) ++window.movesHeard; }); return true; })(document.getElementById('move-sound'))"));

    // A swipe from the board's middle cell to its right-hand neighbour.
    auto cells = TestSupport::runInPage(web,
        "(function () { var board = document.getElementById('board'); board.scrollIntoView({ block: 'center' });"
        " var box = board.getBoundingClientRect(), scale = box.width / board.width, left = Math.floor((board.width - 7 * 46) / 2);"
        " function centre(r, c) { return [box.left + (left + c * 46 + 23) * scale, box.top + (50 + r * 46 + 23) * scale]; }"
        " return centre(3, 3).concat(centre(3, 4)); })()");
    ASSERT_TRUE(cells && cells->isArray() && cells->size() == 4);
    Gfx::Point from { (*cells)[0].doubleValue(), (*cells)[1].doubleValue() };
    Gfx::Point to { (*cells)[2].doubleValue(), (*cells)[3].doubleValue() };
    web.engine()->pointerDown(from);
    web.engine()->pointerMove({ (from.x + to.x) / 2, from.y });
    web.engine()->pointerMove(to);
    web.engine()->pointerUp(to);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return number("window.movesHeard") >= 1; }, "the move's sound"));
    TestSupport::expectRealFlow(server);
}

// A video in the game's page plays and its frames are in the web view's picture. It comes from
// the platform's web host, whose certificate (the sandbox's own CA) is allowed when the first
// load meets it; the video then loads again. Muted, it may start without a touch.
TEST_F(H5PlayyingVCTest, AVideoInTheGamesPageShowsItsFrames)
{
    auto player = openPushed(gamePage());
    auto& web = *player->webView();
    const std::string video = peer.tlsRoot(Sandbox::Hosts::web) + "/video/101.mp4";
    ASSERT_TRUE(TestSupport::runInPage(web,
        "(function (src) { var video = document.createElement('video'); video.id = 'clip'; video.muted = true;"
        " video.setAttribute('playsinline', ''); video.style.cssText = 'position: fixed; left: 0; top: 0; width: 320px;"
        " height: 180px; z-index: 10'; video.src = src; document.body.appendChild(video); video.play(); return true; })("
            + Fnd::Json(video).dump() + ")"));
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        return numberInPage(web, "(function (v) { return v.getVideoPlaybackQuality().totalVideoFrames > 10 && v.currentTime > 0.5 ? 1 : 0; })"
                                 "(document.getElementById('clip'))") == 1;
    }, "the video"));
    // Its colour bars, red at the left and cyan at the right, run the picture's height; a band
    // of changing colour and a small square move over them (ffmpeg's testsrc2). Six points down
    // each bar, further apart than either is tall: each covers at most one of them in any frame.
    settle();
    auto origin = web.convertPointTo({ 0, 0 }, nullptr);
    Gfx::Bitmap picture = driver->render(1);
    auto pixel = [&](double x, double y) { return picture.rgba(int(origin.x + x), int(origin.y + y)); };
    auto isRed = [](Gfx::Bitmap::Rgba p) { return p.r > 180 && p.g < 80 && p.b < 80; };
    auto isCyan = [](Gfx::Bitmap::Rgba p) { return p.r < 80 && p.g > 180 && p.b > 180; };
    int red = 0, cyan = 0;
    std::string seen;
    for (double y = 40; y <= 170; y += 26) {
        auto left = pixel(320 * 0.08, y), right = pixel(320 * 0.95, y);
        red += isRed(left);
        cyan += isCyan(right);
        seen += " " + std::to_string(int(y)) + ": " + std::to_string(left.r) + "," + std::to_string(left.g) + ","
            + std::to_string(left.b) + " | " + std::to_string(right.r) + "," + std::to_string(right.g) + ","
            + std::to_string(right.b) + ";";
    }
    EXPECT_GE(red, 4) << seen;
    EXPECT_GE(cyan, 4) << seen;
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
