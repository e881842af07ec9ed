/*
 * Takes membership orders from creation to payment. The handler checks the user, term, pay channel
 * and currency, stores the order and replies with the data needed to pay it. markPaid later
 * settles the order by its number, and in one transaction extends the membership and writes the
 * purchase record. The overloads taking a Server go through withDatabase, while those taking a
 * Database expect to be there already.
 */
#include "sandbox/actions/VipOrderActions.h"

#include "platform/foundation/Json.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Sandbox {

namespace {

// Unpaid orders kept per user; older ones are dropped.
constexpr int vipOrderUnpaidCap = 20;
// Seconds in a day, used to turn a term's length in days into a span of time.
constexpr std::int64_t vipOrderDay = 86400;

// The term a vip_level buys: "2" seven days (term 1), "3" thirty (2), "4" 360 (3), "5" ninety (4).
int vipOrderTerm(const std::string& level)
{
    if (level == "2")
        return 1;
    if (level == "3")
        return 2;
    if (level == "4")
        return 3;
    if (level == "5")
        return 4;
    // 0 marks an unknown level, which the handler refuses.
    return 0;
}

// "user_vip_pay_order_v2": an order of the logged-in user for a term. A user without a real name
// on record gets "empty_idcard" and no order. The reply names where to pay: the Alipay client's
// "pay_str" (2), the cashier app's "package", "wx_url" and "wx_plug_url" (3), else a "pay_url".
Reply vipPayOrder(HandlerContext& context)
{
    auto& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    if (Database::text(users.front(), "real_name").empty())
        return Reply::envelope("empty_idcard", "请先完成实名认证");
    const int term = vipOrderTerm(context.request.value("vip_level"));
    const std::string paytype = context.request.value("paytype");
    const std::string currency = context.request.value("currency_code");
    // The price comes from the stored term, never from the request.
    auto terms = database.query("SELECT total FROM vip_terms WHERE term = ?", { static_cast<std::int64_t>(term) });
    if (term == 0 || terms.empty())
        return Reply::error("会员类型不正确");
    if (!VipOrderActions::knownPaytype(paytype))
        return Reply::error("不支持的支付方式");
    if (!VipOrderActions::knownCurrency(currency))
        return Reply::error("不支持的币种");
    const std::string total = Database::text(terms.front(), "total");

    std::string order;
    // The insert, the reading back of its number and the pruning belong together, so that no other
    // order can come between them.
    database.inTransaction([&] {
        // The number is built inside the statement from the highest id: when that is 41, the new
        // order is "VIP00000042".
        database.run("INSERT INTO vip_orders (out_trade_no, uid, term, paytype, currency_code, total, created) "
                     "SELECT printf('VIP%08d', n), ?, ?, ?, ?, ?, ? FROM (SELECT COALESCE(MAX(id), 0) + 1 AS n FROM vip_orders)",
            { uid, static_cast<std::int64_t>(term), paytype, currency, total, context.clock.now() });
        const std::int64_t id = database.lastInsertId();
        // The number was made by the database, so it has to be read back through the new row's id.
        order = Database::text(database.query("SELECT out_trade_no FROM vip_orders WHERE id = ?", { id }).front(), "out_trade_no");
        // Paid orders are left alone. The new order has the user's highest id and so survives:
        // with 21 unpaid orders, only the oldest goes. Keeping the newest rows also keeps the
        // highest id, from which the next number is made.
        database.run("DELETE FROM vip_orders WHERE uid = ? AND paid = 0 AND id NOT IN "
                     "(SELECT id FROM vip_orders WHERE uid = ? AND paid = 0 ORDER BY id DESC LIMIT ?)",
            { uid, uid, static_cast<std::int64_t>(vipOrderUnpaidCap) });
    });

    return Reply::ok(VipOrderActions::payData(database, order, paytype, total, "PLUS会员", "vip"));
}

}

void registerVipOrderActions(HandlerTable& table)
{
    table.add("user_vip_pay_order_v2", vipPayOrder);
}

bool VipOrderActions::knownPaytype(const std::string& paytype)
{
    for (const char* known : { "1", "2", "3", "4", "5", "6", "7", "8", "51" })
        if (paytype == known)
            return true;
    return false;
}

bool VipOrderActions::knownCurrency(const std::string& currency)
{
    // The comparison is exact, so "cny" or an empty code is refused.
    for (const char* known :
        { "CNY", "TWD", "USD", "MYR", "SGD", "THB", "HKD", "VND", "IDR", "PHP", "BUK", "LAK", "BRL", "金币" })
        if (currency == known)
            return true;
    return false;
}

