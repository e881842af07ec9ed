#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/TradeOrders.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

namespace SandboxTesting {
namespace {

constexpr std::int64_t orderClock = 1797200000;

class TradeOrderActions : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server.clock().set(orderClock);
        buyer = login("demo002", "demo456");
        other = login("demo003", "demo789");
        seller = login("demo001", "demo123");
    }
    Fnd::Json order(const AccountSession& session, const std::string& gid, const std::string& payType = "4",
        const std::string& currency = "TWD")
    {
        return call("trade_goods_order", { { "gid", gid }, { "pay_type", payType }, { "currency_code", currency } }, &session);
    }
    Fnd::Json cancel(const AccountSession& session, const std::string& orderid)
    {
        return call("trade_pay_cancel", { { "orderid", orderid } }, &session);
    }
    std::string column(const std::string& sql)
    {
        std::string value;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(sql);
            value = rows.empty() ? std::string("-") : Sandbox::Database::text(rows.front(), "v");
        });
        return value;
    }
    std::string status(const std::string& gid) { return column("SELECT status AS v FROM trade_goods WHERE gid = " + gid); }
    std::string orderState(const std::string& orderid)
    {
        return column("SELECT state AS v FROM trade_orders WHERE out_trade_no = '" + orderid + "'");
    }
    // A GET on the web host: status and body.
    std::pair<int, std::string> webGet(const std::string& url)
    {
        const auto start = url.find("/cashier/");
        const std::string target = url.substr(start, url.find('?') == std::string::npos ? std::string::npos : url.find('?') - start);
        RawConnection connection(ports.http);
        connection.send("GET " + target + " HTTP/1.1\r\nHost: " + std::string(Sandbox::Hosts::web) + "\r\nConnection: close\r\n\r\n");
        std::string answer = connection.readUntilClosed(TestSupport::realWaitDuration());
        const auto head = answer.find("\r\n\r\n");
        return { statusOfAnswer(answer), head == std::string::npos ? std::string() : answer.substr(head + 4) };
    }

    // What the cashier of an order asks: its page's "支付金额" where the reply names a cashier
    // address, else the order as the cashier would show it.
    std::string asked(const Fnd::Json& reply)
    {
        const std::string url = reply["data"]["pay_url"].text().empty() ? reply["data"]["wx_url"].text() : reply["data"]["pay_url"].text();
        if (url.empty()) {
            std::string sum = "-";
            server.withDatabase([&](Sandbox::Database& database) {
                if (auto order = Sandbox::TradeOrders::cashierOrder(database, reply["data"]["out_trade_no"].text()))
                    sum = order->sum;
            });
            return sum;
        }
        const std::string page = webGet(url).second;
        const std::string label = "支付金额：";
        const auto start = page.find(label);
        if (start == std::string::npos)
            return "-";
        const auto from = start + label.size();
        return page.substr(from, page.find("</p>", from) - from);
    }

    AccountSession buyer;
    AccountSession other;
    AccountSession seller;
};

// Refusals change nothing: logged out, the seller, an empty currency, no such listing, a
// listing that is not on sale.
TEST_F(TradeOrderActions, RefusalsReserveNothing)
{
    EXPECT_EQ(call("trade_goods_order", { { "gid", "710" }, { "pay_type", "4" }, { "currency_code", "TWD" } })["state"].text(), "no_login");
    struct Case {
        const AccountSession* who;
        const char* gid;
        const char* currency;
    };
    const Case cases[] = { { &seller, "710", "TWD" }, { &buyer, "710", "" }, { &buyer, "799", "TWD" }, { &buyer, "712", "TWD" },
        { &buyer, "715", "TWD" }, { &buyer, "714", "TWD" } };
    for (const auto& item : cases) {
        auto reply = order(*item.who, item.gid, "4", item.currency);
        EXPECT_EQ(reply["state"].text(), "error") << item.gid << " " << item.currency;
    }
    EXPECT_EQ(status("710"), "3");
    EXPECT_EQ(column("SELECT COUNT(*) AS v FROM trade_orders"), "0");
}

