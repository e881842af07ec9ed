/*
 * Drives the membership purchase page against a sandbox server, from the channel list and amounts
 * to the order, the payment and the new membership dates. A test opens the page with a term, a
 * price and channel codes, orders by tapping the confirm button or calling toPay, then settles
 * before it looks at anything. Results are read from three sides: what the page shows, the
 * recorded "user_vip_pay_order_v2" requests and the rows in the sandbox database. An order and its
 * payment are separate steps, so several tests play the provider and mark the order paid
 * themselves. Two suites share one fixture: one follows orders through, the other checks amounts,
 * titles, toasts and list changes.
 */
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "payment/APWebViewController.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/services/CashierAppStandIn.h"
#include "platform/services/PaymentNotice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/VipOrderActions.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TurnUntil.h"
#include "tests/vip/EditionFixture.h"
#include "vip/VipPayRows.h"
#include "vip/VipPayVC.h"
#include "screenparts/payment/VipSuccessView.h"

#include <optional>
#include <string>
#include <vector>

namespace EditionTests {
namespace {

// Eight codes, one for each row the page has. "2" comes first, so row 0 is Alipay and a confirm
// without picking a row orders through it.
const std::vector<std::string> everyChannel { "2", "3", "8", "1", "5", "4", "6", "7" };

// Fixture for both suites below, which are aliases of it. Its helpers return plain copies of what
// the screen or the database holds at that moment, so a test can take a snapshot, act and compare.
class VipPayTest : public EditionFixture {
protected:
    // The purchase page pushed over the plain screen, as the membership centre opens it.
    std::shared_ptr<VipPayVC> openVipPay(const std::string& term, const std::string& price,
        const std::vector<std::string>& paySort, const std::string& twd = "71")
    {
        // Term, prices and channels are set before the push, so the page has them when it first
        // appears. The returned pointer keeps the page alive: a test that checks the page is freed
        // must drop its own copy first.
        auto page = VipPayVC::make();
        page->setPayType(Fnd::Str(term), Fnd::Str(price), Fnd::Str(twd), paySort);
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    // The shown amount of the chosen row (the only visible one).
    std::string shownAmount(const VipPayVC& page)
    {
        // Goes through every row rather than asking for the chosen one, so a second visible amount
        // is noticed too. The count check does not stop the test: with no visible row it records a
        // failure and returns an empty text. A visible row whose amount is empty still counts as
        // one.
        std::string shown;
        int visible = 0;
        for (int i = 0; i < VipPayVC::rowCount; ++i) {
            if (driver->isVisible(*page.rows()->payNumber(i))) {
                shown = page.rows()->payNumber(i)->text().utf8();
                ++visible;
            }
        }
        EXPECT_EQ(visible, 1);
        return shown;
    }
    std::vector<std::string> memberRow(std::int64_t uid)
    {
        // Stays empty when the user has no membership row, otherwise holds endtime and then
        // endtime_vip. Tests tell "never a member" from "member" by this size, so index it only
        // after checking that.
        std::vector<std::string> found;
        server.withDatabase([&](Sandbox::Database& database) {
            for (auto& row : database.query("SELECT endtime, endtime_vip FROM vip_members WHERE uid = ?", { uid }))
                found = { Sandbox::Database::text(row, "endtime"), Sandbox::Database::text(row, "endtime_vip") };
        });
        return found;
    }
    std::vector<std::string> records(std::int64_t uid)
    {
        // One text per purchase, oldest first by id, made of the time, the remark and the days, as
        // in "<now> PLUS会员（7天） 7".
        std::vector<std::string> found;
        server.withDatabase([&](Sandbox::Database& database) {
            for (auto& row : database.query("SELECT addtime, remarks, expiry_time FROM vip_records WHERE uid = ? ORDER BY id", { uid }))
                found.push_back(Sandbox::Database::text(row, "addtime") + " " + Sandbox::Database::text(row, "remarks") + " "
                    + Sandbox::Database::text(row, "expiry_time"));
        });
        return found;
    }
};

using VipPayFlowTest = VipPayTest;

// demo003 (real name, no membership) buys seven days through the Alipay client: the order
// carries vip_level "2", paytype "2" and "CNY"; the provider's notice (the sandbox's switch)
// arrives before the client answers "9000"; the page pops under the membership-opened pop-up
// and the sandbox holds the new dates and a purchase record.
TEST_F(VipPayFlowTest, Demo003BuysSevenDaysThroughAlipay)
{
    logIn("demo003", "demo789");
    const std::int64_t uid = TempData::getuserdata()->uid;
    ASSERT_TRUE(memberRow(uid).empty());
    auto page = openVipPay("1", "15", everyChannel);
    EXPECT_EQ(page->cardTitle()->text().utf8(), "PLUS会员（7天）");
    EXPECT_EQ(page->cardPrice()->text().utf8(), "￥15");
    EXPECT_EQ(page->rows()->payLab(0)->text().utf8(), "支付宝支付");

    bool paidFirst = false;
    auto& alipay = Svc::AlipayStandIn::shared();
    // Stands in for the payment client. The order is looked up and marked paid before the reply
    // goes out, so by the time the page hears of success the sandbox already has the new dates.
    // paidFirst turns true only if an order existed and this call was the one that paid it.
    alipay.setAnswerer([&](const Svc::CallRecord&, Svc::ServiceStandIn::Reply reply) {
        auto order = Sandbox::VipOrderActions::lastOrder(server, uid);
        paidFirst = order && Sandbox::VipOrderActions::markPaid(server, order->outTradeNo);
        reply(Svc::Outcome::success());
    });
    // Watches the page without keeping it alive, for the check after the pop that nothing holds on
    // to it.
    std::weak_ptr<VipPayVC> weak = page;
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    settle();
    alipay.resetAnswers();

    auto orders = requests("user_vip_pay_order_v2");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("vip_level"), "2");
    EXPECT_EQ(orders[0].decoded->value("paytype"), "2");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "CNY");
    EXPECT_TRUE(paidFirst) << "the order is paid before the client reports it";
    auto order = Sandbox::VipOrderActions::lastOrder(server, uid);
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->paid);
    // The request carried level "2", but the stored order has term 1: the level sent is one higher
    // than the term code the page was opened with.
    EXPECT_EQ(order->term, 1);
    // Searches the whole argument dump, so the check holds wherever in the call the order number
    // sits.
    EXPECT_NE(alipay.lastCall("payOrder").arguments.dump().find(order->outTradeNo), std::string::npos);

