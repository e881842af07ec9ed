#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/models/UserModel.h"
#include "screenparts/install/VipDownSteadySignAppView.h"
#include "payment/APWebViewController.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Application.h"
#include "platform/ui/AlertController.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "sandbox/actions/SteadySignActions.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/vip/EditionFixture.h"
#include "tests/support/ReplyKind.h"
#include "vip/SteadySignPayVC.h"
#include "vip/SteadySignSystemVC.h"
#include "screenparts/payment/VipSuccessView.h"


namespace EditionTests {
namespace {

using SteadySignFlowTest = EditionFixture;

// The whole road: offer pop-up, purchase page, pay page, an Alipay order paid ("9000"), the
// membership-opened pop-up; once the provider's notice marks the order paid, back on the
// purchase page reads the edition as owned and a new offer pop-up is the holder's.
TEST_F(SteadySignFlowTest, AlipayPurchaseEndsWithThePopUpAndTheServerReportsTheEditionOwned)
{
    logIn();
    auto& app = AppDelegate::shared();
    auto offer = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
    offer->setIconUrl(Fnd::Str(""), Fnd::Str(""));
    navigation->view()->addSubview(offer);
    settle();
    ASSERT_FALSE(offer->isHolderVariant());
    ASSERT_TRUE(driver->tapText("购买至尊版"));
    settle();
    EXPECT_FALSE(offer->superview()) << "installUrlVipPopCancel \"1\": the action closes the pop-up";

    auto purchase = std::dynamic_pointer_cast<SteadySignSystemVC>(driver->topViewController());
    ASSERT_TRUE(purchase);
    EXPECT_EQ(requests("ios_purchase_page").size(), 1u);
    EXPECT_EQ(purchase->buyBtn()->currentTitle().utf8(), "15元立即购买");
    EXPECT_EQ(purchase->paySort(), (std::vector<std::string> { "2", "3", "8", "1", "5", "4", "7", "51" }));
    EXPECT_EQ(purchase->tipContentLab(0)->text().utf8(), "安装登录后即送5元无门槛优惠券。");

    ASSERT_TRUE(driver->tap(purchase->buyBtn()));
    settle();
    auto pay = std::dynamic_pointer_cast<SteadySignPayVC>(driver->topViewController());
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->payLab(0)->text().utf8(), "支付宝支付");
    ASSERT_TRUE(driver->tap(pay->payBtn(0)));
    ASSERT_TRUE(driver->tap(pay->confirmButton()));
    settle();

    auto orders = requests("ios_purchase");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("paytype"), "2");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "CNY");
    const int uid = TempData::getuserdata()->uid;
    auto order = Sandbox::SteadySignActions::lastOrder(server, uid);
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->paid);
    auto alipay = Svc::AlipayStandIn::shared().lastCall("payOrder");
    EXPECT_NE(alipay.arguments.dump().find(order->outTradeNo), std::string::npos) << "the order text goes to the Alipay client";

    // The stand-in pays: the pay page closes and the pop-up covers the purchase page.
    EXPECT_EQ(driver->topViewController(), purchase);
    auto success = driver->first<VipSuccessView>();
    ASSERT_TRUE(success);
    for (const char* text : { "您已成功开通PULS会员", "请尽情享受平台为您安排的\nPULS会员之旅吧！", "立即体验" })
        EXPECT_TRUE(driver->viewWithText(text)) << text;
    ASSERT_TRUE(driver->tapText("立即体验"));
    settle();
    EXPECT_FALSE(driver->first<VipSuccessView>());

    // The client's own result changes nothing: the server's answer decides.
    EXPECT_EQ(app.personalHaveState, "0");
    ASSERT_TRUE(Sandbox::SteadySignActions::markPaid(server, order->outTradeNo));
    const size_t asked = requests("ios_personal_pop").size();
    purchase->back();
    settle();
    EXPECT_EQ(requests("ios_personal_pop").size(), asked + 1);
    EXPECT_EQ(app.personalHaveState, "1");
    EXPECT_EQ(app.personalShow, "1");
    EXPECT_EQ(driver->topViewController(), navigation->topViewController());

    auto holder = VipDownSteadySignAppView::make(UI::Screen::main().bounds());
    EXPECT_TRUE(holder->isHolderVariant());
    EXPECT_EQ(holder->installBtn1()->currentTitle().utf8(), "下载");
    EXPECT_FALSE(offer->isHolderVariant()) << "the variant is fixed at creation";
    TestSupport::expectRealFlow(server);
}

