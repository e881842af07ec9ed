/*
 * Lists the recharge days a user can still claim a rebate for and takes the applications for them.
 * A day is claimable while no application other than a withdrawn one holds it; one shared query
 * states that rule for both lists and for a new application. The lists send a recharge's ID as
 * "sid", and the apply handler expects it back under that name. Applying runs its checks and its
 * single write in one transaction, and either inserts a row or reuses the user's withdrawn or
 * refused one.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The longest server, role and note texts an application takes (UserText lengths).
constexpr std::size_t rebateNameLimit = 50;
// Applies to the two notes, while the server name, role name and role ID share the shorter limit
// above.
constexpr std::size_t rebateNoteLimit = 200;

// Replaces invalid UTF-8 instead of throwing, so one bad text typed by a user cannot break a whole
// list.
std::string rebateListDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Reads integers as they are and cuts the fraction off floating-point values.
std::int64_t rebateListNumber(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    if (std::holds_alternative<std::int64_t>(value))
        return std::get<std::int64_t>(value);
    if (std::holds_alternative<double>(value))
        return static_cast<std::int64_t>(std::get<double>(value));
    // Null and text both end up as 0. A claimable day whose game has no rebate_games row therefore
    // shows a "max_rate" of "0".
    return 0;
}

// A yuan amount as the lists show it: whole amounts without decimals, others with two.
std::string rebateYuan(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    // An amount that is neither floating-point nor integer counts as 0 and shows as "0".
    const double amount = std::holds_alternative<double>(value) ? std::get<double>(value)
        : std::holds_alternative<std::int64_t>(value)           ? static_cast<double>(std::get<std::int64_t>(value))
                                                                : 0.0;
    char text[48];
    // A value equal to its own floor has no fraction: 200.0 gives "200", while 12.5 gives "12.50"
    // with its trailing zero kept.
    if (std::floor(amount) == amount)
        std::snprintf(text, sizeof text, "%.0f", amount);
    else
        std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// An amount applied for as typed: digits with at most two decimals, above 0; nothing for any
// other text (signs, exponents, "inf", "nan").
std::optional<double> rebateAmount(const std::string& text)
{
    const auto point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text, so "200" has 200 as its
    // whole part and no decimals.
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    // "12.5" splits into "12" and "5" and passes. ".5" fails for its empty whole part, "12." for a
    // point with nothing after it, "12.345" for three decimals, and "1.2." because its decimals
    // "2." contain a second point.
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos || decimals.size() > 2
        || decimals.find_first_not_of("0123456789") != std::string::npos || (point != std::string::npos && decimals.empty()))
        return std::nullopt;
    // Only digits and at most one point reach strtod, so its hexadecimal, exponent and "inf" forms
    // cannot occur. A digit string too long for a double becomes infinity, which the recharge
    // ceiling in rebateApply then refuses.
    const double amount = std::strtod(text.c_str(), nullptr);
    // Turns away "0" and "0.00", which are well formed but claim nothing.
    if (!(amount > 0))
        return std::nullopt;
    return amount;
}

double rebateReal(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    if (std::holds_alternative<double>(value))
        return std::get<double>(value);
    return static_cast<double>(rebateListNumber(row, column));
}

// Another application that holds a user's game and day: not withdrawn.
const char* const liveOfDay = "SELECT 1 FROM rebate_applications a WHERE a.uid = ? AND a.gameid = ? AND a.day_time = ? "
                              "AND a.status <> -1 AND a.apply_id <> ?";

// The recharge days of a user that can still be claimed: no application but withdrawn ones.
const char* const eligibleDays = "SELECT r.recharge_id, r.gameid, r.sid, r.xh_username, r.xh_showname, r.day_time, r.amount, "
                                 "g.gamename, g.gameicon, g.game_type, rg.max_rate, rg.role_id_title, rg.role_id_tip "
                                 "FROM game_recharges r JOIN games g ON g.gameid = r.gameid "
                                 "LEFT JOIN rebate_games rg ON rg.gameid = r.gameid "
                                 "WHERE r.uid = ? AND NOT EXISTS (SELECT 1 FROM rebate_applications a "
                                 "WHERE a.uid = r.uid AND a.gameid = r.gameid AND a.day_time = r.day_time AND a.status <> -1) ";

// One claimable recharge day as the lists send it; "sid" names the recharge day.
Json eligibleRecord(Database& database, const Database::Row& row)
{
    // Used for both totals below: a day is offered whole, so the suggested amount equals the most
    // that can be claimed.
    const std::string amount = rebateYuan(row, "amount");
    return Json {
        { "gameid", std::to_string(rebateListNumber(row, "gameid")) },
        { "gamename", Database::text(row, "gamename") },
        { "gameicon", CatalogueJson::expandHosts(database, Database::text(row, "gameicon")) },
        { "game_type", rebateListNumber(row, "game_type") },
        { "max_rate", std::to_string(rebateListNumber(row, "max_rate")) },
        { "role_id_title", Database::text(row, "role_id_title") },
        { "role_id_tip", Database::text(row, "role_id_tip") },
        { "sid", std::to_string(rebateListNumber(row, "recharge_id")) },
        { "xh_username", Database::text(row, "xh_username") },
        { "xh_showname", Database::text(row, "xh_showname") },
        { "day_time", Clock::format(rebateListNumber(row, "day_time"), "%Y-%m-%d") },
        { "usable_total", amount },
        { "default_total", amount },
    };
}

// Runs the shared query with an optional extra condition. The condition must begin with AND, since
// the query already ends inside its WHERE clause, and "more" must hold one value for each of its
// placeholders, in order.
Json eligibleOf(HandlerContext& context, std::int64_t uid, const std::string& condition, const std::vector<Database::Value>& more)
{
    // The user comes first because the shared query's own placeholder stands before those of the
    // condition.
    std::vector<Database::Value> parameters { uid };
    parameters.insert(parameters.end(), more.begin(), more.end());
    Json games = Json::array();
    for (const auto& row : context.database.query(
             std::string(eligibleDays) + condition + " ORDER BY r.day_time DESC, r.recharge_id DESC LIMIT 200", parameters))
        games.push_back(eligibleRecord(context.database, row));
    return games;
}

// "rebate_gamelist": the session user's claimable days in games of one type (1 BT, 2
// discount, anything else H5); "data" "" when there are none.
Reply rebateGameList(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string type = context.request.value("game_type");
    // Only the exact texts "1" and "2" select those types; a missing or unknown value falls to 3
    // and is not refused.
    const std::int64_t gameType = type == "1" ? 1 : type == "2" ? 2 : 3;
    Json games = eligibleOf(context, uid, "AND g.game_type = ?", { gameType });
    if (games.empty())
        return Reply::ok("\"\"");
    return Reply::ok(rebateListDump(games));
}

// "rebate_gamelist_v2": the session user's claimable days of every game ("my_rebate") and a
// page of the games with a rebate activity ("rebate_gamelist"), 10 a page by default.
Reply rebateGameListV2(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // Paging applies to the activity games alone; the user's claimable days are sent in full, up
    // to their own limit, with each page.
    const Paging paging = Paging::of(context.request, 10);
    Json hot = Json::array();
    // The game ID settles equal sort values, so a game does not shift between pages from one
    // request to the next.
    for (const auto& row : context.database.query("SELECT g.gameid, g.gamename, g.gameicon, g.game_type, rg.max_rate "
                                                  "FROM rebate_games rg JOIN games g ON g.gameid = rg.gameid "
                                                  "ORDER BY rg.sort DESC, rg.gameid LIMIT ? OFFSET ?",
             { paging.size, paging.offset }))
        hot.push_back({ { "gameid", std::to_string(rebateListNumber(row, "gameid")) }, { "gamename", Database::text(row, "gamename") },
            { "gameicon", CatalogueJson::expandHosts(context.database, Database::text(row, "gameicon")) },
            { "game_type", rebateListNumber(row, "game_type") }, { "max_rate", std::to_string(rebateListNumber(row, "max_rate")) } });
    // Both lists are arrays even when empty, unlike "rebate_gamelist", which answers an empty
    // string.
    return Reply::ok(rebateListDump(Json { { "my_rebate", eligibleOf(context, uid, "", {}) }, { "rebate_gamelist", hot } }));
}

// "rebate_server_history": the servers and roles of the session user's earlier applications
// with that sub-account in that game; "data" "" when there are none.
Reply rebateServerHistory(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Json entries = Json::array();
    // Grouping folds repeated applications into one entry: three with the same server, role name
    // and role ID give one line, placed by the time of the latest. "latest" serves only the
    // ordering and is not sent. Applications without a server name are left out.
    for (const auto& row : context.database.query(
             "SELECT servername, role_name, role_id, MAX(addtime) AS latest FROM rebate_applications "
             "WHERE uid = ? AND xh_username = ? AND gameid = ? AND servername <> '' "
             "GROUP BY servername, role_name, role_id ORDER BY latest DESC LIMIT 20",
             { uid, context.request.value("xh_username"), context.request.value("gameid") }))
        entries.push_back({ { "servername", Database::text(row, "servername") }, { "role_name", Database::text(row, "role_name") },
            { "role_id", Database::text(row, "role_id") } });
    if (entries.empty())
        return Reply::ok("\"\"");
    return Reply::ok(rebateListDump(entries));
}

// "rebate_apply": an application for one of the session user's claimable recharge days ("sid"
// as the lists gave it), or with an apply_id other than "0" the same user's withdrawn or
// refused application made again in its place, unless another one holds its day meanwhile.
// The amount is above 0 with at most two decimals and not above the day's recharge; over-long
// texts are refused. Waits for handling (status 1).
Reply rebateApply(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const DecodedRequest& request = context.request;
    const std::string applyId = request.value("apply_id");
    const std::string xhUsername = request.value("xh_username");
    // Lengths are checked before the transaction opens, and the first text that is too long
    // decides which limit the message names.
    for (const auto& [key, limit] : { std::pair { "servername", rebateNameLimit }, std::pair { "role_name", rebateNameLimit },
             std::pair { "role_id", rebateNameLimit }, std::pair { "user_beizhu", rebateNoteLimit },
             std::pair { "prop_beizhu", rebateNoteLimit } })
        if (!UserText::fits(request.value(key), limit))
            return UserText::tooLong(limit);
    const std::string amountText = request.value("apply_amount");
    const auto amount = rebateAmount(amountText);
    if (!amount)
        return Reply::error("请输入正确的申请金额");
    // The order matters: both the update and the insert below list these six columns in this
    // sequence, so a change here must be made in both. The amount is stored as typed, so "12.50"
    // stays "12.50".
    const std::vector<Database::Value> texts { request.value("servername"), request.value("role_name"), request.value("role_id"),
        request.value("user_beizhu"), request.value("prop_beizhu"), amountText };
    const std::int64_t now = context.clock.now();
    // The lambda cannot return a reply, so it leaves its outcome in these two: a non-empty refusal
    // means nothing was written, otherwise newId is the application's ID.
    std::string refusal;
    std::int64_t newId = 0;
    // Checks and write share the transaction, so the day cannot be claimed by another application
    // between the test and the write.
    database.inTransaction([&] {
        // An empty "apply_id" counts as "0": both mean a new application.
        const bool again = !applyId.empty() && applyId != "0";
        std::vector<Database::Row> days;
        if (again) {
            // The sub-account must match as well as the user, so an application cannot be made
            // again under a different one.
            auto earlier = database.query("SELECT apply_id, status, recharge_id FROM rebate_applications WHERE apply_id = ? AND uid = ? AND xh_username = ?",
                { applyId, uid, xhUsername });
            if (earlier.empty()) {
                refusal = "申请不存在";
                return;
            }
            const std::int64_t status = rebateListNumber(earlier[0], "status");
            // Only withdrawn (-1) and refused (-2) applications may be made again; one that is
            // waiting, being handled or accepted stays untouched.
            if (status != -1 && status != -2) {
                refusal = "该申请正在处理中";
                return;
            }
            // Set before the remaining checks because the test for rival applications has to
            // exclude this very row.
            newId = rebateListNumber(earlier[0], "apply_id");
            // The recharge is read directly and not through eligibleDays: there a refused
            // application still holds its day, so the one being made again would block itself.
            days = database.query("SELECT recharge_id, gameid, sid, xh_username, xh_showname, day_time, amount FROM game_recharges "
                                  "WHERE recharge_id = ? AND uid = ?",
                { rebateListNumber(earlier[0], "recharge_id"), uid });
        } else {
            // This query already leaves out days held by another application, so a new one needs
            // no separate test for that.
            days = database.query(std::string(eligibleDays) + "AND r.recharge_id = ? AND r.xh_username = ?", { uid, request.value("sid"), xhUsername });
        }
        // Reached by an unknown "sid", another user's recharge, a sub-account that does not match,
        // or a day that is already held.
        if (days.empty()) {
            refusal = "该充值不可申请回馈";
            return;
        }
        const auto& day = days[0];
        // Suppose application 5 was withdrawn and 6 then filed for the same day: making 5 again is
        // refused, because 6 holds the day. Passing newId keeps a refused application from
        // counting as its own rival.
        if (again && !database.query(liveOfDay, { uid, rebateListNumber(day, "gameid"), rebateListNumber(day, "day_time"), newId }).empty()) {
            refusal = "该充值已有申请";
            return;
        }
        // The full amount is allowed: for a recharge of 100, "100.00" passes and "100.01" is
        // refused.
        if (*amount > rebateReal(day, "amount")) {
            refusal = "申请金额不能超过可申请金额";
            return;
        }
        if (again) {
            std::vector<Database::Value> parameters = texts;
            // The six texts, then the time and the ID, fill the eight placeholders of the update
            // in order.
            parameters.insert(parameters.end(), { now, newId });
            // Clearing the remark and the withdrawal reason keeps traces of the earlier round from
            // showing on an application that is waiting again. The row keeps its ID but takes a
            // new time, which moves it up in the records.
            database.run("UPDATE rebate_applications SET servername = ?, role_name = ?, role_id = ?, user_beizhu = ?, prop_beizhu = ?, "
                         "usable_total = ?, status = 1, remark = '', rmk_id = 0, addtime = ? WHERE apply_id = ?",
                parameters);
            return;
        }
        // Seven values from the recharge, six texts and the time make the fourteen placeholders;
        // status is written as a literal 1 between the last two. Sub-account and game come from
        // the stored recharge, not from the request.
        std::vector<Database::Value> parameters { uid, rebateListNumber(day, "recharge_id"), rebateListNumber(day, "gameid"),
            Database::text(day, "sid"), Database::text(day, "xh_username"), Database::text(day, "xh_showname"),
            rebateListNumber(day, "day_time") };
        parameters.insert(parameters.end(), texts.begin(), texts.end());
        parameters.push_back(now);
        database.run("INSERT INTO rebate_applications (uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, servername, "
                     "role_name, role_id, user_beizhu, prop_beizhu, usable_total, status, addtime) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
            parameters);
        // Must follow the insert directly, as it reports the latest inserted row.
        newId = database.lastInsertId();
    });
    if (!refusal.empty())
        return Reply::error(refusal);
    // Returns the ID as a string; for an application made again it is the same ID the client sent.
    return Reply::ok(rebateListDump(Json { { "apply_id", std::to_string(newId) } }), "申请成功");
}

}

// Called from registerRebateActions, which adds the remaining rebate list and object actions after
// these.
void registerRebateListActions(HandlerTable& table)
{
    table.add("rebate_gamelist", rebateGameList);
    table.add("rebate_gamelist_v2", rebateGameListV2);
    table.add("rebate_server_history", rebateServerHistory);
    table.add("rebate_apply", rebateApply);
}

}
