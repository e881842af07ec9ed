#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "sandbox/actions/YiLianActions.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace Sandbox {

namespace {

constexpr const char* cashierPrefix = "/cashier/";
constexpr const char* cashierPackage = "zenthocashier";

std::string payGoldEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

Reply payGoldHtml(const std::string& title, const std::string& body)
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + payGoldEscaped(title)
        + "</title></head><body><h1>" + payGoldEscaped(title) + "</h1>" + body + "</body></html>";
    return reply;
}

// An element that posts "payCallBack" with the JSON body when tapped.
std::string payCallBackElement(const std::string& id, const Fnd::Json& body, const std::string& title)
{
    return "<p><a id=\"" + id + "\" data-message-handler=\"payCallBack\" data-message-body=\""
        + payGoldEscaped(body.dump()) + "\">" + payGoldEscaped(title) + "</a></p>";
}

std::optional<Database::Row> payGoldOrder(Database& database, const std::string& orderid)
{
    auto rows = database.query("SELECT * FROM pay_gold_orders WHERE orderid = ?", { orderid });
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::int64_t payGoldInteger(const Database::Row& row, const std::string& column)
{
    return std::atoll(Database::text(row, column).c_str());
}

// "pay_gold": a recharge order of the logged-in user. A user without a real name on record who
// pays in yuan (the mainland channels) gets the state "empty_idcard" and no order: the
// platform asks for a real name first.
// The bank-card channel (26) answers the order number and "NeedPwd"; its code pays the order
// through "pay_gold_yilian".
// Otherwise the reply names where to pay: the web cashier's "pay_url" for the mode "h5"; for "app" the
// Alipay client's "pay_str" (channel 2) or the cashier app's "package", "wx_url" and
// "wx_plug_url" (channel 3); each with the order number the recharge WebSocket later echoes.
Reply payGold(HandlerContext& context)
{
    auto& database = context.database;
    auto& request = context.request;
    std::int64_t uid = 0;
    if (Sessions::of(database, request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    std::string amount = request.value("amount");
    std::int64_t paytype = std::atoll(request.value("paytype").c_str());
    // The bank-card form sends the card's data instead of a currency and mode: yuan, and an
    // SMS code for "pay_gold_yilian".
    const bool bankCard = paytype == YiLianActions::payType;
    std::string currency = bankCard ? std::string("CNY") : request.value("currency_code");
    if (currency == "CNY" && Database::text(users.front(), "real_name").empty())
        return Reply::envelope("empty_idcard", "请先完成实名认证");
    if (bankCard && (request.value("account_number").empty() || request.value("mobile").empty()))
        return Reply::error("银行卡信息不完整");

    std::string mode = bankCard ? "card" : request.value("ali_pay_type") == "app" ? "app" : "h5";
    char* end = nullptr;
    double value = std::strtod(amount.c_str(), &end);
    bool pinOrder = paytype == 7 && request.value("paytype_code_id") == "301";
    if (amount.empty() || *end != '\0' || value < 0 || (value == 0 && !pinOrder))
        return Reply::error("支付金额不正确");
    auto rates = database.query("SELECT yuan_per_unit FROM pay_gold_rates WHERE currency_code = ?", { currency });
    if (rates.empty())
        return Reply::error("不支持的币种");
    double rate = std::strtod(Database::text(rates.front(), "yuan_per_unit").c_str(), nullptr);

    database.run("INSERT INTO pay_gold_orders (orderid, uid, paytype, paytype_code_id, amount, currency_code, mode, coins, created) "
                 "VALUES ('', ?, ?, ?, ?, ?, ?, ?, strftime('%s','now'))",
        { uid, paytype, request.value("paytype_code_id"), amount, currency, mode, Fnd::format("%.2f", value * rate) });
    std::int64_t id = database.lastInsertId();
    std::string orderid = Fnd::format("PG%08lld", static_cast<long long>(id));
    database.run("UPDATE pay_gold_orders SET orderid = ? WHERE id = ?", { orderid, id });

    if (bankCard)
        return Reply::ok(YiLianActions::issueCode(database, uid, orderid,
            { request.value("account_number"), request.value("real_name"), request.value("idcard"), request.value("mobile") }));

    std::string cashier = CatalogueJson::hostRoot(database, "web") + cashierPrefix + orderid;
    Fnd::Json data = Fnd::Json::object();
    if (mode == "h5") {
        data.set("pay_url", cashier + "?paytype=" + std::to_string(paytype));
        data.set("orderid", orderid);
    } else if (paytype == 3) {
        data.set("out_trade_no", orderid);
        data.set("package", cashierPackage);
        data.set("wx_url", cashier);
        data.set("wx_plug_url",
            "itms-services://?action=download-manifest&url=" + CatalogueJson::hostRoot(database, "web") + "/download/manifest.plist");
    } else {
        data.set("out_trade_no", orderid);
        data.set("pay_str", "app_id=2021000000000001&biz_content={\"out_trade_no\":\"" + orderid + "\",\"total_amount\":\""
                + amount + "\",\"subject\":\"平台币充值\"}&sign=sandbox");
    }
    return Reply::ok(data.dump());
}

}

void registerPayGoldActions(HandlerRegistry& registry)
{
    registry.add("pay_gold", payGold);
}

Reply serveCashierPage(Database& database, const std::string& path)
{
    std::string rest = path.substr(std::string_view(cashierPrefix).size());
    bool paying = rest.ends_with("/pay");
    std::string orderid = paying ? rest.substr(0, rest.size() - 4) : rest;
    auto order = payGoldOrder(database, orderid);
    if (!order)
        return { 404, "text/plain", "sandbox: no such order" };
    std::string sum = Database::text(*order, "amount") + " " + Database::text(*order, "currency_code");
    if (!paying) {
        std::string body = "<p>订单号：" + payGoldEscaped(orderid) + "</p><p>支付金额：" + payGoldEscaped(sum) + "</p>"
            + "<p><a id=\"pay\" href=\"" + CatalogueJson::hostRoot(database, "web") + cashierPrefix + orderid + "/pay\">确认支付</a></p>"
            + payCallBackElement("cancel", Fnd::Json::object({ { "state", "0" }, { "orderid", orderid } }), "取消支付");
        return payGoldHtml("收银台", body);
    }
    PayGoldOrders::markPaid(database, orderid);
    return payGoldHtml("支付成功",
        "<p>" + payGoldEscaped(sum) + "</p>"
            + payCallBackElement("done", Fnd::Json::object({ { "state", "1" }, { "orderid", orderid } }), "完成"));
}

std::optional<std::int64_t> PayGoldOrders::markPaid(Database& database, const std::string& orderid)
{
    auto order = payGoldOrder(database, orderid);
    if (!order)
        return std::nullopt;
    std::int64_t uid = payGoldInteger(*order, "uid");
    if (database.run("UPDATE pay_gold_orders SET paid = 1 WHERE orderid = ? AND paid = 0", { orderid }) == 1) {
        database.run("UPDATE users SET coins = printf('%.2f', CAST(coins AS REAL) + CAST(? AS REAL)) WHERE uid = ?",
            { Database::text(*order, "coins"), uid });
        // The payment lands in the user's coin ledger too.
        LedgerActions::CoinRow row;
        row.uid = uid;
        row.logtime = std::time(nullptr);
        row.jiapingtaibi = "+" + Database::text(*order, "coins");
        row.orderTotal = Database::text(*order, "amount");
        row.remark = "平台币充值";
        row.content = Database::text(*order, "amount") + " " + Database::text(*order, "currency_code");
        LedgerActions::addCoinRow(database, row);
    }
    return uid;
}

std::size_t PayGoldOrders::payAndAnnounce(Server& server, const std::string& orderid)
{
    std::optional<std::int64_t> uid;
    server.withDatabase([&](Database& database) { uid = markPaid(database, orderid); });
    return uid ? server.announceRecharge(static_cast<int>(*uid), orderid) : 0;
}

std::vector<std::string> PayGoldOrders::ordersOf(Server& server, std::int64_t uid)
{
    std::vector<std::string> orders;
    server.withDatabase([&](Database& database) {
        for (auto& row : database.query("SELECT * FROM pay_gold_orders WHERE uid = ? ORDER BY id", { uid })) {
            orders.push_back(Fnd::format("%@ %@ %@ %@ %@ %@", Database::text(row, "orderid"), Database::text(row, "paytype"),
                Database::text(row, "amount"), Database::text(row, "currency_code"), Database::text(row, "mode"),
                Database::text(row, "paid")));
        }
    });
    return orders;
}

}