// One order per tap, and none while the previous order's reply is awaited.
TEST_F(SteadySignFlowTest, ConfirmIgnoresTapsWhileAnOrderIsInFlight)
{
    logIn();
    auto pay = openPayPage("15", { "5" });
    TestSupport::putReply(server, "ios_purchase", TestSupport::ReplyKind::Held);
    pay->toPay();
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_TRUE(pay->isOrdering());
    pay->toPay();
    pay->toPay();
    server.releaseHeld();
    settle();
    auto orders = requests("ios_purchase");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("paytype"), "5");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "USD");
    auto cashier = std::dynamic_pointer_cast<PayDoVC>(driver->topViewController());
    ASSERT_TRUE(cashier) << "PayPal pays through the web cashier";
    EXPECT_NE(cashier->webURL.utf8().find("/pay/edition.html?paytype=5&out_trade_no="), std::string::npos);
    EXPECT_FALSE(pay->isOrdering());

    pay->toPay();
    settle();
    EXPECT_EQ(requests("ios_purchase").size(), 2u) << "after the reply the next tap orders again";
    TestSupport::expectRealFlow(server);
}

// The wallet sends "金币"; a user without a real name: with the mainland flag the confirm
// opens the verification page first and sends nothing, without it the server's "empty_idcard"
// opens it through the router.
TEST_F(SteadySignFlowTest, WalletSendsCoinsAndAUserWithoutARealNameIsSentToVerification)
{
    logIn("demo001", "demo123");
    auto pay = openPayPage("15", { "1" });
    EXPECT_EQ(pay->currencyCode(), "金币");
    EXPECT_EQ(pay->payNumber(0)->text().utf8(), "-15 CNY");

    pay->toPay();
    settle();
    EXPECT_TRUE(requests("ios_purchase").empty());
    EXPECT_EQ(std::string(driver->topViewController()->className()), "VerifyRealNameVC");
    tabs->dismissViewController(false);
    settle();

    AppDelegate::shared().is_cn_ip = "0";
    pay->toPay();
    settle();
    auto orders = requests("ios_purchase");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("paytype"), "1");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "金币");
    EXPECT_EQ(std::string(driver->topViewController()->className()), "VerifyRealNameVC");
    EXPECT_TRUE(toasts().empty());
    TestSupport::expectRealFlow(server);
}

}
}

namespace EditionTests {
namespace {

using SteadySignRoutesTest = EditionFixture;

// The other routes of an order: the cashier app when it is installed, else the plug-in question
// whose "朕准了" installs the plug-in; the WeChat express web cashier; an Alipay payment that
// fails keeps the page with a toast.
TEST_F(SteadySignRoutesTest, CashierAppExpressCashierAndAFailedAlipayPayment)
{
    logIn();
    auto& application = Fnd::Application::shared();
    auto pay = openPayPage("15", { "3", "8", "2" });

    pay->toPay();
    settle();
    auto question = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_TRUE(question) << "no cashier app: the plug-in question";
    EXPECT_NE(pay->wxPlugUrl().find("itms-services://?action=download-manifest&url=https://"), std::string::npos);
    const size_t opened = application.openedURLs().size();
    ASSERT_TRUE(driver->tapText("朕准了"));
    settle();
    ASSERT_EQ(application.openedURLs().size(), opened + 1) << "the plug-in's manifest, through a hidden web view";
    EXPECT_EQ(application.openedURLs().back(), pay->wxPlugUrl());

    application.addInstalledScheme("zenthocashier");
    pay->toPay();
    settle();
    ASSERT_EQ(application.openedURLs().size(), opened + 2);
    const std::string launch = application.openedURLs().back();
    EXPECT_EQ(launch.rfind("zenthocashier://info+https://", 0), 0u) << launch;
    EXPECT_NE(launch.find("/pay/edition.html?paytype=3&out_trade_no="), std::string::npos);

    pay->choseType(SteadySignPayVC::firstRowTag + 1);
    pay->toPay();
    settle();
    auto express = std::dynamic_pointer_cast<APWebViewController>(driver->topViewController());
    ASSERT_TRUE(express);
    EXPECT_NE(express->webURL.utf8().find("/pay/edition.html?paytype=8&out_trade_no="), std::string::npos);
    EXPECT_NE(express->webURL.utf8().find("&schemeUrl="), std::string::npos);
    EXPECT_EQ(express->payType, 8);
    navigation->popViewController(false);
    settle();

    Svc::AlipayStandIn::shared().setOutcome("payOrder", Svc::Outcome::cancel());
    pay->choseType(SteadySignPayVC::firstRowTag + 2);
    clearToasts();
    pay->toPay();
    // The toast fades as the clock moves: read it as soon as it shows.
    EXPECT_EQ(shownToasts(), (std::vector<std::string> { "支付失败" }));
    settle();
    EXPECT_EQ(driver->topViewController(), pay) << "the page stays";
    EXPECT_FALSE(driver->first<VipSuccessView>());
    EXPECT_EQ(requests("ios_purchase").size(), 4u);
    TestSupport::expectRealFlow(server);
}

}
}