    // The dates are compared exactly, so this relies on the sandbox clock reading the same as when
    // the order was paid. Seven days are 604800 seconds: a clock at 1000000 gives 1604800 in both
    // columns.
    const std::int64_t now = server.clock().now();
    const std::string week = std::to_string(now + 7 * 86400);
    EXPECT_EQ(memberRow(uid), (std::vector<std::string> { week, week })) << "from now: no membership before";
    EXPECT_EQ(records(uid), (std::vector<std::string> { std::to_string(now) + " PLUS会员（7天） 7" }));

    // Gives up the test's own reference; without this the weak pointer below could not expire even
    // after the page has popped.
    page.reset();
    EXPECT_EQ(driver->topViewController(), navigation->viewControllers().front()) << "the page pops";
    EXPECT_TRUE(weak.expired());
    auto success = driver->first<VipSuccessView>();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->superview().get(), navigation->view().get());
    EXPECT_TRUE(driver->isVisible(*success));
    TestSupport::expectRealFlow(server);
}

// The stand-in payment apps pay a membership order at the sandbox by the payment company's
// notice, as the demo wires them: Alipay's client (channel 2) and the cashier app (WeChat, 3).
// The order is paid once; a second notice changes nothing.
TEST_F(VipPayFlowTest, PaymentAppsPayTheOrderByTheirNotice)
{
    const auto settings = server.clientSettings();
    // The notice address and key come from this test's own server and are put into the shared
    // configuration before a payment app is used.
    for (const char* key : { "pay.noticeURL", "pay.noticeKey" })
        Fnd::Config::shared().set(key, settings[key]);
    environment.env().get<Svc::CashierAppStandIn>().install();
    logIn("demo003", "demo789");
    const std::int64_t uid = TempData::getuserdata()->uid;
    for (const char* channel : { "2", "3" }) {
        SCOPED_TRACE(channel);
        // Counted anew for each channel, because the second pass starts with the record the first
        // one left.
        const std::size_t recordsBefore = records(uid).size();
        // With a single channel in the list it sits in row 0, so toPay orders through it without a
        // row being picked.
        auto page = openVipPay("1", "15", { channel });
        page->toPay();
        std::optional<Sandbox::VipOrderActions::Order> order;
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                // The channel is compared as well as the paid flag. In the second pass the last
                // order is at first still the paid one from channel "2", and without the
                // comparison the wait would end on it at once.
                order = Sandbox::VipOrderActions::lastOrder(server, uid);
                return order && order->paytype == channel && order->paid;
            },
            "the order paid"));
        settle();
        // Taken after the first notice has done its work; the repeated notice must leave exactly
        // these dates.
        const auto dates = memberRow(uid);
        EXPECT_EQ(records(uid).size(), recordsBefore + 1);

        std::string total;
        server.withDatabase([&](Sandbox::Database& database) {
            // The repeat uses the total stored with the order, so it matches the order in both
            // number and amount. front() is fine here because the wait above has already found
            // this order.
            total = Sandbox::Database::text(
                database.query("SELECT total FROM vip_orders WHERE out_trade_no = ?", { order->outTradeNo }).front(), "total");
        });
        // Empty means no answer yet, which differs from an answer of false. The wait ends on
        // either answer and the value is checked afterwards: a repeated notice is still
        // acknowledged, although it adds no record.
        std::optional<bool> acknowledged;
        ASSERT_TRUE(Svc::PaymentNotice::send(environment.env(), order->outTradeNo, total, [&](bool answer) { acknowledged = answer; }));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return acknowledged.has_value(); }, "the second notice"));
        EXPECT_TRUE(*acknowledged);
        EXPECT_EQ(memberRow(uid), dates);
        EXPECT_EQ(records(uid).size(), recordsBefore + 1);
    }
    environment.env().get<Svc::CashierAppStandIn>().uninstall();
    TestSupport::expectRealFlow(server);
}