std::string VipOrderActions::payData(Database& database, const std::string& order, const std::string& paytype,
    const std::string& total, const std::string& subject, const std::string& page)
{
    const std::string web = CatalogueJson::hostRoot(database, "web");
    // For channel 1 and order VIP00000042 this is "?paytype=1&out_trade_no=VIP00000042". Only the
    // cashier app's "wx_url" has the amount added after it.
    const std::string query = "?paytype=" + paytype + "&out_trade_no=" + order;
    Fnd::Json data = Fnd::Json::object();
    data.set("out_trade_no", order);
    if (paytype == "2") {
        // The order details are a JSON document of their own, embedded as text in "pay_str";
        // data.dump() then escapes their quotes.
        Fnd::Json content = Fnd::Json::object();
        content.set("out_trade_no", order);
        content.set("total_amount", total);
        content.set("subject", subject);
        data.set("pay_str", "app_id=2021000000000001&biz_content=" + content.dump() + "&sign=sandbox");
    } else if (paytype == "3") {
        data.set("package", "zenthocashier");
        data.set("wx_url", web + "/pay/" + page + ".html" + query + "&total_amount=" + total);
        data.set("wx_plug_url", "itms-services://?action=download-manifest&url=" + web + "/download/manifest.plist");
    } else {
        data.set("pay_url", web + "/pay/" + page + ".html" + query);
    }
    return data.dump();
}

std::optional<VipOrderActions::Order> VipOrderActions::lastOrder(Server& server, std::int64_t uid)
{
    std::optional<Order> found;
    // The lambda fills a local by reference, so this relies on withDatabase having run it before
    // returning. With no order, `found` stays empty.
    server.withDatabase([&](Database& database) {
        auto rows = database.query("SELECT * FROM vip_orders WHERE uid = ? ORDER BY id DESC LIMIT 1", { uid });
        if (rows.empty())
            return;
        const auto& row = rows.front();
        // The term is read as text and converted; std::atoi gives 0 for text that is not a number.
        found = Order { Database::text(row, "out_trade_no"), uid, std::atoi(Database::text(row, "term").c_str()),
            Database::text(row, "paytype"), Database::text(row, "currency_code"), Database::text(row, "paid") == "1" };
    });
    return found;
}

bool VipOrderActions::markPaid(Server& server, const std::string& outTradeNo)
{
    bool paid = false;
    const std::int64_t now = server.clock().now();
    server.withDatabase([&](Database& database) { paid = markPaid(database, now, outTradeNo); });
    return paid;
}

bool VipOrderActions::markPaid(Database& database, std::int64_t now, const std::string& outTradeNo)
{
    bool paid = false;
    database.inTransaction([&] {
        // The join fetches the user and the term's days together. An unknown number, an order
        // already paid or a term no longer on record gives no row, and nothing is changed.
        auto rows = database.query("SELECT o.uid, t.expiry_time FROM vip_orders o JOIN vip_terms t ON t.term = o.term "
                                   "WHERE o.out_trade_no = ? AND o.paid = 0",
            { outTradeNo });
        // Requiring paid = 0 and exactly one changed row lets a repeated notice for the same order
        // extend the membership only once.
        if (rows.empty() || database.run("UPDATE vip_orders SET paid = 1 WHERE out_trade_no = ? AND paid = 0", { outTradeNo }) != 1)
            return;
        const std::int64_t uid = std::atoll(Database::text(rows.front(), "uid").c_str());
        const std::string days = Database::text(rows.front(), "expiry_time");
        // expiry_time is a number of days: "30" becomes 30 * 86400 = 2592000 seconds.
        extendMembership(database, uid, now, std::atoll(days.c_str()) * vipOrderDay);
        database.run("INSERT INTO vip_records (uid, addtime, remarks, expiry_time) VALUES (?, ?, ?, ?)",
            { uid, now, "PLUS会员（" + days + "天）", days });
        paid = true;
    });
    return paid;
}

// Reads the dates and writes new ones computed from them, so a change between the two steps would
// be lost; the caller's transaction prevents that.
void VipOrderActions::extendMembership(Database& database, std::int64_t uid, std::int64_t now, std::int64_t seconds)
{
    std::int64_t end = now;
    std::int64_t endVip = now;
    auto members = database.query("SELECT endtime, endtime_vip FROM vip_members WHERE uid = ?", { uid });
    if (!members.empty()) {
        // Time still left is kept and a past date restarts from now. At now = 1000 with ends 1500
        // and 400, adding 100 gives 1600 and 1100. Empty text converts to 0 and so also counts as
        // past.
        end = std::max<std::int64_t>(now, std::atoll(Database::text(members.front(), "endtime").c_str()));
        endVip = std::max<std::int64_t>(now, std::atoll(Database::text(members.front(), "endtime_vip").c_str()));
    }
    // One statement covers new and existing members; `excluded` holds the values the insert tried
    // to write. It needs a unique key on uid.
    database.run("INSERT INTO vip_members (uid, endtime, endtime_vip) VALUES (?, ?, ?) "
                 "ON CONFLICT (uid) DO UPDATE SET endtime = excluded.endtime, endtime_vip = excluded.endtime_vip",
        { uid, end + seconds, endVip + seconds });
}

}
