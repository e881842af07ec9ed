/*
 * Follows coin recharges from the order through payment to the credited balance, including
 * requests that fail in the middle. Orders and card codes go through call(), cashier pages through
 * webGet() over a plain connection, and withDatabase() reads or alters the tables behind them. The
 * tests of PayGoldOnBoth run twice, once on the fixture's own server and once on the executable;
 * useExecutable() makes the switch by replacing `ports` and the database in use before the test
 * logs in. The last test starts and kills its own processes on one kept database file.
 */
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/PrivateFolder.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "sandbox/actions/VerificationCodes.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/sandbox/SandboxProcess.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SandboxTesting {
namespace {

using SandboxTesting::SandboxProcess;

class PayGoldActions : public AccountFixture {
protected:
    // The same mode is sent for both payment kinds, so a caller need not know which field a
    // paytype reads. In these tests "h5" leads to a reply with a pay_url, and "app" to one with
    // data for a payment app.
    Fnd::Json order(const AccountSession& session, const std::string& paytype, const std::string& amount,
        const std::string& currency, const std::string& mode, const std::string& subCode = "")
    {
        return call("pay_gold",
            { { "paytype", paytype }, { "amount", amount }, { "currency_code", currency }, { "ali_pay_type", mode },
                { "wx_pay_type", mode }, { "paytype_code_id", subCode } },
            &session);
    }
    // A bank-card order of demo002's new card; an empty amount binds the card.
    Fnd::Json cardOrder(const AccountSession& session, const std::string& amount)
    {
        // The card details are fixed, so repeated orders concern the same card.
        return call("pay_gold",
            { { "paytype", "26" }, { "amount", amount }, { "account_number", "6217000099998888777" }, { "real_name", "张三" },
                { "idcard", "11010519491231002X" }, { "mobile", "13800138002" } },
            &session);
    }
    // The second step of a card order: `orderid` comes from the reply of cardOrder() and `code`
    // from codeOf(). The password stays empty because the order's reply says NeedPwd "0".
    Fnd::Json payCard(const AccountSession& session, const std::string& orderid, const std::string& code)
    {
        return call("pay_gold_yilian", { { "orderid", orderid }, { "code", code }, { "pwd", "" } }, &session);
    }
    // The balance as the user is shown it, a text with two decimals such as "88.50". It comes from
    // an action, not from the table, so tests compare what a client would see.
    std::string coins(const AccountSession& session)
    {
        return call("get_userinfo", {}, &session)["data"]["pingtaibi"].text();
    }
    // A GET of `target` on the web host over plain HTTP: the status and the body.
    std::pair<int, std::string> webGet(const std::string& target)
    {
        RawConnection connection(ports.http);
        // The Host header names the web host, since the connection itself carries just a port.
        // "Connection: close" makes the server end the connection after its answer; without it
        // readUntilClosed() would have no end to wait for.
        connection.send(
            "GET " + target + " HTTP/1.1\r\nHost: " + std::string(Sandbox::Hosts::web) + "\r\nConnection: close\r\n\r\n");
        std::string answer = connection.readUntilClosed(TestSupport::realWaitDuration());
        // A blank line separates the headers from the body, and its four characters are skipped.
        // An answer without one gives an empty body.
        auto head = answer.find("\r\n\r\n");
        return { statusOfAnswer(answer), head == std::string::npos ? std::string() : answer.substr(head + 4) };
    }
    // The path of a cashier address ("https://host:port/cashier/...?query" → "/cashier/...").
    static std::string cashierPath(const std::string& url)
    {
        auto start = url.find("/cashier/");
        return start == std::string::npos ? std::string() : url.substr(start, url.find('?') - start);
    }
    // From here on the requests go to zentho-sandbox, run on a database file of its own.
    void useExecutable()
    {
        m_folder = Sandbox::PrivateFolder::makeUnique(std::filesystem::temp_directory_path(), "zentho-paygold-");
        m_file = m_folder / "sandbox.db";
        m_process = std::make_unique<SandboxProcess>(std::vector<std::string> { "--database", m_file.string() });
        // A port of 0 is taken as a failed start. The assertion leaves this method before `ports`
        // is changed.
        ASSERT_NE(m_process->tlsPort(), 0);
        // Both ports are replaced, as actions and cashier pages use different ones; missing one
        // would split a test between two servers.
        ports.tls = m_process->tlsPort();
        ports.http = m_process->httpPort();
    }
    void TearDown() override
    {
        // The process goes first, because it works on the database file inside the folder. In
        // process both members are still empty and nothing is done.
        m_process.reset();
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    // Runs `work` on the database of the sandbox the requests go to.
    void withDatabase(const std::function<void(Sandbox::Database&)>& work)
    {
        // Without a process the requests go to the fixture's server, so its database is the one to
        // use.
        if (!m_process)
            return server.withDatabase(work);
        // A second connection to the file the running executable uses; it closes when `work` is
        // done. Triggers and rows written here are met by the executable's next requests.
        Sandbox::Database database(m_file);
        work(database);
    }
    void sql(const std::string& statement)
    {
        withDatabase([&](Sandbox::Database& database) { database.execute(statement); });
    }
    // The user's orders as "<orderid> <paytype> <amount> <currency> <mode> <paid>", oldest first.
    std::vector<std::string> ordersOf(std::int64_t uid)
    {
        std::vector<std::string> orders;
        withDatabase([&](Sandbox::Database& database) {
            // The paid flag comes last, so a payment changes nothing but the end of the line: "...
            // 150 TWD h5 0" becomes "... 150 TWD h5 1".
            const char* sql = "SELECT orderid || ' ' || paytype || ' ' || amount || ' ' || currency_code || ' ' || mode "
                              "|| ' ' || paid AS line FROM pay_gold_orders WHERE uid = ? ORDER BY id";
            for (const auto& row : database.query(sql, { uid }))
                orders.push_back(Sandbox::Database::text(row, "line"));
        });
        return orders;
    }
    // The SMS code of a bank-card order.
    std::string codeOf(const std::string& orderid)
    {
        std::string code;
        withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query("SELECT code FROM yilian_codes WHERE orderid = ?", { orderid });
            // An order without a code gives an empty text.
            code = rows.empty() ? std::string() : Sandbox::Database::text(rows.front(), "code");
        });
        return code;
    }
    // Every row of the tables a payment writes, as text.
    std::string paymentState()
    {
        // Two equal results mean that no row of these tables was added, removed or changed in
        // between. The fixed order by rowid keeps the texts comparable, and column names are
        // included so that a value moving to another column shows.
        std::string state;
        withDatabase([&](Sandbox::Database& database) {
            for (const char* table :
                { "pay_gold_orders", "yilian_codes", "users", "ledger_entries", "bank_cards", "gift_claims", "gifts" }) {
                for (const auto& row : database.query("SELECT * FROM " + std::string(table) + " ORDER BY rowid")) {
                    state += table;
                    for (const auto& [column, value] : row)
                        state += " " + column + "=" + Sandbox::Database::text(row, column);
                    state += "\n";
                }
            }
        });
        return state;
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    // Null while the requests go to the in-process server; withDatabase() chooses its database by
    // this.
    std::unique_ptr<SandboxProcess> m_process;
};

// The tests of the rules that hold for the wire: in process and against the executable.
class PayGoldOnBoth : public PayGoldActions, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; switching earlier would let its setup overwrite the
        // ports of the executable.
        PayGoldActions::SetUp();
        if (GetParam())
            useExecutable();
    }
};