// A paid order moves running dates on by the term; a second notice changes nothing.
TEST_F(VipPayFlowTest, PaidSwitchExtendsRunningDatesOnce)
{
    logIn();
    const std::int64_t uid = TempData::getuserdata()->uid;
    const auto before = memberRow(uid);
    // The default user must already have a membership row, since the expected date below is worked
    // out from its first value.
    ASSERT_EQ(before.size(), 2u);
    const size_t recordsBefore = records(uid).size();
    auto page = openVipPay("2", "30", { "5" });
    // Only places the order. Nothing pays it until markPaid is called below, which lets the test
    // pay it at a chosen moment and then once more.
    page->toPay();
    settle();
    auto order = Sandbox::VipOrderActions::lastOrder(server, uid);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->currencyCode, "USD");
    ASSERT_TRUE(Sandbox::VipOrderActions::markPaid(server, order->outTradeNo));
    // The return value tells whether this call changed the order, so the second call on a paid
    // order gives false.
    EXPECT_FALSE(Sandbox::VipOrderActions::markPaid(server, order->outTradeNo));
    // Counted from the old end date and not from now: 30 days add 2592000 seconds, so an end date
    // of 5000000 becomes 7592000. Both columns are expected to land on this same value.
    const std::string month = std::to_string(std::stoll(before[0]) + 30 * 86400);
    EXPECT_EQ(memberRow(uid), (std::vector<std::string> { month, month }));
    EXPECT_EQ(records(uid).size(), recordsBefore + 1);
    TestSupport::expectRealFlow(server);
}

