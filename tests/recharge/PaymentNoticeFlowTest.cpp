#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/services/CashierAppStandIn.h"
#include "platform/services/PaymentNotice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "recharge/RechargeVC.h"
#include "sandbox/Database.h"
#include "tests/recharge/RechargeVCFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"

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

// The paid toast and the banner that the order's announcement brings show together: the toast
// lies clear of the banner's card, so its title "支付完成" is not covered, and so does a toast
// shown while the banner is up. With the banner gone a toast is back at a third of the screen.
TEST_F(PaymentNoticeFlow, TheSuccessToastKeepsClearOfTheBannersTitle)
{
    auto page = openLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(pumpUntil([&] { return !server.subscribers().empty(); }));
    ASSERT_FALSE(pay(*page, 0).empty()); // 支付宝支付
    std::shared_ptr<RechargeSuccessBannerView> banner;
    ASSERT_TRUE(pumpUntil([&] {
        banner = std::dynamic_pointer_cast<RechargeSuccessBannerView>(driver->viewOfClass(RechargeSuccessBannerView::staticClassName()));
        return banner != nullptr;
    }));
    settle();
    ASSERT_TRUE(banner->card1());
    const Gfx::Rect card = banner->card1()->convertRectTo(banner->card1()->bounds(), nullptr);
    std::vector<Gfx::Rect> titles;
    for (const auto& label : driver->viewsWithText("支付完成"))
        titles.push_back(label->convertRectTo(label->bounds(), nullptr));
    ASSERT_EQ(titles.size(), 2u) << "the title and its shadow";
    auto toastFrame = [&](const std::string& text) -> std::optional<Gfx::Rect> {
        for (const auto& box : TestSupport::toastBoxes(*window))
            if (TestSupport::toastText(*box) == text)
                return box->convertRectTo(box->bounds(), nullptr);
        return std::nullopt;
    };
    const double statusBar = UI::Screen::main().statusBarHeight();
    auto expectClear = [&](const std::string& text) {
        SCOPED_TRACE(text);
        auto toast = toastFrame(text);
        ASSERT_TRUE(toast);
        EXPECT_FALSE(toast->intersects(card));
        for (const auto& title : titles)
            EXPECT_FALSE(toast->intersects(title));
        EXPECT_GE(toast->minY(), statusBar) << "below the status bar";
        EXPECT_LE(toast->maxY(), card.minY()) << "above the card";
    };
    expectClear("充值成功");
    ToolClass::showMessage(Fnd::Str("领取成功"));
    expectClear("领取成功");

    banner->close();
    settle();
    ToolClass::showMessage(Fnd::Str("已关闭"));
    auto later = toastFrame("已关闭");
    ASSERT_TRUE(later);
    EXPECT_DOUBLE_EQ(later->minY(), UI::Screen::main().height() / 3);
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