// The parameter becomes a readable suffix of the test name, which shows on which side a failure
// happened.
INSTANTIATE_TEST_SUITE_P(InProcessAndExecutable, PayGoldOnBoth, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Executable" : "InProcess"; });

TEST_F(PayGoldActions, RepliesNameWhereToPay)
{
    auto user = login("demo002", "demo456");
    // An "h5" order names a page to open, and the address has to contain the order's number so
    // that the page can find it.
    Fnd::Json web = order(user, "4", "150", "TWD", "h5", "1");
    ASSERT_EQ(web["state"].text(), "ok") << web.dump();
    std::string orderid = web["data"]["orderid"].text();
    EXPECT_NE(web["data"]["pay_url"].text().find("/cashier/" + orderid), std::string::npos);

    // An "app" order names no page. The text handed to the payment app must contain the same
    // number the reply gives as out_trade_no.
    Fnd::Json alipay = order(user, "2", "100", "CNY", "app");
    ASSERT_EQ(alipay["state"].text(), "ok");
    EXPECT_NE(alipay["data"]["pay_str"].text().find(alipay["data"]["out_trade_no"].text()), std::string::npos);

    Fnd::Json cashier = order(user, "3", "30", "CNY", "app");
    ASSERT_EQ(cashier["state"].text(), "ok");
    EXPECT_EQ(cashier["data"]["package"].text(), "zenthocashier");
    EXPECT_TRUE(cashier["data"]["wx_plug_url"].text().starts_with("itms-services://"));

    // The numbers in the replies, whether called orderid or out_trade_no, are the orderid of the
    // stored orders. All three end in 0: placing an order does not pay it.
    EXPECT_EQ(Sandbox::PayGoldOrders::ordersOf(server, user.uid),
        (std::vector<std::string> { orderid + " 4 150 TWD h5 0", alipay["data"]["out_trade_no"].text() + " 2 100 CNY app 0",
            cashier["data"]["out_trade_no"].text() + " 3 30 CNY app 0" }));
}

TEST_P(PayGoldOnBoth, RefusesWhatItCannotCharge)
{
    // The two users differ in their real-name check: demo001 has not passed it, which stops
    // paytype 2 but not paytype 4.
    auto named = login("demo002", "demo456");
    auto unnamed = login("demo001", "demo123");
    struct Case {
        const AccountSession* session;
        const char* paytype;
        const char* amount;
        const char* currency;
        const char* subCode;
        const char* state;
        const char* msg;
    };
    const char* const wrongAmount = "支付金额不正确";
    // The limit applies to the converted value, not to the number typed: 100000 CNY passes and
    // 100000.01 does not, 500000 IDR or VND passes, and 14085 USD is too much. An amount is plain
    // digits with at most two decimals and digits on both sides of the point, so signs, spaces,
    // exponents, hex and "inf" are refused. Zero passes in the row with sub-code 301, while 302
    // refuses it.
    const Case cases[] = {
        { &unnamed, "2", "100", "CNY", "0", "empty_idcard", "请先完成实名认证" },
        { &unnamed, "4", "150", "TWD", "1", "ok", "" },
        { &named, "2", "100", "XYZ", "0", "error", "不支持的币种" },
        { &named, "2", "12.5", "CNY", "0", "ok", "" },
        { &named, "2", "0.01", "CNY", "0", "ok", "" },
        { &named, "2", "100000", "CNY", "0", "ok", "" },
        { &named, "2", "500000", "IDR", "0", "ok", "" },
        { &named, "2", "500000", "VND", "0", "ok", "" },
        { &named, "2", "100000.01", "CNY", "0", "error", wrongAmount },
        { &named, "5", "14085", "USD", "0", "error", wrongAmount },
        { &named, "2", "99999999999", "CNY", "0", "error", wrongAmount },
        { &named, "2", "1e300", "CNY", "0", "error", wrongAmount },
        { &named, "2", "1e-9", "CNY", "0", "error", wrongAmount },
        { &named, "2", "inf", "CNY", "0", "error", wrongAmount },
        { &named, "2", "nan", "CNY", "0", "error", wrongAmount },
        { &named, "2", "0x10", "CNY", "0", "error", wrongAmount },
        { &named, "2", "1.234", "CNY", "0", "error", wrongAmount },
        { &named, "2", "1.", "CNY", "0", "error", wrongAmount },
        { &named, "2", ".5", "CNY", "0", "error", wrongAmount },
        { &named, "2", "+5", "CNY", "0", "error", wrongAmount },
        { &named, "2", " 5", "CNY", "0", "error", wrongAmount },
        { &named, "2", "0", "CNY", "0", "error", wrongAmount },
        { &named, "2", "0.00", "CNY", "0", "error", wrongAmount },
        { &named, "2", "-5", "CNY", "0", "error", wrongAmount },
        { &named, "2", "12abc", "CNY", "0", "error", wrongAmount },
        { &named, "2", "", "CNY", "0", "error", wrongAmount },
        { &named, "7", "0", "CNY", "301", "ok", "" },
        { &named, "7", "0", "CNY", "302", "error", wrongAmount },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.amount) + " " + item.currency);
        // Counted per case, since the accepted rows before it have already left orders behind.
        const auto before = ordersOf(item.session->uid).size();
        Fnd::Json reply = order(*item.session, item.paytype, item.amount, item.currency, "h5", item.subCode);
        EXPECT_ACCOUNT_REPLY(reply, item.state, item.msg);
        // The comparison adds 1 for an accepted order and 0 otherwise: a refusal must not leave a
        // row.
        EXPECT_EQ(
            ordersOf(item.session->uid).size(), before + (std::string(item.state) == "ok"));
    }
    // The order itself would be acceptable; the missing session is what refuses it.
    EXPECT_EQ(call("pay_gold", { { "paytype", "2" }, { "amount", "100" }, { "currency_code", "CNY" } })["state"].text(),
        "no_login");
}

