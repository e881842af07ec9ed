/*
 * Posts payment notices to the sandbox as raw HTTP requests and checks the answer, the order
 * tables, the balances and the recharge WebSockets after them. The fixture opens one socket per
 * demo user, and the tests share one server and database across the rows of the table. A row
 * inserts its own orders, takes the balances and counts as a baseline, sends its notices, then
 * compares what changed. The sockets are read last, up to a mark the test itself sends, so silence
 * can be checked without waiting for a timeout.
 */
#include "platform/foundation/HttpRequest.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/actions/PaymentNotices.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace SandboxTesting {
namespace {

// Notices posted over plain HTTP to the api host, with the recharge WebSockets of demo001 and
// demo002 open.
class PaymentNoticesTest : public AccountFixture {
protected:
    // The base set-up comes first because everything after it uses the server and its ports.
    void SetUp() override
    {
        AccountFixture::SetUp();
        // Indexing the map creates the socket in place. The text sent after connecting names the
        // uid whose recharges this socket is to receive.
        for (int uid : { 10001, 10002 }) {
            ASSERT_TRUE(sockets[uid].connect({ ports.tls, Sandbox::Hosts::ws, true }, Sandbox::Hosts::webSocketPath, server.caFile()));
            sockets[uid].send("{\"api\":1,\"who\":\"" + std::to_string(uid) + "\"}");
        }
        // Sending returns before the server has handled the text. Without this wait a notice could
        // be paid before its user's socket is subscribed, and the announcement would be missed.
        ASSERT_TRUE(server.waitForSubscribers(2, TestSupport::realWaitDuration()));
    }
    // Sends one notice on a connection of its own and returns the HTTP status. "Connection: close"
    // is what lets readUntilClosed end with the answer instead of running into its time limit.
    int notify(const std::string& order, const std::string& amount, const std::string& key)
    {
        // The body is built before the headers because Content-Length needs its size after
        // encoding.
        const std::string body = Fnd::HttpRequest::formEncode({ { "out_trade_no", order }, { "total_amount", amount }, { "notify_key", key } });
        RawConnection connection(ports.http);
        connection.send(std::string("POST ") + Sandbox::PaymentNotices::path + " HTTP/1.1\r\nHost: " + Sandbox::Hosts::api
            + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size())
            + "\r\nConnection: close\r\n\r\n" + body);
        return statusOfAnswer(connection.readUntilClosed(TestSupport::realWaitDuration()));
    }
    // The texts the recharge WebSocket of `uid` has received: everything before a mark sent now,
    // which comes after whatever the notices answered so far have sent.
    std::vector<std::string> announced(int uid)
    {
        // Must equal, byte for byte, the text that announcing "mark" delivers, since the loop
        // compares whole texts to know where to stop.
        const std::string mark = "{\"msg\":\"mark\",\"from\":\"server\"}";
        // One delivery is expected because SetUp opened a single socket for each uid.
        EXPECT_EQ(server.announceRecharge(uid, "mark"), 1u);
        std::vector<std::string> texts;
        // Ends at the mark, or when no text arrives within the wait, so a lost mark cannot hang
        // the test. Reading also empties the socket, so the next row sees its own texts only.
        while (auto text = sockets[uid].read(TestSupport::realWaitDuration())) {
            if (*text == mark)
                break;
            texts.push_back(*text);
        }
        return texts;
    }

    // Keyed by uid and kept open for the whole test.
    std::map<int, SocketClient> sockets;
};

TEST_F(PaymentNoticesTest, AmountsInCents)
{
    // A result of -1 means the text is refused, which keeps it apart from "0", a valid amount. A
    // single decimal digit counts tenths: "10.5" is 10 * 100 + 50 = 1050, while "10.05" is 1005. A
    // point needs digits on both sides and at most two after it; signs, exponents and the 13-digit
    // number are refused.
    const std::pair<const char*, std::int64_t> cases[] = { { "10", 1000 }, { "10.5", 1050 }, { "10.05", 1005 }, { "0", 0 },
        { "1.", -1 }, { ".5", -1 }, { "1.234", -1 }, { "-1", -1 }, { "1e3", -1 }, { "", -1 }, { "1000000000000", -1 } };
    for (const auto& [amount, cents] : cases)
        EXPECT_EQ(Sandbox::PaymentNotices::cents(amount), cents) << amount;
}

// As the order paid, None means that all three orders of the row stay unpaid.
enum class Kind { None, Recharge, Membership, Game };
enum class Key { Right, Wrong, Empty };

