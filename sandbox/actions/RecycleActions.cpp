/*
 * Lets a user turn game sub-accounts into wallet coins at 3 % of what was recharged on them, and
 * buy them back for the same amount within 72 hours. recyclableSelect decides what may be recycled
 * and recordSelect what may be bought back; the lists and the changing actions share them, so both
 * apply the same conditions. Recycling uses up a code requested beforehand, marks the sub-account,
 * writes a record and credits the coins. A buy-back debits first, then clears the mark and closes
 * the record. recycleForUser puts the session check in front of these handlers.
 */
#include "sandbox/actions/RecycleActions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/TradeGoods.h"
#include "sandbox/actions/VerificationCodes.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Only the text shown to the client. The amount is computed in recyclableSelect with its own 3 /
// 100.0, so the two must change together: a total of 250.00 fetches 7.50.
constexpr const char* recycleRatio = "3%";

// The user's sub-accounts that may be recycled: held (not recycled) and on no listing under review,
// on sale or reserved; with the recharged total and the 3 % it fetches, both with two decimals.
constexpr const char* recyclableSelect
    = "WITH held AS (SELECT s.xh_username, s.xh_showname, s.gameid, COALESCE((SELECT SUM(r.amount) FROM game_recharges r "
      "WHERE r.uid = s.uid AND r.xh_username = s.xh_username), 0) AS total FROM sub_accounts s WHERE s.uid = ? "
      "AND s.recycled = 0 AND NOT EXISTS (SELECT 1 FROM trade_goods t WHERE t.xh_username = s.xh_username "
      "AND t.status IN (1, 2, 3, 4))) "
      "SELECT h.xh_username, h.xh_showname, h.gameid, g.gamename, g.gameicon, g.game_type, "
      "printf('%.2f', h.total) AS rmb_total, printf('%.2f', h.total * 3 / 100.0) AS recycle_gold "
      "FROM held h JOIN games g ON g.gameid = h.gameid";

// A record's columns with whether it may still be bought back at the bound time: within 72
// hours and the sub-account still recycled.
constexpr const char* recordSelect
    = "SELECT r.*, COALESCE(g.gamename, '') AS gamename, COALESCE(g.gameicon, '') AS gameicon, "
      "CASE WHEN ? < r.add_time + 259200 AND EXISTS (SELECT 1 FROM sub_accounts s WHERE s.xh_username = r.xh_username "
      "AND s.uid = r.uid AND s.recycled != 0) THEN 1 ELSE 0 END AS can_ransom "
      "FROM recycle_records r LEFT JOIN games g ON g.gameid = r.gameid "
      "WHERE r.uid = ? AND r.ransomed = 0 AND r.deleted = 0";

// The SQL of recordSelect has to spell the window out as a literal, 72 * 3600 = 259200 seconds.
// This stops the build if the constant in the header moves away from it.
static_assert(RecycleActions::ransomSeconds == 259200);

// Reads an integer column; a null, text or real value gives 0 instead of the exception a bare
// std::get would throw.
std::int64_t recycleInteger(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    return std::holds_alternative<std::int64_t>(value) ? std::get<std::int64_t>(value) : 0;
}