// The cashier address carries a secret of its order; without it, with another order's or a
// wrong one, there is no page and nothing is paid. Paying twice credits once.
TEST_P(PayGoldOnBoth, TheCashierPaysOnlyWithItsOrdersSecretAndOnce)
{
    auto user = login("demo002", "demo456");
    Fnd::Json web = order(user, "4", "150", "TWD", "h5", "1");
    const std::string orderid = web["data"]["orderid"].text();
    const std::string page = cashierPath(web["data"]["pay_url"].text());
    const std::string prefix = "/cashier/" + orderid + "/";
    // rfind with position 0 tests whether the path begins with the prefix. What follows the prefix
    // is the secret, so substr below depends on this check.
    ASSERT_EQ(page.rfind(prefix, 0), 0u) << page;
    const std::string secret = page.substr(prefix.size());
    ASSERT_GE(secret.size(), 32u);
    // Same user, same amount and same currency, so the secret is what tells the two orders apart.
    const std::string other = cashierPath(order(user, "4", "150", "TWD", "h5", "1")["data"]["pay_url"].text());
    const std::string otherSecret = other.substr(other.rfind('/') + 1);
    std::string wrong = secret;
    // Changes a single character and keeps the length, so the result differs from the secret
    // whatever it begins with.
    wrong[0] = wrong[0] == '0' ? '1' : '0';

    // In turn: no secret, paying without one, an empty one, a wrong one for the page and for
    // paying, another order's, and the right one cut to 16 characters. The last shows that a
    // matching beginning is not enough.
    for (const std::string& target : { "/cashier/" + orderid, "/cashier/" + orderid + "/pay", prefix + "/pay", prefix + wrong,
             prefix + wrong + "/pay", prefix + otherSecret + "/pay", prefix + secret.substr(0, 16) + "/pay" }) {
        SCOPED_TRACE(target);
        EXPECT_EQ(webGet(target).first, 404);
        EXPECT_EQ(ordersOf(user.uid)[0], orderid + " 4 150 TWD h5 0");
    }
    // The starting balance: none of the seven attempts credited anything.
    EXPECT_EQ(coins(user), "88.50");
    withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT pay_key FROM pay_gold_orders WHERE orderid = ?", { orderid });
        auto key = Sandbox::Database::text(rows.front(), "pay_key");
        EXPECT_EQ(key.find(secret), std::string::npos) << "kept as a digest only";
    });

    auto [status, body] = webGet(page);
    EXPECT_EQ(status, 200);
    // The page has to lead to its own order's payment, with the secret in the path; the closing
    // quote makes sure the address ends there.
    EXPECT_NE(body.find(page + "/pay\""), std::string::npos) << body;
    // Its script posts what its message elements post.
    EXPECT_NE(body.find("data-message-handler=\"payCallBack\""), std::string::npos) << body;
    EXPECT_NE(body.find("handler.postMessage(element.hasAttribute(\"data-message-body\")"), std::string::npos) << body;
    // The second payment is answered like the first but credits nothing more. 150 TWD is worth
    // 31.67 coins, so the balance is 88.50 + 31.67 = 120.17 both times.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(webGet(page + "/pay").first, 200);
        EXPECT_EQ(ordersOf(user.uid)[0], orderid + " 4 150 TWD h5 1");
        EXPECT_EQ(coins(user), "120.17");
    }
}

