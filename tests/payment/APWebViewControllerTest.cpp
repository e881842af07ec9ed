/*
 * Drives the payment web page and checks which addresses it loads, which it hands to the system or
 * to Alipay, and how it closes when a result arrives. The fixture sets the hosts and a logged-in
 * user before a page is made, and open() then shows the page and waits for its load. The tests
 * judge by the requests the peer recorded, the toasts and the screens left standing.
 */
#include "api/transport/PlatformHosts.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "payment/APWebViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/WebView.h"
#include "tests/support/WebEngineDriver.h"
#include "sandbox/Hosts.h"
#include "tests/payment/PaymentFixture.h"

#include <gtest/gtest.h>

namespace PaymentTests {
namespace {

class APWebViewControllerTest : public PaymentFixture {
protected:
    APWebViewControllerTest()
    {
        // The cashier is the foreign host, the one adPage() lies on. The pay host is stored as a
        // full root address and is expected back unchanged as the Referer.
        Fnd::Config::shared().set(PlatformHosts::cashierHostKey, Fnd::Json(Sandbox::Hosts::foreign));
        Fnd::Config::shared().set(PlatformHosts::payHostKey, Fnd::Json(peer.tlsRoot(Sandbox::Hosts::web)));
        auto user = std::make_shared<UserModel>();
        // A page opened without a user loads nothing, so the tests start with one logged in.
        user->tgid = Fnd::Str("1001");
        TempData::setuserdata(user);
        TestSupport::useWebEngine(Fnd::Environment::current());
    }
    // The user data is shared by the whole process and would otherwise carry over into the next
    // test.
    ~APWebViewControllerTest() override { TempData::setuserdata(nullptr); }

    // Only "presentVC" presents the page on the tabs; any other value, "pushVC1" included, pushes
    // it. Waiting for the page is skipped when it has no web view, and the second settle() lets
    // the effects of the load finish.
    std::shared_ptr<APWebViewController> open(const std::string& address, int payType, const char* vcType)
    {
        auto page = APWebViewController::make();
        page->setWebURL(Fnd::Str(address));
        page->setPayType(payType);
        page->setVcType(Fnd::Str(vcType));
        if (std::string_view(vcType) == "presentVC")
            tabs->presentViewController(page, false);
        else
            navigation->pushViewController(page, false);
        settle();
        if (page->webView()) {
            EXPECT_TRUE(TestSupport::waitForPage(*page->webView()));
        }
        settle();
        return page;
    }

