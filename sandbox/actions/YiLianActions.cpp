/*
 * Pays bank-card orders by SMS code. issueCode stores a code together with the order, its user and
 * its card; payGoldYilian later reads that row back by order and user, checks it and marks the
 * order paid. The yilian_codes row is the only link between the two steps, so a code has to be
 * issued before an order can be paid here. Once the order is paid, the card in that row is copied
 * into the user's saved cards.
 */
#include "sandbox/actions/YiLianActions.h"

#include "platform/foundation/Json.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "sandbox/actions/VerificationCodes.h"

#include <cctype>
#include <cstdlib>

namespace Sandbox {

namespace {

// Month (01 to 12) and year as four digits, then a security code of three or four digits.
bool isCardPwd(const std::string& pwd)
{
    // Four digits of date plus three or four of security code make 7 or 8. The check also keeps
    // the two-character month below inside the string.
    if (pwd.size() < 7 || pwd.size() > 8)
        return false;
    for (char c : pwd) {
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    // Both characters are digits by now, so "0528123" gives month 5 and passes, while "1328123"
    // gives 13 and fails. The year is not compared with the clock.
    int month = std::atoi(pwd.substr(0, 2).c_str());
    return month >= 1 && month <= 12;
}

// A new card that paid an order joins the user's saved cards, as a debit card of an unnamed
// bank (the number alone does not tell the bank).
void saveCardOfOrder(Database& database, std::int64_t uid, const std::string& orderid)
{
    auto rows = database.query(
        "SELECT account_number, real_name, idcard, mobile FROM yilian_codes WHERE orderid = ? AND uid = ?", { orderid, uid });
    if (rows.empty())
        return;
    const auto& card = rows.front();
    const std::string number = Database::text(card, "account_number");
    // A card the user already has is left as it is, so its bank and account type survive and
    // paying again adds no second row.
    if (number.empty() || !database.query("SELECT id FROM bank_cards WHERE uid = ? AND account_number = ?", { uid, number }).empty())
        return;
    // Type '1' is the value for which issueCode asks no card password.
    database.run("INSERT INTO bank_cards (uid, bank_id, bank_name, acc_type, account_number, real_name, idcard, mobile) "
                 "VALUES (?, '', '银行卡', '1', ?, ?, ?, ?)",
        { uid, number, Database::text(card, "real_name"), Database::text(card, "idcard"), Database::text(card, "mobile") });
}

// "pay_gold_yilian": pays a bank-card order of the logged-in user with its SMS code.
Reply payGoldYilian(HandlerContext& context)
{
    auto& database = context.database;
    auto& request = context.request;
    std::int64_t uid = 0;
    if (Sessions::of(database, request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    // The join needs both the code row and the order, and the uid condition makes another user's
    // order look the same as an unknown one.
    auto rows = database.query(
        "SELECT c.code, c.used, c.need_pwd, o.paid FROM yilian_codes c JOIN pay_gold_orders o ON o.orderid = c.orderid "
        "WHERE c.orderid = ? AND c.uid = ?",
        { request.value("orderid"), uid });
    if (rows.empty())
        return Reply::error("订单不存在，请重新获取验证码");
    const auto& row = rows.front();
    // Tested before the code, so a repeated request for a paid order reaches neither the code
    // check nor markPaid.
    if (Database::text(row, "paid") == "1")
        return Reply::error("订单已支付");
    if (Database::text(row, "used") == "1")
        return Reply::error("验证码已失效，请重新获取验证码");
    if (!VerificationCodes::check(
            database, "yilian_codes", "orderid", request.value("orderid"), Database::text(row, "code"), request.value("code")))
        return Reply::error("验证码错误");
    // need_pwd was settled when the code was issued. A bad password returns before markPaid, so
    // the order stays unpaid.
    if (Database::text(row, "need_pwd") == "1" && !isCardPwd(request.value("pwd")))
        return Reply::error("信用卡有效期或安全码不正确");
    PayGoldOrders::markPaid(database, context.clock, request.value("orderid"));
    // The card comes from the stored row, not from this request, so the one saved is the one the
    // code was issued for.
    saveCardOfOrder(database, uid, request.value("orderid"));
    return Reply::ok(Fnd::Json::object({ { "orderid", request.value("orderid") } }).dump());
}

}

std::string YiLianActions::issueCode(Database& database, std::int64_t uid, const std::string& orderid, const Card& card)
{
    auto cards = database.query("SELECT acc_type FROM bank_cards WHERE uid = ? AND account_number = ?", { uid, card.accountNumber });
    // A saved card of type "2" gives "1"; a saved card of type "1", or a number the user has not
    // saved, gives "0".
    std::string needPwd = !cards.empty() && Database::text(cards.front(), "acc_type") != "1" ? "1" : "0";
    std::string code = VerificationCodes::send(card.mobile);
    // When a row clashes on a unique key, SQLite deletes it and writes a new one, so columns not
    // listed here, such as `used`, return to their defaults.
    database.run("INSERT OR REPLACE INTO yilian_codes (orderid, uid, code, need_pwd, account_number, real_name, idcard, mobile) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        { orderid, uid, code, needPwd, card.accountNumber, card.realName, card.idcard, card.mobile });
    return Fnd::Json::object({ { "orderid", orderid }, { "NeedPwd", needPwd } }).dump();
}

std::string YiLianActions::codeOf(Server& server, const std::string& orderid)
{
    std::string code;
    server.withDatabase([&](Database& database) {
        auto rows = database.query("SELECT code FROM yilian_codes WHERE orderid = ?", { orderid });
        if (!rows.empty())
            code = Database::text(rows.front(), "code");
    });
    return code;
}

void registerYiLianActions(HandlerTable& table)
{
    table.add("pay_gold_yilian", payGoldYilian);
}

}