// Each row stops the handler at a later write, as a kill there would; the request then leaves
// nothing behind, and once the fault is gone the same request and a new recharge go through.
TEST_P(PayGoldOnBoth, AHandlerStoppedHalfWayLeavesNothingAndRechargeGoesOn)
{
    auto user = login("demo002", "demo456");
    // Places and pays a fresh web order. The unused parameter gives it the signature of
    // Case::request, so it serves as a row's request and as the closing check.
    auto webOrderPaid = [&](const std::string&) {
        const std::string page = cashierPath(order(user, "4", "150", "TWD", "h5", "1")["data"]["pay_url"].text());
        return webGet(page + "/pay").first == 200;
    };
    // These two place the order in advance, so that the trigger meets the payment and not the
    // order it belongs to.
    auto cashierPage = [&] { return cashierPath(order(user, "2", "10", "CNY", "h5")["data"]["pay_url"].text()); };
    auto cardOrderId = [&] { return cardOrder(user, "10")["data"]["orderid"].text(); };
    struct Case {
        const char* trigger;
        bool stops; // whether the request reaches the write
        // Runs before the trigger exists. Its result, a page or an order number, goes to `request`
        // at the first try and again at the retry.
        std::function<std::string()> prepare;
        std::function<bool(const std::string&)> request;
    };
    // The triggers sit at different depths: the SMS code of a new card order, the coins and the
    // ledger row of a cashier payment, the saved card of a card payment, and the stock of a gift.
    // The first row is the exception: its request has to succeed with the trigger in place.
    const Case cases[] = {
        // Renaming a new order: an order is numbered when it is made.
        { "BEFORE UPDATE OF orderid ON pay_gold_orders", false, [] { return std::string(); }, webOrderPaid },
        { "BEFORE INSERT ON yilian_codes", true, [] { return std::string(); },
            [&](const std::string&) { return cardOrder(user, "10")["state"].text() == "ok"; } },
        { "BEFORE UPDATE OF coins ON users", true, cashierPage,
            [&](const std::string& page) { return webGet(page + "/pay").first == 200; } },
        { "BEFORE INSERT ON ledger_entries", true, cashierPage,
            [&](const std::string& page) { return webGet(page + "/pay").first == 200; } },
        { "BEFORE INSERT ON bank_cards", true, cardOrderId,
            [&](const std::string& orderid) {
                return payCard(user, orderid, codeOf(orderid))["state"].text() == "ok";
            } },
        { "BEFORE UPDATE OF remain ON gifts", true, [] { return std::string(); },
            [&](const std::string&) { return call("getcard", { { "cardid", "1001" } }, &user)["state"].text() == "ok"; } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.trigger);
        const std::string subject = item.prepare();
        // In SQLite, RAISE(ABORT) undoes the failing statement but keeps earlier writes of the
        // same transaction. Undoing those is left to the handler, and that is what this test
        // watches.
        sql(std::string("CREATE TRIGGER stop_half_way ") + item.trigger + " BEGIN SELECT RAISE(ABORT, 'stopped'); END");
        // Taken after `prepare`, so the order it placed belongs to the state that must survive.
        const std::string before = paymentState();
        const bool done = item.request(subject);
        EXPECT_EQ(done, !item.stops);
        if (!done) {
            EXPECT_EQ(paymentState(), before);
        }
        // Dropped before the retry, which must meet no fault, and before the next row creates a
        // trigger of the same name.
        sql("DROP TRIGGER stop_half_way");
        if (!done) {
            // The same page or order number again: the failed try must not have used up the order,
            // its code or the gift.
            EXPECT_TRUE(item.request(subject));
        }
        const std::string balance = coins(user);
        EXPECT_TRUE(webOrderPaid(""));
        // Any change will do, as the earlier rows leave different balances.
        EXPECT_NE(coins(user), balance);
    }
}

