/*
 * Serves the points mall: its listing, the user's points balance and the exchange of points for a
 * membership. The listing builds JSON from the voucher and membership tables, then expands hosts
 * over the finished text. An exchange validates the good first, then checks stock, the user's
 * limit and the balance inside one transaction before it writes stock, exchange record and
 * membership. A refusal travels out of that transaction as text, and empty text means success. For
 * memberships, a stock or user limit of 0 means no limit.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/CentreVouchers.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/VipOrderActions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The replace handler turns invalid UTF-8 from the database into a replacement character; the
// default handler would throw and lose the whole reply. Other non-ASCII text stays unescaped.
std::string mallDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The vouchers of zone 'mall' as the shop's voucher goods, "get_count" what is gone of them.
Json mallVouchers(Database& database)
{
    // Starting from an explicit array makes an empty mall serialise as [] and not as null.
    Json list = Json::array();
    for (const auto& row :
        database.query(std::string("SELECT ") + CentreVouchers::columns + " FROM vouchers WHERE zone = 'mall' ORDER BY coupon_id")) {
        // The amount is kept as text for the label and converted apart for the number: amount "5"
        // with use_amount "30" reads "5元（满30元可用）" next to the number 5.
        const std::string amount = Database::text(row, "amount");
        list.push_back({ { "coupon_id", Database::integer(row, "coupon_id") }, { "goods_pic", Database::text(row, "goods_pic") },
            { "coupon_name", Database::text(row, "title") }, { "goods_name", Database::text(row, "title") },
            { "integral", Database::integer(row, "integral") }, { "amount", std::atoll(amount.c_str()) },
            { "use_cdt", amount + "元（满" + Database::text(row, "use_amount") + "元可用）" },
            { "expiry", "兑换后" + std::to_string(Database::integer(row, "valid_days")) + "天内有效" },
            { "user_limit_count", Database::integer(row, "user_limit_count") },
            { "goods_type", Database::integer(row, "goods_type") }, { "game_type", Database::integer(row, "game_type") },
            { "range", Database::text(row, "range") }, { "total_count", Database::integer(row, "total") },
            { "get_count", CentreVouchers::claimedByAll(database, row) }, { "status_v", CentreVouchers::soldOut(row) ? 0 : 1 } });
    }
    return list;
}

// The membership goods of mall_vip_goods.
Json mallMemberships(Database& database)
{
    Json list = Json::array();
    for (const auto& row : database.query("SELECT * FROM mall_vip_goods ORDER BY g_id")) {
        // A total of 0 never sells out: total 10 with 10 taken gives status_v 0, total 0 with 10
        // taken gives 1. exchangePoints applies the same rule to the stock.
        const std::int64_t total = Database::integer(row, "total");
        const std::int64_t taken = Database::integer(row, "exchanged");
        list.push_back({ { "g_id", Database::integer(row, "g_id") }, { "days", Database::integer(row, "days") },
            { "integral", Database::integer(row, "integral") }, { "goods_pic", Database::text(row, "goods_pic") },
            { "goods_name", std::to_string(Database::integer(row, "days")) + "天PLUS会员" },
            { "user_limit_count", Database::integer(row, "user_limit_count") }, { "total_count", total }, { "get_count", taken },
            { "status_v", total == 0 || taken < total ? 1 : 0 } });
    }
    return list;
}

// "community_integral_mall": the goods for everyone, the points of the session's user (0 for a
// guest).
Reply pointsMall(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    Json data;
    data["coupon_list"] = mallVouchers(database);
    data["vip_list"] = mallMemberships(database);
    data["integral"] = uid > 0 ? LedgerActions::points(database, uid) : 0;
    // Hosts are expanded once over the serialised text, which covers the picture fields of both
    // lists.
    return Reply::ok(CatalogueJson::expandHosts(database, mallDump(data)));
}

// "get_user_integral": the session user's points.
Reply userIntegral(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    return Reply::ok(mallDump(Json { { "integral", LedgerActions::points(context.database, uid) } }));
}

std::optional<std::int64_t> goodId(const std::string& text)
{
    // Nine digits at most keep stoll from throwing; signs, spaces and empty text are refused
    // before it runs.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// "community_integral_exchange" {good_type "vip", good_id}: a membership good for its points,
// within its stock and the user's limit; the points leave with a ledger row and the membership
// moves on by the good's days, all in one transaction.
Reply exchangePoints(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    // The vouchers listed by pointsMall are not exchanged here: any type but "vip" gets the same
    // answer as an unknown good.
    if (context.request.value("good_type") != "vip")
        return Reply::error("商品不存在");
    const auto id = goodId(context.request.value("good_id"));
    Database& database = context.database;
    // A malformed id skips the query and yields no rows, so it shares the reply for a missing
    // good. Past the check below, id is known to hold a value.
    auto goods = id ? database.query("SELECT * FROM mall_vip_goods WHERE g_id = ?", { *id }) : std::vector<Database::Row> {};
    if (goods.empty())
        return Reply::error("商品不存在");
    const auto& good = goods.front();
    const std::int64_t days = Database::integer(good, "days");
    const std::int64_t price = Database::integer(good, "integral");
    const std::int64_t total = Database::integer(good, "total");
    const std::int64_t limit = Database::integer(good, "user_limit_count");
    const std::int64_t now = context.clock.now();
    std::string refusal;
    // The refusals for stock and limit return before anything is written. Price, days, total and
    // limit come from the row read above, but the exchanged count is read again here because it
    // changes with each exchange.
    database.inTransaction([&] {
        if (total > 0 && Database::integer(database.query("SELECT exchanged FROM mall_vip_goods WHERE g_id = ?", { *id }).front(), "exchanged") >= total) {
            refusal = "库存不足";
            return;
        }
        auto mine = database.query("SELECT COUNT(*) AS n FROM mall_vip_exchanges WHERE uid = ? AND g_id = ?", { uid, *id });
        // The count covers all earlier exchanges of this good by the user, with no time window.
        // With a limit of 2, two recorded exchanges refuse the third.
        if (limit > 0 && Database::integer(mine.front(), "n") >= limit) {
            refusal = "已达兑换次数上限";
            return;
        }
        const std::string title = std::to_string(days) + "天PLUS会员";
        // The points must move first: a false result leaves before the stock, the exchange row and
        // the membership are touched, so nobody gets days without paying. The price is negated
        // because this is a withdrawal.
        if (!LedgerActions::movePoints(database, uid, -price, now, "积分兑换", "兑换" + title)) {
            refusal = "您的积分不足";
            return;
        }
        // This counter feeds both the stock check above and get_count in the listing, while the
        // row inserted next feeds the per-user limit. An exchange has to write both.
        database.run("UPDATE mall_vip_goods SET exchanged = exchanged + 1 WHERE g_id = ?", { *id });
        database.run("INSERT INTO mall_vip_exchanges (uid, g_id, exchanged) VALUES (?, ?, ?)", { uid, *id, now });
        VipOrderActions::extendMembership(database, uid, now, days * Clock::daySeconds);
    });
    // The lambda can only leave its result in refusal, so the reply is chosen after the
    // transaction has ended.
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok({}, "兑换成功");
}

}

// The names are the action names that requests carry; a handler not added here cannot be reached
// through the table.
void registerPointsMallActions(HandlerTable& table)
{
    table.add("community_integral_mall", pointsMall);
    table.add("get_user_integral", userIntegral);
    table.add("community_integral_exchange", exchangePoints);
}

}