// The sandbox keeps at most 20 unpaid orders per user and refuses a level, channel or currency
// it does not know.
TEST_F(VipPayFlowTest, SandboxBoundsUnpaidOrdersAndRefusesUnknownFields)
{
    logIn();
    const std::int64_t uid = TempData::getuserdata()->uid;
    std::vector<std::string> states;
    // Sends an order straight through the API without the page, so it can carry values the page
    // would not offer. Each reply is kept as "state msg", and a login or transport failure fails
    // the test. It settles before returning, so the replies stand in the order of the calls.
    auto order = [&](const char* level, const char* paytype, const char* currency) {
        UserApi::userVipPayOrder(Fnd::Str(level), Fnd::Str(paytype), Fnd::Str(currency),
            [&](const Fnd::Json& reply) { states.push_back(ToolClass::dataChangeString(reply["state"]) + " " + ToolClass::dataChangeString(reply["msg"])); },
            [](const Fnd::Json&) { ADD_FAILURE() << "no_login"; }, [](const HTTPError&) { ADD_FAILURE() << "transport"; });
        settle();
    };
    // Two more than the limit, so the count below shows that the limit holds and not merely that
    // 20 orders fit.
    for (int i = 0; i < 22; ++i)
        order("5", "5", "USD");
    std::int64_t kept = 0;
    server.withDatabase([&](Sandbox::Database& database) {
        kept = std::stoll(Sandbox::Database::text(
            database.query("SELECT COUNT(*) AS n FROM vip_orders WHERE uid = ? AND paid = 0", { uid }).front(), "n"));
    });
    EXPECT_EQ(kept, 20);
    // Drops the replies to the 22 orders, leaving just the three refusals to compare.
    states.clear();
    // Each call has one unknown field and two values the loop above used, so each message can be
    // tied to its field: level "9", channel "26", currency "EUR".
    order("9", "5", "USD");
    order("5", "26", "USD");
    order("5", "5", "EUR");
    EXPECT_EQ(states, (std::vector<std::string> { "error 会员类型不正确", "error 不支持的支付方式", "error 不支持的币种" }));
    TestSupport::expectRealFlow(server);
}

// demo001 has no real name: the confirm opens the verification page and sends nothing; without
// the mainland flag the order goes out and the sandbox's "empty_idcard" opens it through the router.
TEST_F(VipPayFlowTest, UserWithoutRealNameStopsAtTheGate)
{
    logIn("demo001", "demo123");
    auto page = openVipPay("1", "15", { "2" });
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    settle();
    EXPECT_TRUE(requests("user_vip_pay_order_v2").empty());
    EXPECT_EQ(std::string(driver->topViewController()->className()), "VerifyRealNameVC");
    // The same verification page is expected again below. Closing it here makes the second check
    // prove that the server's answer opened it, not that it was left over from the first.
    tabs->dismissViewController(false);
    settle();

    // Switches off the page's own check, so the order reaches the server and the refusal comes
    // from there.
    AppDelegate::shared().is_cn_ip = "0";
    page->toPay();
    settle();
    // Exactly one request in total, which also shows that the earlier confirm sent none.
    ASSERT_EQ(requests("user_vip_pay_order_v2").size(), 1u);
    EXPECT_EQ(std::string(driver->topViewController()->className()), "VerifyRealNameVC");
    EXPECT_EQ(Svc::AlipayStandIn::shared().callCount("payOrder"), 0);
    TestSupport::expectRealFlow(server);
}