TEST_F(PayGoldActions, APaidOrderIsCreditedOnceAndAnnouncedToItsUser)
{
    auto user = login("demo002", "demo456");
    SocketClient socket;
    ASSERT_TRUE(socket.connect({ ports.tls, Sandbox::Hosts::ws, true }, Sandbox::Hosts::webSocketPath, server.caFile()));
    socket.send(R"({"api":1,"who":"10002"})");
    // Waits until the server counts the subscriber. Paying earlier could announce the order before
    // anyone listens, and the read below would wait in vain.
    ASSERT_TRUE(server.waitForSubscribers(1, TestSupport::realWaitDuration()));

    std::string orderid = order(user, "2", "100", "CNY", "app")["data"]["out_trade_no"].text();
    // The result says whether the order was found, not whether it was credited: it is 1 again for
    // the order already paid, and 0 for an unknown number. The balance shows the single credit,
    // 88.50 + 100 = 188.50.
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, orderid), 1u);
    EXPECT_EQ(socket.read(TestSupport::realWaitDuration()).value_or(""), R"({"msg":")" + orderid + R"(","from":"server"})");
    EXPECT_EQ(call("get_userinfo", {}, &user)["data"]["pingtaibi"].text(), "188.50");
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, orderid), 1u);
    EXPECT_EQ(call("get_userinfo", {}, &user)["data"]["pingtaibi"].text(), "188.50");
    EXPECT_EQ(Sandbox::PayGoldOrders::payAndAnnounce(server, "PG99999999"), 0u);

    // One coin-ledger row, the newest income, however often the order is marked paid.
    Fnd::Json ledger = call("gold_record", { { "type", "1" }, { "page", "1" }, { "pagecount", "50" } }, &user);
    ASSERT_EQ(ledger["state"].text(), "ok") << ledger.dump();
    EXPECT_EQ(ledger["data"][0]["jiapingtaibi"].text(), "+100.00");
    std::size_t rows = 0;
    // Amount and content must both match for a row to count, so other income does not. Each match
    // adds 1.
    for (std::size_t i = 0; i < ledger["data"].size(); ++i)
        rows += ledger["data"][i]["jiapingtaibi"].text() == "+100.00" && ledger["data"][i]["content"].text() == "100 CNY";
    EXPECT_EQ(rows, 1u);
}

