/*
 * Lists a user's vouchers by tab, turns a voucher code into a claim and lists past gift-code
 * exchanges. All three work for the live session user and stop with the no-login reply without
 * one. A tab name is mapped to a fixed SQL condition, which the count and the page query share, so
 * both see the same claims. Activating a code marks it used and adds the claim in one transaction;
 * that claim then shows up in the list through voucher_claims. The exchange records are only read
 * here.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/VoucherRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Longer codes are no codes of ours.
constexpr std::size_t voucherCodeBytes = 64;

// Compact JSON with non-ASCII text kept; invalid UTF-8 is replaced instead of throwing.
std::string myVoucherDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The column must be among those the query selects, because it is looked up with at(). Null or a
// value of another type gives 0, which covers vouchers without a game and codes without a user.
std::int64_t myVoucherNumber(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    return std::holds_alternative<std::int64_t>(value) ? std::get<std::int64_t>(value) : 0;
}

// The claims of one tab: "unused" neither used nor past its expiry on the sandbox clock (the
// `?`), "used" used, "expired" past its expiry unused.
struct TabClaims {
    // A piece of SQL pasted into the query, so it must stay a literal from claimsOfTab and never
    // hold request text.
    const char* condition;
    // True when the condition holds a `?`; the caller then has to bind the current time right
    // after the uid.
    bool onClock;
};

// The request's text only picks one of the literals; an unknown tab gives nothing, which the
// caller answers as a parameter error. The comparisons >= and < split the unused claims without
// overlap: one expiring exactly now is still "unused".
std::optional<TabClaims> claimsOfTab(const std::string& tab)
{
    if (tab == "unused")
        return TabClaims { "c.used = 0 AND c.expires >= ?", true };
    if (tab == "used")
        return TabClaims { "c.used <> 0", false };
    if (tab == "expired")
        return TabClaims { "c.used = 0 AND c.expires < ?", true };
    return std::nullopt;
}

// One voucher record as the lists send it: every field a text but the ids and types.
Json voucherRecord(const Database::Row& row)
{
    const std::int64_t gameid = myVoucherNumber(row, "gameid");
    const std::string title = Database::text(row, "title");
    std::string range = Database::text(row, "range");
    // A voucher without a range text of its own is described by its game, or as valid for all
    // games when gameid is 0.
    if (range.empty())
        range = gameid == 0 ? "全部游戏" : Database::text(row, "gamename");
    // The game type comes from the voucher itself when it belongs to no game, and otherwise from
    // the joined game, being 0 if that game has no row.
    return Json {
        { "gameid", std::to_string(gameid) },
        { "gamename", Database::text(row, "gamename") },
        { "gameicon", Database::text(row, "gameicon") },
        { "amount", Database::text(row, "amount") },
        { "use_cdt", VoucherRecords::useCondition(Database::text(row, "use_amount")) },
        { "range", range },
        { "expiry", Clock::format(myVoucherNumber(row, "expires"), "%Y-%m-%d %H:%M") },
        { "coupon_name", title },
        { "coupon_id", myVoucherNumber(row, "coupon_id") },
        { "game_type", gameid == 0 ? myVoucherNumber(row, "voucher_game_type") : myVoucherNumber(row, "game_type") },
    };
}

// "coupon_record": the session user's vouchers of one tab ("list_type"), newest claim first, a
// page of "pagecount" rows; "data" "" past the last one. With need_count "1", their number.
Reply couponRecord(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const auto tab = claimsOfTab(context.request.value("list_type"));
    if (!tab)
        return Reply::error("参数错误");
    const Paging paging = Paging::of(context.request, 12);
    // The values are bound by position, so they must be added in the order of the `?` marks: uid,
    // the time if the tab needs it, then size and offset.
    std::vector<Database::Value> parameters { uid };
    if (tab->onClock)
        parameters.push_back(context.clock.now());
    // need_count "1" asks only for the number of the tab's vouchers ("count_v").
    if (context.request.value("need_count") == "1") {
        // Runs before the page values are added, since this query has no LIMIT and would have two
        // parameters too many.
        auto counted = context.database.query(
            std::string("SELECT COUNT(*) AS n FROM voucher_claims c JOIN vouchers v USING (coupon_id) WHERE c.uid = ? AND ") + tab->condition,
            parameters);
        return Reply::ok(myVoucherDump(Json { { "count_v", std::to_string(counted.empty() ? 0 : myVoucherNumber(counted[0], "n")) } }));
    }
    // For page 2 of 12 rows this adds 12 and 12.
    parameters.insert(parameters.end(), { paging.size, paging.offset });
    // The inner join drops claims whose voucher is gone, as the count does too; the left join
    // keeps vouchers that have no game. claim_id orders claims made in the same second.
    auto rows = context.database.query(
        std::string("SELECT c.coupon_id, c.expires, v.gameid, v.title, v.amount, v.use_amount, v.range, "
                    "v.game_type AS voucher_game_type, g.game_type, g.gamename, g.gameicon "
                    "FROM voucher_claims c JOIN vouchers v USING (coupon_id) LEFT JOIN games g ON g.gameid = v.gameid "
                    "WHERE c.uid = ? AND ")
            + tab->condition + " ORDER BY c.claimed DESC, c.claim_id DESC LIMIT ? OFFSET ?",
        parameters);
    // An empty page is sent as the JSON text "" and not as an empty array.
    if (rows.empty())
        return Reply::ok("\"\"");
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back(voucherRecord(row));
    return Reply::ok(myVoucherDump(data));
}

// "coupon_code_activate": a stored code, as typed, gives the session user its voucher once.
Reply activateVoucherCode(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string code = context.request.value("code");
    if (code.empty())
        return Reply::error("请输入兑换码");
    // Counted in bytes; an overlong code gets the same answer as an unknown one.
    if (code.size() > voucherCodeBytes)
        return Reply::error("兑换码不存在");
    const std::int64_t now = context.clock.now();
    // Carries the reason out of the lambda, whose returns only end the transaction's work; empty
    // means success.
    std::string refusal;
    // Reading used_by and setting it in one transaction, together with the claim, keeps the code
    // and its voucher in step.
    database.inTransaction([&] {
        auto codes = database.query("SELECT coupon_id, used_by FROM voucher_codes WHERE code = ?", { code });
        if (codes.empty()) {
            refusal = "兑换码不存在";
            return;
        }
        // Null and 0 both count as unused; any user in the column, even the same one, refuses the
        // code.
        if (myVoucherNumber(codes[0], "used_by") != 0) {
            refusal = "兑换码已被使用";
            return;
        }
        database.run("UPDATE voucher_codes SET used_by = ?, used_at = ? WHERE code = ?", { uid, now, code });
        // Selecting from vouchers takes the valid days from the voucher's row: with 30 days the
        // claim expires 2592000 seconds after now.
        database.run("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires, source) "
                     "SELECT ?, coupon_id, ?, ? + valid_days * 86400, 'code' FROM vouchers WHERE coupon_id = ?",
            { uid, now, now, myVoucherNumber(codes[0], "coupon_id") });
    });
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok({}, "兑换成功");
}

// "user_gift_code_record": the session user's gift-code exchanges, newest first.
Reply giftCodeRecord(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Json data = Json::array();
    // Not paged: the newest 100 exchanges are sent and older ones are left out. The id orders
    // those of the same second.
    for (const auto& row : context.database.query(
             "SELECT code, remarks, addtime FROM gift_code_exchanges WHERE uid = ? ORDER BY addtime DESC, id DESC LIMIT 100", { uid }))
        data.push_back({ { "code", Database::text(row, "code") }, { "remarks", Database::text(row, "remarks") },
            { "addtime", std::to_string(myVoucherNumber(row, "addtime")) } });
    return Reply::ok(myVoucherDump(data));
}

}

// Makes the handlers, which are local to this file, reachable by their action names.
void registerMyVoucherActions(HandlerTable& table)
{
    table.add("coupon_record", couponRecord);
    table.add("coupon_code_activate", activateVoucherCode);
    table.add("user_gift_code_record", giftCodeRecord);
}

}