    std::string adPage() const { return peer.tlsRoot(Sandbox::Hosts::foreign) + "/ad/h5.html"; }
};

TEST_F(APWebViewControllerTest, TheWeChatCashierIsRequestedAgainWithThePayHostAsReferer)
{
    auto page = open(adPage(), APWebViewController::wxH5PayType, "presentVC");
    auto loads = pageRequests("/ad/h5.html");
    // Exactly one request must arrive, already with the Referer; a load without it first would
    // make two.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].method, "GET");
    EXPECT_EQ(loads[0].referer, peer.tlsRoot(Sandbox::Hosts::web));
    EXPECT_EQ(page->webView()->url().utf8(), adPage());
}

TEST_F(APWebViewControllerTest, TheResultAddressOnAPresentedPageToastsAndDismisses)
{
    struct Case {
        const char* result;
        const char* toast;
    };
    // Only the exact word "success" counts as paid. "success&result=no" fails, so the start of the
    // value is not enough.
    const Case cases[] = { { "success", "支付成功,请关闭支付中心" }, { "fail", "支付失败" }, { "", "支付失败" },
        { "(null)", "支付失败" }, { "success&result=no", "支付失败" } };
    for (const auto& item : cases) {
        // The page before was dismissed by its result, so each case needs a new one.
        auto page = open("", APWebViewController::wxH5PayType, "presentVC");
        ASSERT_EQ(tabs->presentedViewController(), page);
        page->webView()->loadRequest(std::string("vrelgame1://result=") + item.result);
        settle();
        EXPECT_EQ(toasts().back(), item.toast) << item.result;
        EXPECT_FALSE(tabs->presentedViewController()) << item.result;
    }
    // "result=" without the client's scheme is an ordinary address.
    auto page = open("", APWebViewController::wxH5PayType, "presentVC");
    // Earlier cases left toasts behind, so the count is compared and not checked for zero.
    std::size_t before = toasts().size();
    page->webView()->loadRequest(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html?result=success");
    ASSERT_TRUE(TestSupport::waitForPage(*page->webView()));
    settle();
    EXPECT_EQ(page->webView()->url(), peer.tlsRoot(Sandbox::Hosts::web) + "/download.html?result=success");
    EXPECT_EQ(toasts().size(), before);
    EXPECT_EQ(tabs->presentedViewController(), page);
}

TEST_F(APWebViewControllerTest, WeChatLinksGoToTheSystem)
{
    auto& application = Fnd::Application::shared();
    auto presented = open("", APWebViewController::wxH5PayType, "presentVC");
    presented->webView()->loadRequest("weixin://wap/pay?prepayid=1");
    settle();
    EXPECT_EQ(application.openedURLs().back(), "weixin://wap/pay?prepayid=1");
    EXPECT_EQ(tabs->presentedViewController(), presented);
    // The page stays up after handing over the link, so the test dismisses it before using the
    // stack.
    presented->dismissViewController(false);
    settle();

    // Pushed ("pushVC"): the stack returns to its root.
    auto middle = open("", APWebViewController::wxH5PayType, "pushVC1");
    auto pushed = open("", APWebViewController::wxH5PayType, "pushVC");
    pushed->webView()->loadRequest("weixin://wap/pay?prepayid=2");
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(APWebViewControllerTest, AlipayTakesItsAddressesAndTheResultIsPosted)
{
    auto& alipay = Svc::AlipayStandIn::shared();
    // Set up before open(), because the page offers its address to Alipay as it loads.
    alipay.setInterceptedHosts({ Sandbox::Hosts::foreign });
    alipay.setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "returnUrl", "https://x/return?trade_status=TRADE_SUCCESS" } })));
    std::vector<std::string> posted;
    auto token = Fnd::NotificationCenter::defaultCenter().addObserver("PayResult", nullptr,
        [&](const Fnd::Notification& note) { posted.push_back(note.userInfo["result"].str().utf8()); });
    auto page = open(adPage(), 2, "pushVC");
    // Alipay took the address, so the peer must not see a request for it.
    EXPECT_TRUE(pageRequests("/ad/h5.html").empty());
    EXPECT_EQ(alipay.callCount("payInterceptorWithUrl"), 1);
    // The trade_status in the return address, TRADE_SUCCESS, is posted with "H5_" in front, and
    // once only.
    EXPECT_EQ(posted, std::vector<std::string> { "H5_TRADE_SUCCESS" });
    EXPECT_EQ(navigation->topViewController(), home);
    // The observer writes to the local list by reference, so it must be gone before the list is.
    Fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(APWebViewControllerTest, ALoggedOutUserOrTheBlockedChannelLoadsNothing)
{
    TempData::setuserdata(nullptr);
    auto page = open(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html", 2, "pushVC");
    EXPECT_TRUE(pageRequests("/download.html").empty());
    navigation->popViewController(false);

    auto user = std::make_shared<UserModel>();
    // This user is logged in, so here it is the tgid that stops the load.
    user->tgid = Fnd::Str("x-da0008100");
    TempData::setuserdata(user);
    open(peer.tlsRoot(Sandbox::Hosts::web) + "/download.html", APWebViewController::wxH5PayType, "pushVC");
    EXPECT_TRUE(pageRequests("/download.html").empty());
}

TEST_F(APWebViewControllerTest, TheAddressPanelLoadsHttpsOnly)
{
    auto page = open("", APWebViewController::wxH5PayType, "pushVC");
    page->onOpenUrlInput();
    page->urlInput()->setText(Fnd::Str("http://web.sandbox.test/download.html"));
    page->onOpenInputedUrl();
    settle();
    EXPECT_TRUE(pageRequests("/download.html").empty());
    page->onOpenUrlInput();
    page->urlInput()->setText(Fnd::Str(peer.tlsRoot(Sandbox::Hosts::web).substr(8) + "/download.html"));
    page->onOpenInputedUrl();
    ASSERT_TRUE(TestSupport::waitForPage(*page->webView()));
    settle();
    // The count covers both tries, so it also shows that the plain http one sent nothing.
    EXPECT_EQ(pageRequests("/download.html").size(), 1u);
}

}
}