// A code is random; wrong ones count against it and the fifth uses it up, so that even the
// right code is refused then. Four wrong ones leave it usable.
TEST_P(PayGoldOnBoth, ABankCardCodeIsUsedUpByTheFifthWrongTry)
{
    auto user = login("demo002", "demo456");
    // Each round has its own order and code, so the wrong tries start from zero again.
    for (int wrongTries : { 4, 5 }) {
        SCOPED_TRACE(wrongTries);
        const std::string orderid = cardOrder(user, "10")["data"]["orderid"].text();
        const std::string code = codeOf(orderid);
        ASSERT_EQ(code.size(), 6u);
        // Differs from the real code even in the rare case that the real one is all zeros.
        const std::string wrong = code == "000000" ? "111111" : "000000";
        for (int time = 0; time < wrongTries; ++time)
            EXPECT_ACCOUNT_REPLY(payCard(user, orderid, time == 0 ? std::string() : wrong), "error", "验证码错误");
        if (wrongTries < Sandbox::VerificationCodes::tries)
            EXPECT_ACCOUNT_REPLY(payCard(user, orderid, code), "ok", "");
        else
            EXPECT_ACCOUNT_REPLY(payCard(user, orderid, code), "error", "验证码已失效，请重新获取验证码");
    }
    // Only the round with four wrong tries was paid: 88.50 + 10 = 98.50.
    EXPECT_EQ(coins(user), "98.50");
}

// Without an amount a bank-card order binds its card: the code is checked, the card joins the
// saved ones, no coin and no ledger row moves, and the order cannot be used again.
TEST_P(PayGoldOnBoth, ABankCardOrderWithoutAnAmountBindsTheCard)
{
    auto user = login("demo002", "demo456");
    // Removes the saved cards first, so the single card found at the end must come from this
    // order.
    sql("DELETE FROM bank_cards WHERE uid = 10002");
    auto ledgerRows = [&] {
        std::size_t rows = 0;
        withDatabase(
            [&](Sandbox::Database& database) { rows = database.query("SELECT id FROM ledger_entries WHERE uid = 10002").size(); });
        return rows;
    };
    const std::size_t ledgerBefore = ledgerRows();
    Fnd::Json reply = cardOrder(user, "");
    ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
    const std::string orderid = reply["data"]["orderid"].text();
    EXPECT_EQ(reply["data"]["NeedPwd"].text(), "0");
    const std::string code = codeOf(orderid);
    // One wrong try shows that binding checks the code too, and it leaves the order usable for the
    // right one.
    EXPECT_ACCOUNT_REPLY(payCard(user, orderid, code == "000000" ? "111111" : "000000"), "error", "验证码错误");

    EXPECT_ACCOUNT_REPLY(payCard(user, orderid, code), "ok", "");
    // The order is closed by the binding just as by a payment, so the right code does not work
    // twice.
    EXPECT_ACCOUNT_REPLY(payCard(user, orderid, code), "error", "订单已支付");
    EXPECT_EQ(coins(user), "88.50");
    EXPECT_EQ(ledgerRows(), ledgerBefore);
    withDatabase([&](Sandbox::Database& database) {
        auto cards = database.query("SELECT account_number FROM bank_cards WHERE uid = 10002");
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(Sandbox::Database::text(cards[0], "account_number"), "6217000099998888777");
    });
}