// One table of the notices' rules. Each row starts from unpaid orders of its own: a recharge of
// demo002 (10 yuan for 10 coins), a membership of demo001 (15) and an H5 game order of demo001
// (its offer 6.00); it sends its notices for the order of `named` and expects `paid` alone paid,
// its effects once: coins and a ledger row, a membership record, the game order's time of
// payment, and a recharge announced on the WebSocket of its user once, for a recharge only.
TEST_F(PaymentNoticesTest, ChecksKeyOrderAndAmountAndPaysOnce)
{
    const std::string key = server.paymentNoticeKey();
    // The wrong key sent below has 32 characters too, so its refusal cannot come from its length.
    ASSERT_EQ(key.size(), 32u);
    struct Case {
        const char* name;
        Kind named; // whose order the notice names; None: an order that does not exist
        const char* amount;
        int status; // the answer to each notice
        // The defaults from here on describe a single notice with the right key that pays nothing,
        // so a refused row can stop after its status.
        Kind paid = Kind::None;
        int notices = 1; // sent one after another, the clock a minute on for each
        Key key = Key::Right;
        // Null and "" differ: null keeps the usual amount, while "" stores an order that has no
        // amount.
        const char* stored = nullptr; // the named order's own amount, when not its kind's usual one
        bool longNumber = false; // the named order's number is longer than a notice's field
    };
    // The expected statuses are 403 for the key, 404 for an order that is not found and 400 for an
    // amount that does not match. The last three rows send an amount that is right for another
    // kind of order, so the price must come from the order named.
    const Case cases[] = {
        { "recharge, exact", Kind::Recharge, "10", 200, Kind::Recharge },
        { "recharge, exact with cents", Kind::Recharge, "10.00", 200, Kind::Recharge },
        { "recharge, a cent over", Kind::Recharge, "10.01", 400 },
        { "recharge, a cent under", Kind::Recharge, "9.99", 400 },
        { "recharge, malformed", Kind::Recharge, "10.001", 400 },
        { "recharge, repeated", Kind::Recharge, "10", 200, Kind::Recharge, 2 },
        { "recharge without an amount (a card binding), none sent", Kind::Recharge, "", 400, Kind::None, 1, Key::Right, "" },
        { "recharge, a wrong key", Kind::Recharge, "10", 403, Kind::None, 1, Key::Wrong },
        { "recharge, an empty key", Kind::Recharge, "10", 403, Kind::None, 1, Key::Empty },
        { "membership, exact", Kind::Membership, "15", 200, Kind::Membership },
        { "membership, a cent over", Kind::Membership, "15.01", 400 },
        { "membership, a cent under", Kind::Membership, "14.99", 400 },
        { "membership, malformed", Kind::Membership, "+15", 400 },
        { "membership, repeated", Kind::Membership, "15", 200, Kind::Membership, 2 },
        { "membership of 0, exact", Kind::Membership, "0", 200, Kind::Membership, 1, Key::Right, "0" },
        { "membership without an amount, none sent", Kind::Membership, "", 400, Kind::None, 1, Key::Right, "" },
        { "membership, a wrong key", Kind::Membership, "15", 403, Kind::None, 1, Key::Wrong },
        { "game, exact", Kind::Game, "6", 200, Kind::Game },
        { "game, a cent over", Kind::Game, "6.01", 400 },
        { "game, a cent under", Kind::Game, "5.99", 400 },
        { "game, malformed", Kind::Game, "6.00x", 400 },
        { "game, repeated", Kind::Game, "6.00", 200, Kind::Game, 2 },
        { "game without an amount, none sent", Kind::Game, "", 400, Kind::None, 1, Key::Right, "" },
        { "game, a wrong key", Kind::Game, "6.00", 403, Kind::None, 1, Key::Wrong },
        { "an unknown order", Kind::None, "10", 404 },
        { "an order number past a notice's field", Kind::Recharge, "10", 404, Kind::None, 1, Key::Right, nullptr, true },
        { "a membership's number, the recharge's amount", Kind::Membership, "10", 400 },
        { "a game order's number, the membership's amount", Kind::Game, "15", 400 },
        { "a recharge's number, the game order's amount", Kind::Recharge, "6.00", 400 },
    };
    const std::int64_t start = 1'700'000'000;
    // The row index goes into every order number and offer id, because rows share one database and
    // must not collide.
    for (size_t row = 0; row < std::size(cases); ++row) {
        const Case& test = cases[row];
        SCOPED_TRACE(test.name);
        const std::string number = std::to_string(row);
        // The long form is 2 + 63 = 65 characters: row 25 gives "PG", 61 eights and "25". That
        // order is stored with a matching amount, so the 404 can only come from the number's
        // length.
        const std::string recharge = test.longNumber ? "PG" + std::string(63 - number.size(), '8') + number : "PG8" + number;
        const std::string membership = "VIP8" + number;
        const std::string game = "H5P8" + number;
        // Only the named kind takes the row's own amount. In "membership of 0" the membership is
        // stored as "0" while the recharge keeps "10" and the game offer "6.00".
        auto stored = [&](Kind kind, const char* usual) { return std::string(test.named == kind && test.stored ? test.stored : usual); };
        // Gives 1 or 0, used below both as the expected flag and as a factor for the expected
        // gains.
        auto paid = [&](Kind kind) -> std::int64_t { return test.paid == kind ? 1 : 0; };
        // All three orders are inserted for every row, so the two not named show that a notice
        // touches no other order.
        server.withDatabase([&](Sandbox::Database& database) {
            database.run("INSERT INTO pay_gold_orders (orderid, uid, paytype, amount, currency_code, mode, coins) "
                         "VALUES (?, 10002, 2, ?, 'CNY', 'app', '10.00')",
                { recharge, stored(Kind::Recharge, "10") });
            database.run("INSERT INTO vip_orders (out_trade_no, uid, term, paytype, currency_code, total) VALUES (?, 10001, 1, '2', 'CNY', ?)",
                { membership, stored(Kind::Membership, "15") });
            // The game's price is stored with the offer; the player's order inserted next points
            // to it by the id 900 + row.
            database.run("INSERT INTO h5_game_orders (id, gameid, kind, title, out_trade_no, total_amount) VALUES (?, 301, ?, 't', 'x', ?)",
                { static_cast<std::int64_t>(900 + row), "row" + number, stored(Kind::Game, "6.00") });
            database.run("INSERT INTO h5_game_player_orders (out_trade_no, uid, offer, created) VALUES (?, 10001, ?, 0)",
                { game, static_cast<std::int64_t>(900 + row) });
        });
        // Read per row, since earlier rows have already credited coins. The balance is turned into
        // whole cents so that the comparison does not depend on its text form or on floating-point
        // remainders.
        const std::int64_t cents = numberOf("SELECT CAST(ROUND(CAST(coins AS REAL) * 100) AS INTEGER) AS n FROM users WHERE uid = 10002");
        const std::string ledgerRows = "SELECT COUNT(*) AS n FROM ledger_entries WHERE uid = 10002 AND ledger = 'gold'";
        const std::int64_t ledger = numberOf(ledgerRows);
        const std::string vipRecords = "SELECT COUNT(*) AS n FROM vip_records WHERE uid = 10001";
        const std::int64_t records = numberOf(vipRecords);

        // "PG99999999" matches no inserted order, as the recharges here start with "PG8".
        const std::string named = test.named == Kind::Recharge ? recharge
            : test.named == Kind::Membership                   ? membership
            : test.named == Kind::Game                         ? game
                                                               : "PG99999999";
        const std::string sentKey = test.key == Key::Right ? key : test.key == Key::Wrong ? "0123456789abcdef0123456789abcdef" : "";
        for (int notice = 0; notice < test.notices; ++notice) {
            // Moving the clock between notices makes a second payment visible: the first comes at
            // start, the repeat at start + 60.
            server.clock().set(start + 60 * notice);
            EXPECT_EQ(notify(named, test.amount, sentKey), test.status) << "notice " << notice + 1;
        }

        EXPECT_EQ(numberOf("SELECT paid AS n FROM pay_gold_orders WHERE orderid = ?", { recharge }), paid(Kind::Recharge));
        EXPECT_EQ(numberOf("SELECT paid AS n FROM vip_orders WHERE out_trade_no = ?", { membership }), paid(Kind::Membership));
        EXPECT_EQ(numberOf("SELECT paid AS n FROM h5_game_player_orders WHERE out_trade_no = ?", { game }), paid(Kind::Game));
        // Stays at start after a repeated notice, so the repeat must not write the time again; an
        // unpaid order keeps 0.
        EXPECT_EQ(numberOf("SELECT paid_at AS n FROM h5_game_player_orders WHERE out_trade_no = ?", { game }),
            paid(Kind::Game) * start);
        // 10.00 coins are 1000 cents. A repeated recharge still adds 1000, not 2000, though both
        // notices are answered 200.
        EXPECT_EQ(numberOf("SELECT CAST(ROUND(CAST(coins AS REAL) * 100) AS INTEGER) AS n FROM users WHERE uid = 10002"),
            cents + paid(Kind::Recharge) * 1000);
        EXPECT_EQ(numberOf(ledgerRows), ledger + paid(Kind::Recharge));
        EXPECT_EQ(numberOf(vipRecords), records + paid(Kind::Membership));
        // The whole list is compared, so a second announcement of the same order fails as well as
        // a missing one.
        EXPECT_EQ(announced(10002),
            test.paid == Kind::Recharge ? std::vector<std::string> { "{\"msg\":\"" + recharge + "\",\"from\":\"server\"}" }
                                        : std::vector<std::string> {});
        // The membership and the game order belong to demo001, yet paying them announces nothing
        // on that user's socket.
        EXPECT_EQ(announced(10001), std::vector<std::string> {});
    }
}

}
}