// Serialises without indentation. Invalid UTF-8 in a stored name is replaced instead of making
// dump throw, and hosts are expanded on the finished text, so this is the last step before a
// reply.
std::string recycleDump(Database& database, const Json& json)
{
    return CatalogueJson::expandHosts(database, json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A whole number sent as decimal text; nullopt for anything else.
std::optional<std::int64_t> recycleNumber(const std::string& text)
{
    // Nine digits at most keeps std::stoll from ever overflowing, and the digit test also refuses
    // signs and spaces: "007" gives 7, while "-1" and "1234567890" give nullopt.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Builds two lists in one pass over rows sorted by game: game_list names every game with something
// to recycle, game_xh_list holds the sub-accounts, narrowed to the requested game if there is one.
// With sub-accounts in games 5 and 8 and gameid=8, the first list has both games and the second
// only game 8.
Reply recycleList(HandlerContext& context, std::int64_t uid)
{
    auto& database = context.database;
    // Comes before the select because recyclableSelect judges a sub-account by the current status
    // of its listings.
    TradeGoods::releaseExpired(database, context.clock.now());
    const std::string gameid = context.request.value("gameid");
    std::optional<std::int64_t> chosen;
    // An absent gameid means no filter and leaves chosen empty; one that is present but not a
    // number is refused.
    if (!gameid.empty() && !(chosen = recycleNumber(gameid)))
        return Reply::error("参数错误");
    auto rows = database.query(std::string(recyclableSelect) + " ORDER BY h.gameid, h.xh_username", { uid });

    Json games = Json::array();
    Json groups = Json::array();
    // Matches no real game, so the first row opens a group. Grouping by comparing with the
    // previous row relies on the ORDER BY starting with gameid.
    std::int64_t lastGame = -1;
    for (const auto& row : rows) {
        const std::int64_t game = recycleInteger(row, "gameid");
        if (game != lastGame) {
            games.push_back({ { "gameid", std::to_string(game) }, { "gamename", Database::text(row, "gamename") },
                { "gameicon", Database::text(row, "gameicon") }, { "game_type", recycleInteger(row, "game_type") } });
            if (!chosen || *chosen == game) {
                groups.push_back({ { "gameid", std::to_string(game) }, { "gamename", Database::text(row, "gamename") },
                    { "gameicon", Database::text(row, "gameicon") }, { "recycle_ratio", recycleRatio },
                    { "xh_list", Json::array() } });
            }
            lastGame = game;
        }
        // Has to precede groups.back(): for a game that was filtered out no group was opened, so
        // the last one would belong to another game or not exist at all.
        if (chosen && *chosen != game)
            continue;
        groups.back()["xh_list"].push_back({ { "xh_username", Database::text(row, "xh_username") },
            { "xh_showname", Database::text(row, "xh_showname") }, { "rmb_total", Database::text(row, "rmb_total") },
            { "recycle_gold", Database::text(row, "recycle_gold") }, { "recycle_ratio", recycleRatio },
            { "gameid", std::to_string(game) } });
    }
    Json data;
    data["game_list"] = games;
    // Nothing to recycle: no list, which the page shows as its empty state.
    data["game_xh_list"] = groups.empty() ? Json("") : groups;
    return Reply::ok(recycleDump(database, data));
}

// Sends a code to the user's bound mobile and stores it with its issue time, which recycleTakeCode
// later measures the age from. A missing user row is treated like an unbound mobile.
Reply recycleCode(HandlerContext& context, std::int64_t uid)
{
    auto& database = context.database;
    auto users = database.query("SELECT mobile FROM users WHERE uid = ?", { uid });
    const std::string mobile = users.empty() ? std::string() : Database::text(users.front(), "mobile");
    if (mobile.empty())
        return Reply::error("请先绑定手机号");
    const std::string code = VerificationCodes::send(mobile);
    database.run("INSERT INTO recycle_codes (uid, code, issued) VALUES (?, ?, ?)", { uid, code, context.clock.now() });
    return Reply::ok({}, "发送成功");
}

// The newest unused code of the user matches and is fresh; it is then used up. A wrong code
// counts a try against it.
std::optional<std::string> recycleTakeCode(HandlerContext& context, std::int64_t uid, const std::string& given)
{
    // The result is inverted from what one may expect: nullopt means the code was accepted, a text
    // is the refusal to show.
    auto& database = context.database;
    auto newest = database.query("SELECT id, code, issued FROM recycle_codes WHERE uid = ? AND used = 0 ORDER BY id DESC LIMIT 1", { uid });
    if (newest.empty())
        return "请先获取验证码";
    const auto id = recycleInteger(newest.front(), "id");
    if (!VerificationCodes::check(database, "recycle_codes", "id", id, Database::text(newest.front(), "code"), given))
        return "验证码错误";
    // Checked after the match, so a wrong code is reported as wrong even when the stored one is
    // too old. An age of exactly codeLifetime still passes.
    if (context.clock.now() - recycleInteger(newest.front(), "issued") > RecycleActions::codeLifetime)
        return "验证码已过期，请重新获取";
    // Reached only when both checks pass; the used = 0 filter above then keeps this code from
    // serving a second recycling.
    database.run("UPDATE recycle_codes SET used = 1 WHERE id = ?", { id });
    return std::nullopt;
}

// Runs the list's own select again for the one name, so a sub-account that was listed or recycled
// since the page was loaded is refused. The insert and the credit both take their values from that
// row, not from the request.
Reply recycleAdd(HandlerContext& context, std::int64_t uid)
{
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    TradeGoods::releaseExpired(database, now);
    const std::string username = context.request.value("xh_username");
    auto rows = database.query(std::string(recyclableSelect) + " WHERE h.xh_username = ?", { uid, username });
    if (username.empty() || rows.empty())
        return Reply::error("该小号不可回收");
    // Comes after the eligibility check, so asking for a sub-account that cannot be recycled does
    // not use up the code.
    if (auto refused = recycleTakeCode(context, uid, context.request.value("code")))
        return Reply::error(*refused);
    const auto& row = rows.front();
    // The two-decimal text from SQL goes unchanged into both the record and the ledger, so a later
    // buy-back debits exactly what was credited here.
    const std::string gold = Database::text(row, "recycle_gold");
    // The column holds the time of recycling, and any non-zero value means recycled:
    // recyclableSelect wants 0, recordSelect wants non-zero.
    database.run("UPDATE sub_accounts SET recycled = ? WHERE xh_username = ? AND uid = ?", { now, username, uid });
    database.run("INSERT INTO recycle_records (uid, xh_username, xh_showname, gameid, rmb_total, hs_gold_total, add_time) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
        { uid, username, Database::text(row, "xh_showname"), recycleInteger(row, "gameid"), Database::text(row, "rmb_total"),
            gold, now });
    LedgerActions::CoinRow credit;
    credit.uid = uid;
    credit.logtime = now;
    credit.remark = "小号回收";
    credit.content = Database::text(row, "gamename") + " " + Database::text(row, "xh_showname");
    LedgerActions::moveCoins(database, credit, gold);
    return Reply::ok({}, "回收成功");
}

Reply recycleRecords(HandlerContext& context, std::int64_t uid)
{
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    const Paging paging = Paging::of(context.request, 12);
    // The bound values follow the order of the question marks: now belongs to the CASE at the head
    // of recordSelect, uid to its WHERE, and the paging comes last.
    auto rows = database.query(std::string(recordSelect) + " ORDER BY r.add_time DESC, r.rid DESC LIMIT ? OFFSET ?",
        { now, uid, paging.size, paging.offset });
    // The totals count what the user recycled and still has not bought back.
    auto totals = database.query("SELECT COUNT(*) AS n, printf('%.2f', COALESCE(SUM(CAST(hs_gold_total AS REAL)), 0)) AS gold "
                                 "FROM recycle_records WHERE uid = ? AND ransomed = 0",
        { uid });
    Json list = Json::array();
    for (const auto& row : rows) {
        list.push_back({ { "rid", recycleInteger(row, "rid") }, { "xh_username", Database::text(row, "xh_username") },
            { "xh_showname", Database::text(row, "xh_showname") }, { "gameid", std::to_string(recycleInteger(row, "gameid")) },
            { "gamename", Database::text(row, "gamename") }, { "gameicon", Database::text(row, "gameicon") },
            { "rmb_total", Database::text(row, "rmb_total") }, { "hs_gold_total", Database::text(row, "hs_gold_total") },
            { "recycle_ratio", recycleRatio }, { "add_time", recycleInteger(row, "add_time") },
            { "can_ransom", recycleInteger(row, "can_ransom") } });
    }
    Json data;
    // An aggregate without GROUP BY returns one row even for a user with no records, so front()
    // exists and gives 0 and 0.00. Deleted records are counted too, so the total can exceed the
    // number listed.
    data["xh_total"] = recycleInteger(totals.front(), "n");
    data["gold_total"] = Database::text(totals.front(), "gold");
    // A page without records has no list.
    data["xh_list"] = list.empty() ? Json("") : list;
    return Reply::ok(recycleDump(database, data));
}

// Buys back through the newest open record of the sub-account. An unknown name, a closed record
// and a passed window share one refusal. The window's end is exclusive: recycled at 1000, it can
// be bought back up to 260199 but not at 260200.
Reply recycleRansom(HandlerContext& context, std::int64_t uid)
{
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    const std::string username = context.request.value("xh_username");
    auto rows = database.query(std::string(recordSelect) + " AND r.xh_username = ? ORDER BY r.rid DESC LIMIT 1", { now, uid, username });
    if (username.empty() || rows.empty() || recycleInteger(rows.front(), "can_ransom") != 1)
        return Reply::error("该小号已超过赎回期限");
    const auto& row = rows.front();
    LedgerActions::CoinRow debit;
    debit.uid = uid;
    debit.income = false;
    debit.logtime = now;
    debit.remark = "小号赎回";
    debit.content = Database::text(row, "gamename") + " " + Database::text(row, "xh_showname");
    // The debit goes first because it can fail: on a short balance the sub-account stays recycled
    // and the record stays open for another attempt.
    if (!LedgerActions::moveCoins(database, debit, Database::text(row, "hs_gold_total")))
        return Reply::error("钱包余额不足");
    // Back to 0 makes the sub-account eligible for recyclableSelect again, as long as no open
    // listing holds it.
    database.run("UPDATE sub_accounts SET recycled = 0 WHERE xh_username = ? AND uid = ?", { username, uid });
    // A non-zero time takes the record out of recordSelect and out of the totals, so the same
    // record cannot be bought back twice.
    database.run("UPDATE recycle_records SET ransomed = ? WHERE rid = ?", { now, recycleInteger(row, "rid") });
    return Reply::ok({}, "赎回成功");
}

// Hides a record from the list by setting a flag; the row itself stays.
Reply recycleDelete(HandlerContext& context, std::int64_t uid)
{
    auto& database = context.database;
    auto rid = recycleNumber(context.request.value("rid"));
    if (!rid)
        return Reply::error("参数错误");
    // recordSelect binds the uid, so another user's record, or one already deleted or bought back,
    // is answered as not found.
    auto rows = database.query(std::string(recordSelect) + " AND r.rid = ?", { context.clock.now(), uid, *rid });
    if (rows.empty())
        return Reply::error("记录不存在");
    // Deleting would remove the record from recordSelect, which recycleRansom depends on, and so
    // end the user's chance to buy back early.
    if (recycleInteger(rows.front(), "can_ransom") == 1)
        return Reply::error("可赎回的记录不能删除");
    database.run("UPDATE recycle_records SET deleted = 1 WHERE rid = ?", { *rid });
    return Reply::ok({}, "删除成功");
}

// Every recycling action is the live session's user's; without one it answers "no_login".
Handler recycleForUser(Reply (*action)(HandlerContext&, std::int64_t uid))
{
    // The function pointer is captured by value, since the returned handler outlives this call. A
    // uid of 0 means no live session, and the action is then not run.
    return [action](HandlerContext& context) {
        const std::int64_t uid = Sessions::liveUid(context);
        return uid == 0 ? Sessions::noLogin() : action(context, uid);
    };
}

}

// Each action goes in through recycleForUser; one added without it would lack the uid parameter
// and the session check.
void registerRecycleActions(HandlerTable& table)
{
    table.add("recycle_xh_list", recycleForUser(recycleList));
    table.add("recycle_get_code", recycleForUser(recycleCode));
    table.add("recycle_record_add", recycleForUser(recycleAdd));
    table.add("recycle_record_list", recycleForUser(recycleRecords));
    table.add("recycle_record_ransom", recycleForUser(recycleRansom));
    table.add("recycle_record_del", recycleForUser(recycleDelete));
}

// Gives the code most recently issued to the user, whether used or not, and nullopt when none was
// ever requested. The text is copied into the outer variable because the database is only at hand
// inside the callback.
std::optional<std::string> RecycleActions::lastCode(Server& server, std::int64_t uid)
{
    std::optional<std::string> code;
    server.withDatabase([&](Database& database) {
        auto rows = database.query("SELECT code FROM recycle_codes WHERE uid = ? ORDER BY id DESC LIMIT 1", { uid });
        if (!rows.empty())
            code = Database::text(rows.front(), "code");
    });
    return code;
}

}
