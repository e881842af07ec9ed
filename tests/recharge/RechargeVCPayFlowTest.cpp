#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "recharge/RechargeChannelSheet.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeVC.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "tests/recharge/RechargeVCFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/WebEngineDriver.h"

#include <algorithm>

namespace RechargeTests {

namespace {

class RechargePayFlow : public RechargeVCFixture {
protected:
    RechargePayFlow() { TestSupport::useWebEngine(environment.env()); }

    // Until the web view's page has loaded with this title.
    static bool waitForTitle(UI::WebView& web, const std::string& title)
    {
        return TestSupport::waitUntil([&] { return !web.isNavigating() && web.title().utf8() == title; });
    }

    std::shared_ptr<RechargeChoseAmountView> sheet() const
    {
        for (const auto& view : driver->viewsOfClass(RechargeChoseAmountView::staticClassName(), false))
            if (view->superview())
                return std::dynamic_pointer_cast<RechargeChoseAmountView>(view);
        return nullptr;
    }

    bool toastShown(const std::string& text) const
    {
        auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    // The one "pay_gold" sent: channel, amount, currency, sub-code and pay mode.
    void expectOneOrder(const char* paytype, const char* amount, const char* currency, const char* subCode, const char* mode) const
    {
        auto orders = requests("pay_gold");
        ASSERT_EQ(orders.size(), 1u);
        const auto& fields = *orders[0].decoded;
        EXPECT_EQ(fields.value("paytype"), paytype);
        EXPECT_EQ(fields.value("amount"), amount);
        EXPECT_EQ(fields.value("currency_code"), currency);
        EXPECT_EQ(fields.value("paytype_code_id"), subCode);
        EXPECT_EQ(fields.value("ali_pay_type"), mode);
    }

    Fnd::Json recordedOrders() const { return Fnd::UserDefaults::standard().arrayForKey("rechargeOrderList"); }
};

// Alipay in the app pay mode: the grid opens the amount sheet, 100 yuan goes out as "pay_gold"
// with channel, amount and currency; the order number is recorded before the Alipay client is
// called; a second press within 3 s makes no second order; the paid answer reloads the page.
TEST_F(RechargePayFlow, AlipayFromTheGridToTheClient)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver->tap(page->payTypeButton(0))); // 支付宝支付
    ASSERT_TRUE(driver->runUntilIdle());
    auto amounts = sheet();
    ASSERT_TRUE(amounts);
    EXPECT_EQ(amounts->payType, 2);
    ASSERT_GE(amounts->numberButtons().size(), 4u);
    ASSERT_TRUE(driver->tap(amounts->numberButtons()[3]));
    ASSERT_EQ(amounts->payAmount().utf8(), "100");

    auto& alipay = Svc::AlipayStandIn::shared();
    const int callsBefore = alipay.callCount("payOrder");
    const auto userInfoBefore = count("get_userinfo");
    const auto configBefore = count("pay_gold_page");
    ASSERT_TRUE(driver->tap(amounts->payButton()));
    amounts->paydo();
    settle();

    expectOneOrder("2", "100", "CNY", "0", "app");
    EXPECT_TRUE(toastShown("订单正在处理中，请勿重复操作。"));

    ASSERT_EQ(alipay.callCount("payOrder"), callsBefore + 1);
    const auto recorded = recordedOrders();
    ASSERT_EQ(recorded.size(), 1u);
    const std::string orderid = recorded[0].str().utf8();
    EXPECT_NE(alipay.lastCall("payOrder").arguments["orderString"].text().find(orderid), std::string::npos);
    EXPECT_EQ(Sandbox::PayGoldOrders::ordersOf(server, 10002).back().rfind(orderid + " 2 100 CNY app", 0), 0u);
    // The client's paid answer reaches payCallback("1"): balance and configuration reload.
    EXPECT_EQ(count("get_userinfo"), userInfoBefore + 1);
    EXPECT_EQ(count("pay_gold_page"), configBefore + 1);
    TestSupport::expectRealFlow(server);
}

// A web-cashier channel (MyCard's credit card) opens the cashier on the sandbox's page; its
// "payCallBack" {"state":"1"} closes it, toasts "储值成功" and refreshes the header with the
// balance the sandbox credited; the WebSocket's announcement of the order shows the banner,
// once a day.
TEST_F(RechargePayFlow, WebCashierPaysAndTheAnnouncementShowsTheBanner)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(pumpUntil([&] { return !server.subscribers().empty(); }));
    ASSERT_TRUE(driver->tap(page->payTypeButton(2))); // MyCard
    ASSERT_TRUE(driver->runUntilIdle());
    auto sheetView = page->channelSheet();
    sheetView->didSelectRowAtIndexPath(*sheetView->tableView(), { 0, 0 });
    ASSERT_TRUE(driver->runUntilIdle());
    auto amounts = sheet();
    ASSERT_TRUE(amounts);
    EXPECT_EQ(amounts->paytype_code_id.utf8(), "28");
    ASSERT_TRUE(driver->tap(amounts->numberButtons()[0]));
    ASSERT_TRUE(driver->tap(amounts->payButton()));
    ASSERT_TRUE(driver->runUntilIdle());