// The other routes: the wallet sends "金币" and the 360-day level; WeChat express opens the web
// cashier with the scheme appended; an empty pay_url opens the web pay page in local mode.
TEST_F(VipPayFlowTest, WalletExpressCashierAndLocalPayPage)
{
    logIn();
    // Rows 0, 1 and 2 are the wallet, WeChat express and MyCard. The test takes them in this order
    // and returns to the same page after each.
    auto page = openVipPay("3", "198", { "1", "8", "4" });
    page->toPay();
    settle();
    auto orders = requests("user_vip_pay_order_v2");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("vip_level"), "4");
    EXPECT_EQ(orders[0].decoded->value("paytype"), "1");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "金币");
    auto wallet = std::dynamic_pointer_cast<PayDoVC>(driver->topViewController());
    ASSERT_TRUE(wallet);
    EXPECT_NE(wallet->webURL.utf8().find("/pay/vip.html?paytype=1&out_trade_no=VIP"), std::string::npos);
    navigation->popViewController(false);
    settle();

    // choseType takes a tag and not an index: firstRowTag + 1 is the second row, code "8".
    page->choseType(VipPayVC::firstRowTag + 1);
    page->toPay();
    settle();
    auto express = std::dynamic_pointer_cast<APWebViewController>(driver->topViewController());
    ASSERT_TRUE(express);
    // The expected address contains the number of the order just made, so it has to be read back
    // from the sandbox.
    auto order = Sandbox::VipOrderActions::lastOrder(server, TempData::getuserdata()->uid);
    ASSERT_TRUE(order);
    const std::string address = express->webURL.utf8();
    EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_TRUE(address.ends_with("/pay/vip.html?paytype=8&out_trade_no=" + order->outTradeNo + "&schemeUrl=" + ApiFunc::getAppSchemeUrl()))
        << address;
    EXPECT_EQ(express->payType, 8);
    EXPECT_EQ(express->vcType.utf8(), "pushVC");
    navigation->popToViewController(page, false);
    settle();

    // Replaces the reply only now, since the two routes above need the sandbox's regular answer
    // with a filled pay_url. The empty pay_url is what sends the page down the local route.
    server.handlers().add("user_vip_pay_order_v2",
        [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"pay_url":"","out_trade_no":"x"})"); });
    page->choseType(VipPayVC::firstRowTag + 2);
    page->toPay();
    settle();
    auto local = std::dynamic_pointer_cast<PayDoVC>(driver->topViewController());
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->isUseLocalURL);
    EXPECT_EQ(local->webURL.utf8(), "");
    // back() is the newest of the orders sent so far, the one for channel "4", whose currency is
    // TWD.
    EXPECT_EQ(requests("user_vip_pay_order_v2").back().decoded->value("currency_code"), "TWD");
    TestSupport::expectRealFlow(server);
}

// A currency picked on the sheet stays when the page shows again, and the order sends it.
TEST_F(VipPayFlowTest, ChosenCurrencySurvivesReappearance)
{
    logIn();
    auto page = openVipPay("4", "15", { "2", "7" });
    // Row 1 holds code "7", one of the channels that open the currency sheet when tapped.
    ASSERT_TRUE(driver->tap(page->rows()->payBtn(1)));
    settle();
    ASSERT_TRUE(driver->tapText("SGD"));
    driver->advance(0.3);
    settle();
    EXPECT_EQ(page->currencyCode(), "SGD");
    const std::string amount = shownAmount(*page);
    EXPECT_EQ(amount, "-4 SGD");

    // Covering the page and uncovering it makes the same page object appear a second time. If
    // appearing again reset the row's currency, the pick would be lost and the order below would
    // carry the wrong one.
    navigation->pushViewController(BaseVC::make(), false);
    settle();
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(page->currencyCode(), "SGD");
    EXPECT_EQ(shownAmount(*page), amount);

    page->toPay();
    settle();
    auto orders = requests("user_vip_pay_order_v2");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("vip_level"), "5");
    EXPECT_EQ(orders[0].decoded->value("paytype"), "7");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "SGD");
    EXPECT_TRUE(std::dynamic_pointer_cast<PayDoVC>(driver->topViewController()));
    TestSupport::expectRealFlow(server);
}

using VipPayPageTest = VipPayTest;

