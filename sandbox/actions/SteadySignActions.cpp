/*
 * Sells one edition and tells the client whether the user holds it. The offer page reads a single
 * offer row; a purchase checks the user, the payment channel and the currency, stores an order and
 * answers with what the client needs to pay through that channel. None of the handlers marks an
 * order as paid: markPaid does that from outside the request path, and from then on the pop-up
 * handler reports the edition as held. The handlers and the two helpers share state only through
 * the database tables.
 */
#include "sandbox/actions/SteadySignActions.h"

#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Invalid UTF-8 in a stored text is replaced rather than making dump throw, and other non-ASCII
// characters go out unescaped.
std::string steadyDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The uid test comes first, so a caller without a session costs no query. One paid order is
// enough, whatever unpaid orders were added later.
bool holdsEdition(Database& database, std::int64_t uid)
{
    return uid > 0 && !database.query("SELECT 1 FROM steadysign_orders WHERE uid = ? AND paid = 1", { uid }).empty();
}

Reply purchasePage(HandlerContext& context)
{
    auto rows = context.database.query("SELECT * FROM steadysign_offer WHERE id = 1");
    if (rows.empty())
        return Reply::error("至尊版暂未开放购买");
    const auto& offer = rows.front();
    Json data;
    data["amount"] = Database::text(offer, "amount");
    data["pay_sort"] = Json::parse(Database::text(offer, "pay_sort"), nullptr, false);
    data["tips"] = Json::parse(Database::text(offer, "tips"), nullptr, false);
    data["rate_arr"] = Json::parse(Database::text(offer, "rate_arr"), nullptr, false);
    return Reply::ok(steadyDump(data));
}

Reply purchase(HandlerContext& context)
{
    auto& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    // A missing user row and an empty real name get the same answer, under a state of its own
    // instead of the plain error used by the later checks.
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty() || Database::text(users.front(), "real_name").empty())
        return Reply::envelope("empty_idcard", "请先完成实名认证");
    const std::string paytype = context.request.value("paytype");
    const std::string currency = context.request.value("currency_code");
    auto channels = database.query("SELECT * FROM steadysign_channels WHERE paytype = ?", { paytype });
    if (channels.empty())
        return Reply::error("不支持的支付方式");
    if (currency.empty())
        return Reply::error("请选择货币类型");
    // The currency code is stored as sent, so its length is checked before anything is written.
    if (auto refused = UserText::refuseLong(context.request, { "currency_code" }))
        return *refused;
    auto offers = database.query("SELECT amount FROM steadysign_offer WHERE id = 1");
    if (offers.empty())
        return Reply::error("至尊版暂未开放购买");
    // The price comes from the offer and not from the request. The order keeps its own copy, so
    // changing the offer later leaves existing orders as they were.
    const std::string amount = Database::text(offers.front(), "amount");

    // The order number contains the row's id, which exists only after the insert, so the row
    // starts with an empty number and is updated below. User 7 with row 12 gets "SS7-12".
    database.run("INSERT INTO steadysign_orders (out_trade_no, uid, paytype, currency_code, amount) VALUES ('', ?, ?, ?, ?)",
        { uid, paytype, currency, amount });
    const std::int64_t id = database.lastInsertId();
    const std::string order = "SS" + std::to_string(uid) + "-" + std::to_string(id);
    database.run("UPDATE steadysign_orders SET out_trade_no = ? WHERE id = ?", { order, id });

    const auto& channel = channels.front();
    auto field = [&](const char* column) { return CatalogueJson::expandHosts(database, Database::text(channel, column)); };
    const std::string orderQuery = "?paytype=" + paytype + "&out_trade_no=" + order;
    const std::string kind = Database::text(channel, "kind");
    Json data;
    data["out_trade_no"] = order;
    // The channel's kind decides which fields the answer has: a ready pay string, a package with
    // two addresses, or, for every other kind, a single payment address.
    if (kind == "alipay") {
        data["pay_str"] = "app_id=2021000000000001&biz_content={\"out_trade_no\":\"" + order + "\",\"total_amount\":\"" + amount
            + "\",\"subject\":\"Zentho至尊版\"}&sign=sandbox";
    } else if (kind == "cashier") {
        data["package"] = field("package");
        data["wx_url"] = field("wx_url") + orderQuery;
        data["wx_plug_url"] = field("wx_plug_url");
    } else {
        data["pay_url"] = field("pay_url") + orderQuery;
    }
    return Reply::ok(steadyDump(data));
}

// Whether the stable edition applies to the user: "status" 1 and "personal_show" 1 once one of
// the user's orders is paid; "0" and "0" otherwise and for nobody logged in.
Reply personalPop(HandlerContext& context)
{
    const bool holds = holdsEdition(context.database, Sessions::liveUid(context));
    Json data;
    data["personal_show"] = holds ? "1" : "0";
    data["status"] = holds ? "1" : "0";
    return Reply::ok(steadyDump(data));
}

}

void registerSteadySignActions(HandlerTable& table)
{
    table.add("ios_purchase_page", purchasePage);
    table.add("ios_purchase", purchase);
    table.add("ios_personal_pop", personalPop);
}

std::optional<SteadySignActions::Order> SteadySignActions::lastOrder(Server& server, int uid)
{
    // Filled inside the callback and read after it, so the callback must have finished when
    // withDatabase returns. Stays empty when the user has no order.
    std::optional<Order> found;
    server.withDatabase([&](Database& database) {
        auto rows = database.query("SELECT * FROM steadysign_orders WHERE uid = ? ORDER BY id DESC LIMIT 1", { std::int64_t(uid) });
        if (rows.empty())
            return;
        const auto& row = rows.front();
        found = Order { Database::text(row, "out_trade_no"), uid, Database::text(row, "paytype"),
            Database::text(row, "currency_code"), Database::text(row, "amount"), Database::text(row, "paid") == "1" };
    });
    return found;
}

bool SteadySignActions::markPaid(Server& server, const std::string& outTradeNo)
{
    int changed = 0;
    server.withDatabase([&](Database& database) {
        // There is no test for paid = 0, so marking a paid order again still matches its row and
        // returns true.
        changed = database.run("UPDATE steadysign_orders SET paid = 1 WHERE out_trade_no = ?", { outTradeNo });
    });
    return changed > 0;
}

}
