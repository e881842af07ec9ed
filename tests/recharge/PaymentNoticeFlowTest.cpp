#include "kernel/startup/TempData.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/services/CashierAppStandIn.h"
#include "platform/services/PaymentNotice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeVC.h"
#include "sandbox/Database.h"
#include "tests/recharge/RechargeVCFixture.h"
#include "tests/support/RealFlow.h"

#include <optional>
#include <string>
#include <vector>

namespace RechargeTests {

namespace {

// The recharge page of demo002 (88.50 coins) with the stand-in payment apps telling the sandbox
// of each order they pay, as the demo wires them.
class PaymentNoticeFlow : public RechargeVCFixture {
protected:
    PaymentNoticeFlow()
    {
        const auto settings = server.clientSettings();
        for (const char* key : { "pay.noticeURL", "pay.noticeKey" })
            Fnd::Config::shared().set(key, settings[key]);
    }

    std::string coins() const { return column("SELECT coins FROM users WHERE uid = 10002"); }
    std::string ledgerRows() const { return column("SELECT COUNT(*) AS n FROM ledger_entries WHERE uid = 10002 AND ledger = 'gold'"); }
    std::string column(const std::string& query) const
    {
        std::string value;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(query);
            if (!rows.empty())
                value = Sandbox::Database::text(rows.front(), rows.front().begin()->first);
        });
        return value;
    }

    // Pays the sheet's first amount (10) with the page's channel button `channel`; returns the
    // order the sandbox made.
    std::string pay(RechargeVC& page, std::size_t channel)
    {
        EXPECT_TRUE(driver->tap(page.payTypeButton(channel)));
        EXPECT_TRUE(driver->runUntilIdle());
        std::shared_ptr<RechargeChoseAmountView> sheet;
        for (const auto& view : driver->viewsOfClass(RechargeChoseAmountView::staticClassName(), false))
            if (view->superview())
                sheet = std::dynamic_pointer_cast<RechargeChoseAmountView>(view);
        if (!sheet)
            return {};
        EXPECT_TRUE(driver->tap(sheet->numberButtons().at(0)));
        EXPECT_TRUE(driver->tap(sheet->payButton()));
        settle();
        auto orders = requests("pay_gold");
        return orders.empty() ? std::string() : Fnd::Json::parse(orders.back().replyBody)["data"]["out_trade_no"].str().utf8();
    }

    // A notice as the payment company sends it; whether the sandbox acknowledged it.
    std::optional<bool> notice(const std::string& order, const std::string& amount)
    {
        std::optional<bool> acknowledged;
        if (!Svc::PaymentNotice::send(environment.env(), order, amount, [&](bool answer) { acknowledged = answer; }))
            return std::nullopt;
        pumpUntil([&] { return acknowledged.has_value(); });
        return acknowledged;
    }

    // After the order is paid by its app: the coins changed once, a second notice, or one
    // that does not match the order, changes nothing.
    void expectPaidOnce(const std::string& order, const std::string& amount, const std::string& after)
    {
        EXPECT_EQ(coins(), after);
        const std::string ledger = ledgerRows();
        EXPECT_EQ(notice(order, amount), true) << "a repeated notice is acknowledged";
        EXPECT_EQ(notice(order, amount + "1"), false) << "another amount";
        EXPECT_EQ(notice("PG99999999", amount), false) << "no such order";
        Fnd::Config::shared().set("pay.noticeKey", "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(notice(order, amount), false) << "a wrong key";
        EXPECT_EQ(coins(), after);
        EXPECT_EQ(ledgerRows(), ledger);
    }
};

// Alipay's stand-in pays the order at the sandbox before it answers "9000": the balance the
// page reloads is the new one, with two decimals as before.
TEST_F(PaymentNoticeFlow, AlipayPaysTheOrderOnce)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_EQ(coins(), "88.50");
    EXPECT_EQ(TestSupport::Driver::textOf(*page->goldLabel()).utf8(), "我的代币：88.50");
    const std::string order = pay(*page, 0); // 支付宝支付
    EXPECT_EQ(toasts(), std::vector<std::string> { "充值成功" });
    ASSERT_FALSE(order.empty());
    ASSERT_TRUE(pumpUntil([&] { return coins() != "88.50"; }));
    ASSERT_TRUE(pumpUntil([&] { return TestSupport::Driver::textOf(*page->goldLabel()).utf8() == "我的代币：98.50"; }))
        << TestSupport::Driver::textOf(*page->goldLabel()).utf8();
    expectPaidOnce(order, "10", "98.50");
    TestSupport::expectRealFlow(server);
}

// WeChat in the app mode launches the cashier app; it pays the order at the sandbox and returns.
TEST_F(PaymentNoticeFlow, TheCashierAppPaysTheOrderOnce)
{
    sql("UPDATE recharge_page_settings SET value = 'app' WHERE name = 'wx_pay_type'");
    environment.env().get<Svc::CashierAppStandIn>().install();
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    const std::string order = pay(*page, 1); // 微信支付
    ASSERT_FALSE(order.empty());
    ASSERT_TRUE(pumpUntil([&] { return coins() != "88.50"; }));
    expectPaidOnce(order, "10", "98.50");
    environment.env().get<Svc::CashierAppStandIn>().uninstall();
    TestSupport::expectRealFlow(server);
}

}

}