// Price 15 at the default rates: the listed amount of each first channel, the amount after a
// tap and the currency the channel sets; Razer Gold opens the sheet, where IDR converts.
TEST_F(VipPayPageTest, PricesAtTheDefaultRates)
{
    // One channel placed in row 0: the amount when the page opens, the amount after a tap, the
    // currency an order would send and the row's name.
    struct Case {
        std::string code;
        std::string listed;
        std::string tapped;
        std::string currency;
        std::string name;
    };
    // Codes "5", "7" and "51" list a bare currency and show a number only after the tap, as "USD"
    // becomes "-3 USD". The wallet shows CNY but orders in "金币", so the shown text and
    // currencyCode can differ. The unknown code "99" gets neither name nor amount, yet its
    // currency is MYR.
    const Case cases[] = {
        { "4", "-71 TWD", "-71 TWD", "TWD", "mycard支付" },
        { "6", "-71 TWD", "-71 TWD", "TWD", "GASH" },
        { "2", "-15 CNY", "-15 CNY", "CNY", "支付宝支付" },
        { "3", "-15 CNY", "-15 CNY", "CNY", "微信支付" },
        { "8", "-15 CNY", "-15 CNY", "CNY", "微信极速支付" },
        { "1", "-15 CNY", "-15 CNY", "金币", "钱包" },
        { "5", "USD", "-3 USD", "USD", "PayPal" },
        { "7", "MYR", "-10 MYR", "MYR", "Razer Gold" },
        { "51", "MYR", "-10 MYR", "MYR", "UniPin" },
        { "99", "", "", "MYR", "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        // Two codes fill rows 0 and 1, so row 2 is the first unused one and its button must not be
        // visible. The price of 999 differs from the expected 71 on purpose, to show which of the
        // two the rows use.
        auto page = openVipPay("4", "15", { test.code, "2" }, "999");
        EXPECT_EQ(page->rows()->numTwd(), "71") << "the opener's TWD price is not used";
        EXPECT_EQ(page->rows()->payLab(0)->text().utf8(), test.name);
        EXPECT_EQ(shownAmount(*page), test.listed);
        EXPECT_EQ(page->currencyCode(), test.currency);
        EXPECT_FALSE(driver->isVisible(*page->rows()->payBtn(2)));
        // Row 0 is already the chosen row, so this tap changes no mark; it does fill in the amount
        // for the channels that listed a bare currency.
        page->choseType(VipPayVC::firstRowTag);
        settle();
        EXPECT_EQ(shownAmount(*page), test.tapped);
        EXPECT_EQ(page->currencyCode(), test.currency);
        const bool sheet = test.code == "7" || test.code == "51";
        EXPECT_EQ(!page->rows()->currencyCodeView()->isHidden(), sheet);
        if (test.code == "7") {
            EXPECT_EQ(page->rows()->payTypeTableView()->numberOfRowsInSection(0), 8);
            ASSERT_TRUE(driver->tapText("IDR"));
            driver->advance(0.3);
            settle();
            EXPECT_EQ(page->currencyCode(), "IDR");
            EXPECT_EQ(shownAmount(*page), "-33334 IDR");
        }
        // Back to the plain screen, so the next case starts with a fresh page and no open sheet.
        navigation->popViewController(false);
        settle();
    }
}

// Term codes: the card title and the level an order sends.
TEST_F(VipPayPageTest, TermTitlesAndLevels)
{
    // Term code, title and level. The known codes "1" to "4" map to the next number up, while "0"
    // and "x" are treated like "4" and give 90 days and level "5".
    const std::vector<std::vector<std::string>> cases { { "1", "PLUS会员（7天）", "2" }, { "2", "PLUS会员（30天）", "3" },
        { "3", "PLUS会员（360天）", "4" }, { "4", "PLUS会员（90天）", "5" }, { "0", "PLUS会员（90天）", "5" },
        { "x", "PLUS会员（90天）", "5" } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test[0]);
        EXPECT_EQ(VipPayVC::termTitle(test[0]), test[1]);
        EXPECT_EQ(VipPayVC::vipLevel(test[0]), test[2]);
    }
    auto page = openVipPay("0", "68", { "2" });
    EXPECT_EQ(page->cardTitle()->text().utf8(), "PLUS会员（90天）");
}

// No channel to order with: an empty list or one longer than the eight rows shows no row and
// leaves the confirm inert.
TEST_F(VipPayPageTest, EmptyAndLongListsShowNoRowAndOrderNothing)
{
    logIn();
    // The second list is the eight known codes plus "51", nine in all. It is not cut down to the
    // first eight: not one row shows, just as with the empty list.
    for (const auto& list : { std::vector<std::string> {}, std::vector<std::string> { "2", "3", "8", "1", "5", "4", "6", "7", "51" } }) {
        SCOPED_TRACE(list.size());
        auto page = openVipPay("1", "15", list);
        for (int i = 0; i < VipPayVC::rowCount; ++i)
            EXPECT_FALSE(driver->isVisible(*page->rows()->payBtn(i))) << i;
        // The tap itself must land, so the button is there to press; what is checked is that the
        // page stays on top and no order goes out.
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        settle();
        EXPECT_EQ(driver->topViewController(), page);
        navigation->popViewController(false);
        settle();
    }
    EXPECT_TRUE(requests("user_vip_pay_order_v2").empty());
}

