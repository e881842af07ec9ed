#include "sandbox/Hosts.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/SandboxClient.h"

#include <gtest/gtest.h>

#include <chrono>

namespace SandboxTesting {
namespace {

using namespace std::chrono_literals;

class PayGoldActions : public AccountFixture {
protected:
    Fnd::Json order(const AccountSession& session, const std::string& paytype, const std::string& amount,
        const std::string& currency, const std::string& mode, const std::string& subCode = "")
    {
        return call("pay_gold",
            { { "paytype", paytype }, { "amount", amount }, { "currency_code", currency }, { "ali_pay_type", mode },
                { "wx_pay_type", mode }, { "paytype_code_id", subCode } },
            &session);
    }
};

TEST_F(PayGoldActions, RepliesNameWhereToPay)
{
    auto user = login("demo002", "demo456");
    Fnd::Json web = order(user, "4", "150", "TWD", "h5", "1");
    ASSERT_EQ(web["state"].text(), "ok") << web.dump();
    std::string orderid = web["data"]["orderid"].text();
    EXPECT_NE(web["data"]["pay_url"].text().find("/cashier/" + orderid), std::string::npos);

    Fnd::Json alipay = order(user, "2", "100", "CNY", "app");
    ASSERT_EQ(alipay["state"].text(), "ok");
    EXPECT_NE(alipay["data"]["pay_str"].text().find(alipay["data"]["out_trade_no"].text()), std::string::npos);

    Fnd::Json cashier = order(user, "3", "30", "CNY", "app");
    ASSERT_EQ(cashier["state"].text(), "ok");
    EXPECT_EQ(cashier["data"]["package"].text(), "zenthocashier");
    EXPECT_TRUE(cashier["data"]["wx_plug_url"].text().starts_with("itms-services://"));

    EXPECT_EQ(Sandbox::PayGoldOrders::ordersOf(server, user.uid),
        (std::vector<std::string> { orderid + " 4 150 TWD h5 0", alipay["data"]["out_trade_no"].text() + " 2 100 CNY app 0",
            cashier["data"]["out_trade_no"].text() + " 3 30 CNY app 0" }));
}

TEST_F(PayGoldActions, RefusesWhatItCannotCharge)
{
    auto named = login("demo002", "demo456");
    auto unnamed = login("demo001", "demo123");
    struct Case {
        const AccountSession* session;
        const char* paytype;
        const char* amount;
        const char* currency;
        const char* subCode;
        const char* state;
    };
    const Case cases[] = {
        { &unnamed, "2", "100", "CNY", "0", "empty_idcard" },
        { &unnamed, "4", "150", "TWD", "1", "ok" },
        { &named, "2", "0", "CNY", "0", "error" },
        { &named, "2", "-5", "CNY", "0", "error" },
        { &named, "2", "12abc", "CNY", "0", "error" },
        { &named, "2", "", "CNY", "0", "error" },
        { &named, "2", "100", "XYZ", "0", "error" },
        { &named, "7", "0", "CNY", "301", "ok" },
    };
    for (const auto& item : cases) {
        Fnd::Json reply = order(*item.session, item.paytype, item.amount, item.currency, "h5", item.subCode);
        EXPECT_EQ(reply["state"].text(), item.state) << item.amount << " " << item.currency << " " << reply.dump();
    }
    EXPECT_EQ(call("pay_gold", { { "paytype", "2" }, { "amount", "100" }, { "currency_code", "CNY" } })["state"].text(),
        "no_login");
}

TEST_F(PayGoldActions, APaidOrderIsCreditedOnceAndAnnouncedToItsUser)
{
    auto user = login("demo002", "demo456");
    SocketClient socket;
    ASSERT_TRUE(socket.connect({ ports.tls, Sandbox::Hosts::ws, true }, Sandbox::Hosts::webSocketPath, server.caFile()));
    socket.send(R"({"api":1,"who":"10002"})");
    ASSERT_TRUE(server.waitForSubscribers(1, 5s));

    std::string orderid = order(user, "2", "100", "CNY", "app")["data"]["out_trade_no"].text();
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, orderid), 1u);
    EXPECT_EQ(socket.read(5s).value_or(""), R"({"msg":")" + orderid + R"(","from":"server"})");
    EXPECT_EQ(call("get_userinfo", {}, &user)["data"]["pingtaibi"].text(), "188.50");
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, orderid), 1u);
    EXPECT_EQ(call("get_userinfo", {}, &user)["data"]["pingtaibi"].text(), "188.50");
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, "PG99999999"), 0u);

    // One coin-ledger row, the newest income, however often the order is marked paid.
    Fnd::Json ledger = call("gold_record", { { "type", "1" }, { "page", "1" }, { "pagecount", "50" } }, &user);
    ASSERT_EQ(ledger["state"].text(), "ok") << ledger.dump();
    EXPECT_EQ(ledger["data"][0]["jiapingtaibi"].text(), "+100.00");
    std::size_t rows = 0;
    for (std::size_t i = 0; i < ledger["data"].size(); ++i)
        rows += ledger["data"][i]["jiapingtaibi"].text() == "+100.00" && ledger["data"][i]["content"].text() == "100 CNY";
    EXPECT_EQ(rows, 1u);
}

}
}
