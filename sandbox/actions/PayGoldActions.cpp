#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "sandbox/AccountSecrets.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/HtmlEscape.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/PayGoldOrders.h"
#include "sandbox/actions/TradeOrders.h"
#include "sandbox/actions/UserText.h"
#include "sandbox/actions/YiLianActions.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Sandbox {

namespace {

constexpr const char* cashierPrefix = "/cashier/";
constexpr const char* cashierPackage = "zenthocashier";
constexpr double payGoldYuanCap = 100000;

// The page's script posts each message element's message when it is tapped.
constexpr const char* payGoldScript
    = "<script>document.querySelectorAll(\"[data-message-handler]\").forEach(function (element) {"
      "element.addEventListener(\"click\", function (event) { event.preventDefault();"
      "var handlers = window.webkit && window.webkit.messageHandlers;"
      "var handler = handlers && handlers[element.getAttribute(\"data-message-handler\")];"
      "if (handler) handler.postMessage(element.hasAttribute(\"data-message-body\")"
      " ? element.getAttribute(\"data-message-body\") : null); }); });</script>";

Reply payGoldHtml(const std::string& title, const std::string& body)
{
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + htmlEscaped(title)
        + "</title></head><body><h1>" + htmlEscaped(title) + "</h1>" + body + payGoldScript + "</body></html>";
    return reply;
}

// An element that posts "payCallBack" with the JSON body when tapped.
std::string payCallBackElement(const std::string& id, const Fnd::Json& body, const std::string& title)
{
    return "<p><a id=\"" + id + "\" data-message-handler=\"payCallBack\" data-message-body=\""
        + htmlEscaped(body.dump()) + "\">" + htmlEscaped(title) + "</a></p>";
}

std::optional<Database::Row> payGoldOrder(Database& database, const std::string& orderid)
{
    auto rows = database.query("SELECT * FROM pay_gold_orders WHERE orderid = ?", { orderid });
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// An amount as the user asked it, in yuan: digits with at most two decimals, at most
// `payGoldYuanCap` once converted; nothing for anything else (signs, exponents, "inf", "nan").
std::optional<double> payGoldYuan(const std::string& amount, double yuanPerUnit)
{
    const auto point = amount.find('.');
    const auto whole = amount.substr(0, point);
    const auto decimals = point == std::string::npos ? std::string() : amount.substr(point + 1);
    const auto digitsOnly = [](const std::string& text) {
        return text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(decimals) || decimals.size() > 2
        || (point != std::string::npos && decimals.empty()))
        return std::nullopt;
    double yuan = std::strtod(amount.c_str(), nullptr) * yuanPerUnit;
    if (!(yuan <= payGoldYuanCap))
        return std::nullopt;
    return yuan;
}

std::int64_t payGoldInteger(const Database::Row& row, const std::string& column)
{
    return std::atoll(Database::text(row, column).c_str());
}

// "pay_gold": a recharge order of the logged-in user. A user without a real name on record who
// pays in yuan (the mainland channels) gets the state "empty_idcard" and no order: the
// platform asks for a real name first.
// The bank-card channel (26) answers the order number and "NeedPwd"; its code pays the order
// through "pay_gold_yilian" (without an amount, it only binds the card).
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
    if (auto refused = UserText::refuseLong(request, { "paytype_code_id", "account_number", "real_name", "idcard", "mobile" }))
        return *refused;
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
    auto rates = database.query("SELECT yuan_per_unit FROM pay_gold_rates WHERE currency_code = ?", { currency });
    if (rates.empty())
        return Reply::error("不支持的币种");
    // An empty amount only binds a bank card; "0" is the Razer Gold PIN order, whose card
    // carries its value.
    const bool binding = bankCard && amount.empty();
    const bool pinOrder = paytype == 7 && request.value("paytype_code_id") == "301";
    std::optional<double> yuan
        = binding ? 0.0 : payGoldYuan(amount, std::strtod(Database::text(rates.front(), "yuan_per_unit").c_str(), nullptr));
    if (!yuan || (*yuan == 0 && !binding && !pinOrder))
        return Reply::error("支付金额不正确");

    // The web cashier pays only with the order's secret; the database keeps its digest.
    const std::string secret = bankCard ? std::string() : AccountSecrets::randomHex(16);
    // The order number comes with the row, so no half-made order can stand in the way of the next.
    database.run("INSERT INTO pay_gold_orders (id, orderid, uid, paytype, paytype_code_id, amount, currency_code, mode, coins, "
                 "pay_key, created) SELECT n, printf('PG%08d', n), ?, ?, ?, ?, ?, ?, ?, ?, ? "
                 "FROM (SELECT COALESCE(MAX(id), 0) + 1 AS n FROM pay_gold_orders)",
        { uid, paytype, request.value("paytype_code_id"), amount, currency, mode, Fnd::format("%.2f", *yuan),
            secret.empty() ? std::string() : AccountSecrets::digest(secret), context.clock.now() });
    std::string orderid = Fnd::format("PG%08lld", static_cast<long long>(database.lastInsertId()));

    if (bankCard)
        return Reply::ok(YiLianActions::issueCode(database, uid, orderid,
            { request.value("account_number"), request.value("real_name"), request.value("idcard"), request.value("mobile") }));

    std::string cashier = CatalogueJson::hostRoot(database, "web") + cashierPrefix + orderid + "/" + secret;
    Fnd::Json data = Fnd::Json::object();
    if (mode == "h5") {
        data.set("pay_url", cashier + "?paytype=" + std::to_string(paytype));
        data.set("orderid", orderid);
    } else if (paytype == 3) {
        data.set("out_trade_no", orderid);
        data.set("package", cashierPackage);
        // The cashier app's payment company learns the order and its amount from its address.
        data.set("wx_url", cashier + "?out_trade_no=" + orderid + "&total_amount=" + amount);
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

void registerPayGoldActions(HandlerTable& table)
{
    table.add("pay_gold", payGold);
}

Reply serveCashierPage(Database& database, const Clock& clock, const std::string& path)
{
    // "<orderid>/<secret>", then "/pay" on the page's pay link.
    std::string rest = path.substr(std::string_view(cashierPrefix).size());
    bool paying = rest.ends_with("/pay");
    if (paying)
        rest.resize(rest.size() - 4);
    const auto slash = rest.find('/');
    const std::string orderid = rest.substr(0, slash);
    const std::string secret = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    // Recharge orders and trade orders share the cashier.
    auto order = payGoldOrder(database, orderid);
    auto tradeOrder = TradeOrders::isTradeOrder(orderid) ? TradeOrders::cashierOrder(database, orderid) : std::nullopt;
    const std::string key = order ? Database::text(*order, "pay_key") : tradeOrder ? tradeOrder->payKey : std::string();
    if (key.empty() || secret.empty() || AccountSecrets::digest(secret) != key)
        return { 404, "text/plain", "sandbox: no such order" };
    std::string sum = order ? Database::text(*order, "amount") + " " + Database::text(*order, "currency_code") : tradeOrder->sum;
    if (!paying) {
        std::string body = "<p>订单号：" + htmlEscaped(orderid) + "</p><p>支付金额：" + htmlEscaped(sum) + "</p>"
            + "<p><a id=\"pay\" href=\"" + CatalogueJson::hostRoot(database, "web") + cashierPrefix + orderid + "/"
            + htmlEscaped(secret) + "/pay\">确认支付</a></p>"
            + payCallBackElement("cancel", Fnd::Json::object({ { "state", "0" }, { "orderid", orderid } }), "取消支付");
        return payGoldHtml("收银台", body);
    }
    // A trade order that can no longer be paid (replaced, cancelled, expired) only offers to leave.
    if (tradeOrder && !TradeOrders::markPaid(database, clock, orderid))
        return payGoldHtml("订单已失效", payCallBackElement("cancel", Fnd::Json::object({ { "state", "0" }, { "orderid", orderid } }), "取消支付"));
    if (order)
        PayGoldOrders::markPaid(database, clock, orderid);
    return payGoldHtml("支付成功",
        "<p>" + htmlEscaped(sum) + "</p>"
            + payCallBackElement("done", Fnd::Json::object({ { "state", "1" }, { "orderid", orderid } }), "完成"));
}

std::optional<std::int64_t> PayGoldOrders::markPaid(Database& database, const Clock& clock, const std::string& orderid)
{
    auto order = payGoldOrder(database, orderid);
    if (!order)
        return std::nullopt;
    std::int64_t uid = payGoldInteger(*order, "uid");
    database.inTransaction([&] {
        // An order without an amount only binds a bank card: no coins move.
        if (database.run("UPDATE pay_gold_orders SET paid = 1 WHERE orderid = ? AND paid = 0", { orderid }) != 1
            || Database::text(*order, "amount").empty())
            return;
        database.run("UPDATE users SET coins = printf('%.2f', CAST(coins AS REAL) + CAST(? AS REAL)) WHERE uid = ?",
            { Database::text(*order, "coins"), uid });
        // The payment lands in the user's coin ledger too.
        LedgerActions::CoinRow row;
        row.uid = uid;
        row.logtime = clock.now();
        row.jiapingtaibi = "+" + Database::text(*order, "coins");
        row.orderTotal = Database::text(*order, "amount");
        row.remark = "平台币充值";
        row.content = Database::text(*order, "amount") + " " + Database::text(*order, "currency_code");
        LedgerActions::addCoinRow(database, row);
    });
    return uid;
}

std::size_t PayGoldOrders::payAndAnnounce(Server& server, const std::string& orderid)
{
    std::optional<std::int64_t> uid;
    server.withDatabase([&](Database& database) { uid = markPaid(database, server.clock(), orderid); });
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