// An order reserves the listing for 900 s; other buyers are refused meanwhile; the holder's
// second order replaces the first, which can no longer be paid, and keeps the expiry; the
// cashier's "确认支付" of the newest sells the listing to the buyer.
TEST_F(TradeOrderActions, ReservationReplacementAndPayment)
{
    auto first = order(buyer, "710", "2", "CNY");
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    const std::string firstNo = first["data"]["out_trade_no"].text();
    EXPECT_FALSE(firstNo.empty());
    EXPECT_FALSE(first["data"]["pay_str"].text().empty());
    EXPECT_EQ(status("710"), "4");
    EXPECT_EQ(order(other, "710")["state"].text(), "error");

    server.clock().set(orderClock + 600);
    auto second = order(buyer, "710", "4", "TWD");
    ASSERT_EQ(second["state"].text(), "ok") << second.dump();
    const std::string secondNo = second["data"]["out_trade_no"].text();
    EXPECT_NE(secondNo, firstNo);
    EXPECT_EQ(orderState(firstNo), "replaced");
    EXPECT_EQ(column("SELECT expires AS v FROM trade_orders WHERE out_trade_no = '" + secondNo + "'"), std::to_string(orderClock + 900));

    const std::string payUrl = second["data"]["pay_url"].text();
    auto [pageStatus, page] = webGet(payUrl);
    EXPECT_EQ(pageStatus, 200);
    EXPECT_NE(page.find("确认支付"), std::string::npos);
    EXPECT_NE(page.find("取消支付"), std::string::npos);
    // The wrong secret finds nothing.
    EXPECT_EQ(webGet(payUrl.substr(0, payUrl.find('?')) + "x").first, 404);
    auto [paidStatus, paid] = webGet(payUrl.substr(0, payUrl.find('?')) + "/pay");
    EXPECT_EQ(paidStatus, 200);
    EXPECT_NE(paid.find("id=\"done\""), std::string::npos);
    EXPECT_EQ(orderState(secondNo), "paid");
    EXPECT_EQ(status("710"), "10");
    EXPECT_EQ(column("SELECT buyer_uid AS v FROM trade_goods WHERE gid = 710"), "10002");
    EXPECT_EQ(column("SELECT trade_time AS v FROM trade_goods WHERE gid = 710"), std::to_string(orderClock + 600));
    // Sold: nobody orders it again, not even its buyer.
    EXPECT_EQ(order(buyer, "710")["state"].text(), "error");
    EXPECT_EQ(order(other, "710")["state"].text(), "error");
}

// A replaced or expired order pays nothing; the reservation ends at 900 s.
TEST_F(TradeOrderActions, StaleOrdersCannotBePaid)
{
    auto first = order(buyer, "770");
    auto second = order(buyer, "770");
    const std::string firstUrl = first["data"]["pay_url"].text();
    auto [status1, body1] = webGet(firstUrl.substr(0, firstUrl.find('?')) + "/pay");
    EXPECT_EQ(body1.find("id=\"done\""), std::string::npos);
    EXPECT_EQ(status("770"), "4");

    server.clock().set(orderClock + 900);
    const std::string secondUrl = second["data"]["pay_url"].text();
    auto [status2, body2] = webGet(secondUrl.substr(0, secondUrl.find('?')) + "/pay");
    EXPECT_EQ(body2.find("id=\"done\""), std::string::npos);
    EXPECT_EQ(status("770"), "3");
    EXPECT_EQ(order(other, "770")["state"].text(), "ok");
}