// Every "PayResult" while the page lives is reported; the web pay page's result through the
// 3-second delayed toast ("2" reports nothing); a freed page reports nothing.
TEST_F(VipPayPageTest, PayResultsAndPayPageResults)
{
    auto page = openVipPay("1", "15", { "2" });
    // Success needs a "result=" part with 0 after it, alone or behind another field. A bare "0"
    // therefore fails, while "result=0=1" still succeeds despite the extra text. Empty and absent
    // values count as failure and still raise a toast.
    const std::pair<Fnd::Json, const char*> results[] = {
        { Fnd::Json("H5_TRADE_SUCCESS"), "支付成功" },
        { Fnd::Json("H5_TRADE_FAIL"), "支付失败" },
        { Fnd::Json("x=1&result=0"), "支付成功" },
        { Fnd::Json("result=0"), "支付成功" },
        { Fnd::Json("0"), "支付失败" },
        { Fnd::Json("x=1&result=1"), "支付失败" },
        { Fnd::Json("x=1&result=0=1"), "支付成功" },
        { Fnd::Json(""), "支付失败" },
        { Fnd::Json::missing(), "支付失败" },
    };
    for (const auto& [result, toast] : results) {
        SCOPED_TRACE(result.dump());
        clearToasts();
        Fnd::Json info = Fnd::Json::object();
        // For the missing case the key is left out altogether, which is a different input from the
        // empty text in the row before it.
        if (!result.isMissing())
            info.set("result", result);
        Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, info);
        // Read straight after the post without settling, so the toast has to be raised before post
        // returns. The list is compared whole, so a second toast would fail too.
        EXPECT_EQ(toasts(), (std::vector<std::string> { toast }));
    }

    expectPayPageResults(*page);
    std::weak_ptr<VipPayVC> weak = page;
    navigation->popViewController(false);
    page.reset();
    settle();
    // Stops the test if the page still lives, because the silence checked below would then say
    // nothing about a freed page.
    ASSERT_TRUE(weak.expired());
    clearToasts();
    // A result that raised the success toast above while the page was alive, so an empty toast
    // list can only mean that nobody handled it.
    Fnd::NotificationCenter::defaultCenter().post("PayResult", nullptr, Fnd::Json::object({ { "result", "result=0" } }));
    EXPECT_TRUE(toasts().empty()) << "the page no longer listens";
}

// A new list from the server keeps the marked row's currency while that row keeps its code;
// otherwise row 0 is marked and its currency taken.
TEST_F(VipPayPageTest, ReloadedListKeepsTheMarkedRowOrFallsBackToTheFirst)
{
    auto page = openVipPay("1", "15", { "2", "7" });
    auto rows = page->rows();
    rows->choseType(VipPayRows::firstRowTag + 1);
    // Index 1 in the currency list is SGD. The pick differs from the MYR that code "7" starts
    // with, so a reload that reset the currency would show.
    rows->choseCurrency(1);
    ASSERT_EQ(rows->currencyCode(), "SGD");
    // Index 1 still holds "7", so both the mark and the picked currency stay; the added row makes
    // no difference.
    rows->reloadPaySort({ "2", "7", "5" });
    EXPECT_EQ(rows->choseIndex(), 1);
    EXPECT_EQ(rows->currencyCode(), "SGD");
    EXPECT_EQ(shownAmount(*page), "-4 SGD");

    // Index 1 now holds "2" instead of "7", so the mark moves to row 0. PayPal's currency is taken
    // and its amount is the bare "USD", as on a page just opened.
    rows->reloadPaySort({ "5", "2" });
    EXPECT_EQ(rows->choseIndex(), 0);
    EXPECT_EQ(rows->currencyCode(), "USD");
    EXPECT_EQ(rows->selectedCode(), "5");
    EXPECT_EQ(shownAmount(*page), "USD");

    rows->choseType(VipPayRows::firstRowTag + 1);
    // Code "2" is still in the list but at index 0, and the marked index 1 is gone. A mark is kept
    // by position and code together, so it falls back to row 0.
    rows->reloadPaySort({ "2" });
    EXPECT_EQ(rows->choseIndex(), 0) << "the list no longer holds the marked row";
    EXPECT_EQ(rows->currencyCode(), "CNY");
}

}
}
