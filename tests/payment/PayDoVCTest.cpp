#include "api/facades/UserApi.h"
#include "kernel/base/BaseNavVC.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/services/BusyIndicator.h"
#include "platform/services/BusyIndicatorStandIn.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebView.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "tests/payment/PaymentFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/WebEngineDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace PaymentTests {
namespace {

class RecordingOpener : public SDKPayDoVCDelegate {
public:
    void payData(const Fnd::Json& result) override { results.push_back(result); }
    std::vector<Fnd::Json> results;
};

class PayDoVCTest : public PaymentFixture {
protected:
    PayDoVCTest() { TestSupport::useWebEngine(environment.env()); }

    // Pushes the cashier on the address and waits until its page has loaded.
    std::shared_ptr<PayDoVC> push(const std::string& address)
    {
        auto page = PayDoVC::make();
        page->setDelegate(opener);
        page->setWebURL(Fnd::Str(address));
        navigation->pushViewController(page, false);
        settle();
        if (page->webView()) {
            EXPECT_TRUE(waitForTitle(*page->webView()));
        }
        return page;
    }

    // Until the page has loaded and has a title; `title` when given.
    static bool waitForTitle(UI::WebView& web, const std::string& title = {})
    {
        return TestSupport::waitUntil([&] {
            return !web.isNavigating() && !web.title().isEmpty() && (title.empty() || web.title().utf8() == title);
        });
    }

    // The sandbox's pay return page in a frame of the cashier's page: what the frame says of
    // its post ("" when it never said).
    static std::string embedReturnPage(UI::WebView& web, const std::string& address)
    {
        TestSupport::runInPage(web,
            "window.payStates = []; window.addEventListener('message', function (event) {"
            " if (event.data && event.data.payState) window.payStates.push(event.data.payState); });"
            " var frame = document.createElement('iframe'); frame.src = "
                + Fnd::Json(address).dump() + "; document.body.appendChild(frame); true");
        std::string state;
        TestSupport::waitUntil([&] {
            auto said = TestSupport::runInPage(web, "window.payStates.join(',')");
            state = said && said->isText() ? said->text() : std::string();
            return !state.empty();
        });
        return state;
    }

    std::string balance()
    {
        std::string coins;
        UserApi::getUserInfo([&](const Fnd::Json& reply) { coins = reply["data"]["pingtaibi"].str().utf8(); },
            [](const Fnd::Json&) { }, [](const HTTPError&) { });
        settle();
        return coins;
    }

    std::shared_ptr<RecordingOpener> opener { std::make_shared<RecordingOpener>() };
};

TEST_F(PayDoVCTest, TheCashierPostsItsResultAfterTheOrderIsPaid)
{
    logIn();
    EXPECT_EQ(balance(), "88.50");
    Fnd::Json data = order(4, "150", "TWD");
    std::string orderid = data["orderid"].str().utf8();
    ASSERT_FALSE(orderid.empty());
    auto page = push(data["pay_url"].str().utf8());
    ASSERT_TRUE(page->webView());
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_EQ(page->navigationItem()->title().utf8(), "储值");
    EXPECT_FALSE(Svc::BusyIndicator::shared().isVisible());

    EXPECT_EQ(page->webView()->title().utf8(), "收银台");
    ASSERT_TRUE(TestSupport::tapInPage(*page->webView(), "pay"));
    ASSERT_TRUE(waitForTitle(*page->webView(), "支付成功"));
    // Paid on the server before the page posts its result.
    EXPECT_EQ(Sandbox::PayGoldOrders::ordersOf(server, 10002).back(), orderid + " 4 150 TWD h5 1");
    EXPECT_TRUE(opener->results.empty());
    ASSERT_TRUE(TestSupport::tapInPage(*page->webView(), "done"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !opener->results.empty(); }));
    settle();
    ASSERT_EQ(opener->results.size(), 1u);
    EXPECT_EQ(opener->results[0]["state"].str().utf8(), "1");
    EXPECT_EQ(opener->results[0]["orderid"].str().utf8(), orderid);
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_EQ(balance(), "120.17");

    // The switch announces an order paid already; the balance is credited once.
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, orderid), 0u);
    EXPECT_EQ(balance(), "120.17");
    TestSupport::expectRealFlow(server);
}

