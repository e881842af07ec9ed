#include "platform/foundation/HttpRequest.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/PaymentNotices.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace SandboxTesting {
namespace {

// Notices posted over plain HTTP to the api host, against a recharge order of demo002 (10 yuan),
// membership orders of demo001 (totals 15 and 0) and an H5 game order of demo001 (6.00).
class PaymentNoticesTest : public AccountFixture {
protected:
    int notify(const std::string& order, const std::string& amount, const std::string& key)
    {
        const std::string body = Fnd::HttpRequest::formEncode({ { "out_trade_no", order }, { "total_amount", amount }, { "notify_key", key } });
        RawConnection connection(ports.http);
        connection.send(std::string("POST ") + Sandbox::PaymentNotices::path + " HTTP/1.1\r\nHost: " + Sandbox::Hosts::api
            + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size())
            + "\r\nConnection: close\r\n\r\n" + body);
        return statusOfAnswer(connection.readUntilClosed(TestSupport::realWaitDuration()));
    }
    std::string value(const std::string& query)
    {
        std::string found;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(query);
            if (!rows.empty())
                found = Sandbox::Database::text(rows.front(), rows.front().begin()->first);
        });
        return found;
    }
};

TEST_F(PaymentNoticesTest, AmountsInCents)
{
    const std::pair<const char*, std::int64_t> cases[] = { { "10", 1000 }, { "10.5", 1050 }, { "10.05", 1005 }, { "0", 0 },
        { "1.", -1 }, { ".5", -1 }, { "1.234", -1 }, { "-1", -1 }, { "1e3", -1 }, { "", -1 }, { "1000000000000", -1 } };
    for (const auto& [amount, cents] : cases)
        EXPECT_EQ(Sandbox::PaymentNotices::cents(amount), cents) << amount;
}

// Only a notice with the key, of an order that exists, for its amount pays it; once.
TEST_F(PaymentNoticesTest, ChecksKeyOrderAndAmountAndPaysOnce)
{
    server.withDatabase([&](Sandbox::Database& database) {
        database.execute("INSERT INTO pay_gold_orders (orderid, uid, paytype, amount, currency_code, mode, coins) "
                         "VALUES ('PG90000001', 10002, 2, '10', 'CNY', 'app', '10.00');"
                         "INSERT INTO vip_orders (out_trade_no, uid, term, paytype, currency_code, total) "
                         "VALUES ('VIP90000001', 10001, 1, '2', 'CNY', '15'), ('VIP90000002', 10001, 1, '2', 'CNY', '0');"
                         "INSERT INTO h5_game_player_orders (out_trade_no, uid, offer, created) VALUES ('H5P90000001', 10001, 1, 0);");
    });
    const std::string key = server.paymentNoticeKey();
    ASSERT_EQ(key.size(), 32u);
    struct Case {
        const char* order;
        const char* amount;
        std::string key;
        int status;
    };
    const Case cases[] = {
        { "PG90000001", "10", "0123456789abcdef0123456789abcdef", 403 },
        { "PG90000001", "10", "", 403 },
        { "PG99999999", "10", key, 404 },
        { "PG90000001", "10.01", key, 400 },
        { "PG90000001", "ten", key, 400 },
        { "VIP90000001", "14", key, 400 },
        { "VIP90000001", "", key, 400 },
        { "H5P90000001", "6.01", key, 400 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.order) + " " + test.amount + " " + test.key);
        EXPECT_EQ(notify(test.order, test.amount, test.key), test.status);
    }
    EXPECT_EQ(value("SELECT coins FROM users WHERE uid = 10002"), "88.50");
    EXPECT_EQ(value("SELECT paid FROM vip_orders WHERE out_trade_no = 'VIP90000001'"), "0");
    EXPECT_EQ(value("SELECT paid FROM h5_game_player_orders WHERE out_trade_no = 'H5P90000001'"), "0");

    const std::string records = "SELECT COUNT(*) AS n FROM vip_records WHERE uid = 10001";
    const int recordsBefore = std::stoi(value(records));
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(notify("PG90000001", "10.00", key), 200);
        EXPECT_EQ(notify("VIP90000001", "15", key), 200);
        EXPECT_EQ(notify("VIP90000002", "0", key), 200);
        EXPECT_EQ(notify("H5P90000001", "6", key), 200);
    }
    EXPECT_EQ(value("SELECT paid FROM h5_game_player_orders WHERE out_trade_no = 'H5P90000001'"), "1");
    EXPECT_EQ(value("SELECT coins FROM users WHERE uid = 10002"), "98.50");
    EXPECT_EQ(std::stoi(value(records)), recordsBefore + 2) << "each order paid once";
    EXPECT_EQ(value("SELECT COUNT(*) AS n FROM vip_orders WHERE out_trade_no LIKE 'VIP9000000_' AND paid = 1"), "2");
}

}
}