// Each channel takes only the currencies the purchase page pays it in (yuan on 2, 3 and 8, TWD
// on 4 and 6, USD on 5, the Razer Gold and UniPin lists on 7 and 51); the cashier asks the
// 520-yuan price of listing 720 in whole units of that currency, rounded up. Any other code is
// refused and reserves nothing.
TEST_F(TradeOrderActions, OrdersAskThePriceInTheChannelsCurrency)
{
    struct Case {
        const char* payType;
        const char* currency;
        const char* asked; // nullptr: refused
    };
    const Case cases[] = {
        { "4", "VND", nullptr },
        { "7", "XYZ", nullptr },
        { "2", "TWD", nullptr },
        { "3", "USD", nullptr },
        { "8", "HKD", nullptr },
        { "4", "USD", nullptr },
        { "6", "CNY", nullptr },
        { "5", "TWD", nullptr },
        { "7", "PHP", nullptr },
        { "7", "CNY", nullptr },
        { "51", "HKD", nullptr },
        { "51", "CNY", nullptr },
        { "1", "CNY", nullptr },
        { "9", "CNY", nullptr },
        { "4", "twd", nullptr },
        { "2", "CNY", "520 CNY" },
        { "3", "CNY", "520 CNY" },
        { "8", "CNY", "520 CNY" },
        { "4", "TWD", "2464 TWD" },
        { "6", "TWD", "2464 TWD" },
        { "5", "USD", "74 USD" },
        { "7", "VND", "1857143 VND" },
        { "7", "HKD", "572 HKD" },
        { "7", "USD", "74 USD" },
        { "51", "PHP", "4334 PHP" },
        { "51", "LAK", "1575758 LAK" },
        { "51", "IDR", "1155556 IDR" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.payType) + " " + item.currency);
        auto reply = order(buyer, "720", item.payType, item.currency);
        if (!item.asked) {
            EXPECT_EQ(reply["state"].text(), "error") << reply.dump();
            EXPECT_FALSE(reply["msg"].text().empty());
            continue;
        }
        ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
        EXPECT_EQ(asked(reply), item.asked);
    }
    // Only the accepted orders were made.
    EXPECT_EQ(column("SELECT COUNT(*) AS v FROM trade_orders WHERE gid = 720"), "12");
    // A rate that gives no amount orders nothing.
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE pay_gold_rates SET yuan_per_unit = 0 WHERE currency_code = 'THB'"); });
    EXPECT_EQ(order(buyer, "720", "7", "THB")["state"].text(), "error");
    EXPECT_EQ(column("SELECT COUNT(*) AS v FROM trade_orders WHERE gid = 720"), "12");
}

// Only the buyer's own unpaid order is cancelled, by its number ("trade_pay_cancel") or by its
// listing ("trade_goods_cancel"): another user's or the seller's cancel leaves it reserved; the
// buyer's puts the listing back on sale.
TEST_F(TradeOrderActions, CancelReleasesOnlyTheBuyersOwnOrder)
{
    struct Case {
        const char* action;
        const char* field;
        bool byOrder;
    };
    for (const Case& c : { Case { "trade_pay_cancel", "orderid", true }, Case { "trade_goods_cancel", "gid", false } }) {
        SCOPED_TRACE(c.action);
        auto placed = order(buyer, "770", "3", "CNY");
        const std::string orderid = placed["data"]["out_trade_no"].text();
        EXPECT_EQ(placed["data"]["package"].text(), "zenthocashier");
        const std::string key = c.byOrder ? orderid : "770";
        auto cancelAs = [&](const AccountSession& who, const std::string& value) {
            return call(c.action, { { c.field, value } }, &who)["state"].text();
        };
        EXPECT_EQ(cancelAs(other, key), "error");
        EXPECT_EQ(cancelAs(seller, key), "error");
        EXPECT_EQ(cancelAs(buyer, ""), "error");
        EXPECT_EQ(status("770"), "4");
        EXPECT_EQ(orderState(orderid), "unpaid");
        EXPECT_EQ(cancelAs(buyer, key), "ok");
        EXPECT_EQ(orderState(orderid), "cancelled");
        EXPECT_EQ(status("770"), "3");
        EXPECT_EQ(cancelAs(buyer, key), "error");
    }
}

}
}