TEST_F(PayDoVCTest, ResultsThatAreNotJsonReachTheOpenerAsNothing)
{
    auto page = push(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html");
    ASSERT_TRUE(TestSupport::postFromPage(*page->webView(), PayDoVC::messageName, Fnd::Json("not json")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !opener->results.empty(); }));
    settle();
    ASSERT_EQ(opener->results.size(), 1u);
    EXPECT_TRUE(opener->results[0].isMissing());
    EXPECT_EQ(navigation->topViewController(), home);
}

// A result counts only from the cashier's main frame on an https page of a platform host or of
// the host the cashier was opened on; any other is ignored with a log line, and the page stays.
// A frame of another origin cannot post at all: a foreign page that embeds a platform page never
// gets a result through.
TEST_F(PayDoVCTest, ResultsCountOnlyFromTheCashiersOwnPages)
{
    const std::string web = peer.tlsRoot(Sandbox::Hosts::web) + "/download.html";
    const std::string foreign = peer.tlsRoot(Sandbox::Hosts::foreign) + "/ad/h5.html";
    const std::string returnPage = peer.tlsRoot(Sandbox::Hosts::web) + "/pay/return.html";
    const std::string plain
        = "http://" + std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.http) + "/download.html";
    struct Case {
        const char* name;
        std::string opened;
        std::string followed; // a page the main frame went on to; empty: none
        bool embedsReturnPage; // the pay return page posts from a frame; else the main frame posts
        const char* frameSays; // what the frame tells its page of its post
        int logged; // log lines of an ignored result
        bool accepted;
    };
    const Case cases[] = {
        { "a platform page", web, "", false, "", 0, true },
        { "the host it was opened on, outside the platform", foreign, "", false, "", 0, true },
        { "a platform frame in a platform page", web, "", true, "已通知客户端", 1, false },
        { "a platform frame in a foreign page", foreign, "", true, "无法通知客户端", 0, false },
        { "another host's page the cashier went on to", web, foreign, false, "", 1, false },
        { "plain http on a platform host", plain, "", false, "", 1, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        opener->results.clear();
        TestSupport::LogCapture log;
        auto page = push(test.opened);
        auto& view = *page->webView();
        if (!test.followed.empty()) {
            view.loadRequest(test.followed);
            ASSERT_TRUE(TestSupport::waitUntil([&] { return view.url().utf8() == test.followed && !view.isNavigating(); }));
        }
        ASSERT_EQ(view.url().utf8(), test.followed.empty() ? test.opened : test.followed);
        if (test.embedsReturnPage) {
            EXPECT_EQ(embedReturnPage(view, returnPage), test.frameSays);
        } else {
            ASSERT_TRUE(TestSupport::postFromPage(view, PayDoVC::messageName, Fnd::Json(R"({"state":"1","orderid":"PG00000009"})")));
        }
        if (test.accepted) {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return !opener->results.empty(); }));
            settle();
            ASSERT_EQ(opener->results.size(), 1u);
            EXPECT_EQ(opener->results[0]["state"].str().utf8(), "1");
            EXPECT_EQ(navigation->topViewController(), home);
            continue;
        }
        if (test.logged) {
            ASSERT_TRUE(TestSupport::waitUntil([&] { return log.count("web cashier: a result from") == test.logged; }));
        }
        // Whatever the page sent has arrived once it answers a later script.
        ASSERT_TRUE(TestSupport::runInPage(view, "true"));
        settle();
        EXPECT_TRUE(opener->results.empty()) << "not even as a missing result";
        EXPECT_EQ(navigation->topViewController(), page);
        EXPECT_EQ(log.count("web cashier: a result from"), test.logged);
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(PayDoVCTest, BackReportsOnlyThroughThePagesOwnBackAction)
{
    // Pushed: the navigation controller's back button pops without a result.
    auto pushed = push(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html");
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(opener->results.empty());

    // Presented in its own navigation controller: back reports and dismisses.
    auto page = PayDoVC::make();
    page->setDelegate(opener);
    page->setWebURL(Fnd::Str(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html"));
    page->backFlag = Fnd::Str("1");
    auto own = BaseNavVC::make(page);
    tabs->presentViewController(own, false);
    settle();
    ASSERT_EQ(tabs->presentedViewController(), own);
    page->back();
    settle();
    ASSERT_EQ(opener->results.size(), 1u);
    EXPECT_EQ(opener->results[0].dump(), R"({"state":"675545345"})");
    EXPECT_FALSE(tabs->presentedViewController());

    // With the opener gone a result still closes the page.
    auto orphan = push(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html");
    opener.reset();
    ASSERT_TRUE(TestSupport::postFromPage(*orphan->webView(), PayDoVC::messageName, Fnd::Json(R"({"state":"1"})")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == home; }));
}

TEST_F(PayDoVCTest, AFailedLoadShowsTheFailureViewUntilAPageLoads)
{
    server.setFault({ Sandbox::FaultKind::Refuse, Sandbox::Hosts::web, "/download.html", {}, 1 });
    auto page = PayDoVC::make();
    page->setDelegate(opener);
    page->setWebURL(Fnd::Str(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html"));
    navigation->pushViewController(page, false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page->failedView() && !page->failedView()->isHidden(); }));
    EXPECT_EQ(page->currentURL.utf8(), peer.tlsRoot(Sandbox::Hosts::web) + "/download.html");
    page->reLoadWeb();
    ASSERT_TRUE(waitForTitle(*page->webView()));
    settle();
    EXPECT_TRUE(page->failedView()->isHidden());
}

// The cashier's page does not answer. Its web process ends during the load: the busy indicator
// goes 0.2 s later. It does not end: the load times out after its 60 s and the failure view shows.
TEST_F(PayDoVCTest, ALoadThatNeverEndsLeavesNoBusyIndicator)
{
    server.setFault({ .kind = Sandbox::FaultKind::Hold, .host = Sandbox::Hosts::web, .path = "/download.html" });
    for (bool killed : { true, false }) {
        SCOPED_TRACE(killed ? "the web process ends" : "no answer in time");
        auto page = PayDoVC::make();
        page->setDelegate(opener);
        page->setWebURL(Fnd::Str(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html"));
        navigation->pushViewController(page, false);
        size_t held = server.heldCount();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.heldCount() > held && page->webView()->isLoading(); }));
        EXPECT_TRUE(Svc::BusyIndicator::shared().isVisible());
        EXPECT_EQ(Svc::BusyIndicatorStandIn::shared().text().utf8(), "加载中...");
        if (killed) {
            page->webView()->engine()->terminateProcess();
            ASSERT_TRUE(TestSupport::waitUntil([&] { return !page->webView()->isLoading(); }));
            driver->advance(0.1);
            EXPECT_TRUE(Svc::BusyIndicator::shared().isVisible()) << "0.2 s later";
            driver->advance(0.15);
            EXPECT_FALSE(Svc::BusyIndicator::shared().isVisible());
            EXPECT_FALSE(page->failedView());
        } else {
            driver->advance(UI::WebRequest::defaultTimeout - 1);
            EXPECT_TRUE(page->webView()->isLoading());
            driver->advance(1.1);
            ASSERT_TRUE(TestSupport::waitUntil([&] { return page->failedView() && !page->failedView()->isHidden(); }));
            driver->advance(0.25);
            EXPECT_FALSE(Svc::BusyIndicator::shared().isVisible());
        }
        navigation->popViewController(false);
        settle();
    }
    server.releaseHeld();
}

TEST_F(PayDoVCTest, LocalModeShowsTheSavedPageWithoutTheScriptBridge)
{
    std::filesystem::path bundle = environment.dataDir() / "bundle";
    std::filesystem::create_directories(bundle / "pay");
    std::ofstream(bundle / PayDoVC::localPageFile) << "<html><body><h1>本地收银台</h1></body></html>";
    Fnd::Bundle::main().setBundlePath(bundle);
    auto page = PayDoVC::make();
    page->setDelegate(opener);
    page->setWebURL(Fnd::Str(""));
    page->setIsUseLocalURL(true);
    navigation->pushViewController(page, false);
    settle();
    EXPECT_FALSE(page->webView());
    ASSERT_TRUE(page->localWebView());
    // No file base address.
    EXPECT_EQ(page->localWebView()->url().utf8().find("ZEREPay"), std::string::npos);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !page->localWebView()->isNavigating(); }));
    EXPECT_EQ(TestSupport::pageText(*page->localWebView()), "本地收银台");
    EXPECT_FALSE(TestSupport::postFromPage(*page->localWebView(), PayDoVC::messageName, Fnd::Json(R"({"state":"1"})")));
    driver->advance(0.2);
    EXPECT_FALSE(Svc::BusyIndicator::shared().isVisible());

    // Without the file the page stays empty and the busy indicator goes away.
    std::filesystem::remove(bundle / PayDoVC::localPageFile);
    auto empty = PayDoVC::make();
    empty->setIsUseLocalURL(true);
    empty->setWebURL(Fnd::Str(""));
    navigation->pushViewController(empty, false);
    settle();
    driver->advance(0.2);
    EXPECT_FALSE(Svc::BusyIndicator::shared().isVisible());
}

}
}
