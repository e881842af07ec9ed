#include "api/facades/UserApi.h"
#include "core/screens/BaseNavVC.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/services/BusyIndicator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "tests/payment/PaymentFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"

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
    std::shared_ptr<PayDoVC> push(const std::string& address)
    {
        auto page = PayDoVC::make();
        page->setDelegate(opener);
        page->setWebURL(Fnd::Str(address));
        navigation->pushViewController(page, false);
        settle();
        return page;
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
    EXPECT_EQ(balance(), "88.5");
    Fnd::Json data = order(4, "150", "TWD");
    std::string orderid = data["orderid"].str().utf8();
    ASSERT_FALSE(orderid.empty());
    auto page = push(data["pay_url"].str().utf8());
    ASSERT_TRUE(page->webView());
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_EQ(page->navigationItem()->title().utf8(), "储值");
    EXPECT_FALSE(Svc::BusyIndicator::shared().isVisible());

    ASSERT_TRUE(page->webView()->tapElement("pay"));
    settle();
    // Paid on the server before the page posts its result.
    EXPECT_EQ(Sandbox::PayGoldOrders::ordersOf(server, 10002).back(), orderid + " 4 150 TWD h5 1");
    EXPECT_TRUE(opener->results.empty());
    ASSERT_TRUE(page->webView()->tapElement("done"));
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
    ASSERT_TRUE(page->webView()->simulateScriptMessage(PayDoVC::messageName, Fnd::Json("not json")));
    settle();
    ASSERT_EQ(opener->results.size(), 1u);
    EXPECT_TRUE(opener->results[0].isMissing());
    EXPECT_EQ(navigation->topViewController(), home);
}

// A result counts only from the cashier's main frame on an https page of a platform host or of
// the host the cashier was opened on; any other is ignored with a log line, and the page stays.
TEST_F(PayDoVCTest, ResultsCountOnlyFromTheCashiersOwnPages)
{
    const std::string web = peer.tlsRoot(Sandbox::Hosts::web) + "/download.html";
    const std::string foreign = peer.tlsRoot(Sandbox::Hosts::foreign) + "/ad/h5.html";
    const std::string plain
        = "http://" + std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.http) + "/download.html";
    struct Case {
        const char* name;
        std::string opened;
        std::string followed; // a page the main frame went on to; empty: none
        std::string frame; // the sub-frame that posts; empty: the main frame posts
        bool accepted;
    };
    const Case cases[] = {
        { "a platform page", web, "", "", true },
        { "the host it was opened on, outside the platform", foreign, "", "", true },
        { "a frame at a platform address", web, "", web, false },
        { "another host's page the cashier went on to", web, foreign, "", false },
        { "plain http on a platform host", plain, "", "", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        opener->results.clear();
        TestSupport::LogCapture log;
        auto page = push(test.opened);
        if (!test.followed.empty()) {
            page->webView()->loadRequest(test.followed);
            settle();
        }
        ASSERT_EQ(page->webView()->url().utf8(), test.followed.empty() ? test.opened : test.followed);
        Fnd::Json paid(R"({"state":"1","orderid":"PG00000009"})");
        if (test.frame.empty())
            ASSERT_TRUE(page->webView()->simulateScriptMessage(PayDoVC::messageName, paid));
        else
            ASSERT_TRUE(page->webView()->simulateFrameScriptMessage(PayDoVC::messageName, paid, test.frame));
        settle();
        if (test.accepted) {
            ASSERT_EQ(opener->results.size(), 1u);
            EXPECT_EQ(opener->results[0]["state"].str().utf8(), "1");
            EXPECT_EQ(navigation->topViewController(), home);
            continue;
        }
        EXPECT_TRUE(opener->results.empty()) << "not even as a missing result";
        EXPECT_EQ(navigation->topViewController(), page);
        EXPECT_EQ(log.count("web cashier: a result from"), 1);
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
    orphan->webView()->simulateScriptMessage(PayDoVC::messageName, Fnd::Json(R"({"state":"1"})"));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(PayDoVCTest, AFailedLoadShowsTheFailureViewUntilAPageLoads)
{
    server.setFault({ Sandbox::FaultKind::Refuse, Sandbox::Hosts::web, "/download.html", {}, 1 });
    auto page = push(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html");
    ASSERT_TRUE(page->failedView());
    EXPECT_FALSE(page->failedView()->isHidden());
    EXPECT_EQ(page->currentURL.utf8(), peer.tlsRoot(Sandbox::Hosts::web) + "/download.html");
    page->reLoadWeb();
    settle();
    EXPECT_TRUE(page->failedView()->isHidden());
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
    EXPECT_NE(page->localWebView()->document().blocks().size(), 0u);
    EXPECT_FALSE(page->localWebView()->simulateScriptMessage(PayDoVC::messageName, Fnd::Json(R"({"state":"1"})")));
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