// The executable on a kept database: a recharge stopped half-way, then a kill, and after the
// restart it takes web and bank-card payments.
TEST_F(PayGoldActions, TheExecutableTakesPaymentsAfterAKillHalfWay)
{
    // The folder is made here and not by useExecutable(), because several processes in turn have
    // to open the same file.
    const auto folder = Sandbox::PrivateFolder::makeUnique(std::filesystem::temp_directory_path(), "zentho-paygold-");
    const auto file = folder / "sandbox.db";
    const std::vector<std::string> arguments { "--database", file.string() };
    // Each process has ports of its own, so this must be repeated after every start before a
    // request is sent.
    auto useProcess = [&](const SandboxProcess& process) {
        ports.tls = process.tlsPort();
        ports.http = process.httpPort();
    };
    {
        // The first run creates the database and ends with this block, so the triggers can be
        // added before the next process opens the file.
        SandboxProcess made(arguments);
        ASSERT_NE(made.tlsPort(), 0);
    }
    {
        Sandbox::Database database(file);
        // Triggers are stored in the database file, so the next process meets them without being
        // told.
        database.execute(
            "CREATE TRIGGER stop_rename BEFORE UPDATE OF orderid ON pay_gold_orders BEGIN SELECT RAISE(ABORT, 'stopped'); END;"
            "CREATE TRIGGER stop_code BEFORE INSERT ON yilian_codes BEGIN SELECT RAISE(ABORT, 'stopped'); END");
    }
    {
        SandboxProcess stopped(arguments);
        useProcess(stopped);
        auto user = login("demo002", "demo456");
        // The reply is not checked here. The card order after it has to fail, since stop_code
        // blocks the insert of its SMS code.
        order(user, "4", "150", "TWD", "h5", "1");
        EXPECT_EQ(cardOrder(user, "10")["state"].text(), "error");
        // SIGKILL cannot be caught, so the process gets no chance to tidy up; the restart has to
        // cope with the file as it was left.
        stopped.kill(SIGKILL);
    }
    {
        Sandbox::Database database(file);
        database.execute("DROP TRIGGER stop_rename; DROP TRIGGER stop_code");
    }
    SandboxProcess restarted(arguments);
    useProcess(restarted);
    auto user = login("demo002", "demo456");
    // Read after the restart, so the final sum does not depend on what the killed process left
    // behind.
    const std::string balance = coins(user);
    Fnd::Json web = order(user, "2", "10", "CNY", "h5");
    ASSERT_EQ(web["state"].text(), "ok") << web.dump();
    EXPECT_EQ(webGet(cashierPath(web["data"]["pay_url"].text()) + "/pay").first, 200);
    Fnd::Json card = cardOrder(user, "10");
    ASSERT_EQ(card["state"].text(), "ok") << card.dump();
    std::string code;
    {
        // Read straight from the file: codeOf() would ask the fixture's in-process server, as no
        // process was started through useExecutable().
        Sandbox::Database database(file);
        auto rows = database.query("SELECT code FROM yilian_codes WHERE orderid = ?", { card["data"]["orderid"].text() });
        code = Sandbox::Database::text(rows.front(), "code");
    }
    EXPECT_ACCOUNT_REPLY(payCard(user, card["data"]["orderid"].text(), code), "ok", "");
    // Ten from the web order and ten from the card order, both credited one to one.
    EXPECT_EQ(std::stod(coins(user)), std::stod(balance) + 20);
    restarted.kill(SIGTERM);
    std::filesystem::remove_all(folder);
}

}
}