    auto navigation = page->navigationController();
    auto cashier = std::dynamic_pointer_cast<PayDoVC>(navigation->topViewController());
    ASSERT_TRUE(cashier);
    auto orders = requests("pay_gold");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("paytype"), "4");
    EXPECT_EQ(orders[0].decoded->value("paytype_code_id"), "28");
    const auto recorded = recordedOrders();
    ASSERT_EQ(recorded.size(), 1u);
    const std::string orderid = recorded[0].str().utf8();

    const auto userInfoBefore = count("get_userinfo");
    const auto configBefore = count("pay_gold_page");
    ASSERT_TRUE(waitForTitle(*cashier->webView(), "收银台"));
    ASSERT_TRUE(TestSupport::tapInPage(*cashier->webView(), "pay"));
    ASSERT_TRUE(waitForTitle(*cashier->webView(), "支付成功"));
    ASSERT_TRUE(TestSupport::tapInPage(*cashier->webView(), "done"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() == page; }));
    settle();
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_TRUE(toastShown("储值成功"));
    EXPECT_EQ(count("get_userinfo"), userInfoBefore + 1);
    // One load for the page's appearance after the cashier, one after the result.
    EXPECT_EQ(count("pay_gold_page"), configBefore + 2);
    EXPECT_NE(TestSupport::Driver::textOf(*page->goldLabel()).utf8(), "我的代币：88.50");
    EXPECT_EQ(TestSupport::Driver::textOf(*page->goldLabel()).utf8(), "我的代币：" + TempData::getuserdata()->pingtaibi.utf8());

    EXPECT_EQ(server.announceRecharge(10002, orderid), 1u);
    ASSERT_TRUE(pumpUntil([&] { return driver->viewOfClass("RechargeSuccessBannerView", false) != nullptr; }));
    EXPECT_EQ(server.announceRecharge(10002, orderid), 1u);
    ASSERT_TRUE(pumpUntil([&] { return recordedOrders().empty(); }));
    EXPECT_EQ(driver->viewsOfClass("RechargeSuccessBannerView", false).size(), 1u);
    TestSupport::expectRealFlow(server);
}

// Razer Gold PIN never opens the amount sheet: the page orders 0 CNY with sub-code 301 in the
// web mode and pushes the cashier on the reply's address, closing the sub-channel sheet.
TEST_F(RechargePayFlow, RazerGoldPinOrdersAtOnce)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver->tap(page->payTypeButton(5))); // Razer Gold
    ASSERT_TRUE(driver->runUntilIdle());
    auto sheetView = page->channelSheet();
    sheetView->didSelectRowAtIndexPath(*sheetView->tableView(), { 0, 1 });
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(sheet());
    expectOneOrder("7", "0", "CNY", "301", "h5");
    auto cashier = std::dynamic_pointer_cast<PayDoVC>(page->navigationController()->topViewController());
    ASSERT_TRUE(cashier);
    EXPECT_NE(cashier->webURL.utf8().find("/cashier/"), std::string::npos);
    EXPECT_EQ(page->payTypeChoseState, RechargeVC::stateNone);
    EXPECT_TRUE(sheetView->isHidden());
    TestSupport::expectRealFlow(server);
}

// A user without a real name (is_cn_ip "1"): the page's own order stops at the real-name
// demand and sends nothing.
TEST_F(RechargePayFlow, RazerGoldPinAsksForTheRealNameFirst)
{
    logIn("demo001", "demo123");
    auto page = openFromTab();
    ASSERT_TRUE(page);
    page->changePay("7", "0", "301");
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(count("pay_gold"), 0u);
    TestSupport::expectRealFlow(server);
}

}

}
