#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// What an application keeps of the client's texts, in bytes.
constexpr std::size_t rebateNameBytes = 90;
constexpr std::size_t rebateNoteBytes = 600;
constexpr std::size_t rebateAmountBytes = 32;

std::string rebateListDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::int64_t rebateListNumber(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    if (std::holds_alternative<std::int64_t>(value))
        return std::get<std::int64_t>(value);
    if (std::holds_alternative<double>(value))
        return static_cast<std::int64_t>(std::get<double>(value));
    return 0;
}

// A yuan amount as the lists show it: whole amounts without decimals, others with two.
std::string rebateYuan(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    const double amount = std::holds_alternative<double>(value) ? std::get<double>(value)
        : std::holds_alternative<std::int64_t>(value)           ? static_cast<double>(std::get<std::int64_t>(value))
                                                                : 0.0;
    char text[48];
    if (std::floor(amount) == amount)
        std::snprintf(text, sizeof text, "%.0f", amount);
    else
        std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// Whole UTF-8 characters within `bytes`.
std::string rebateBounded(std::string text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// The recharge days of a user that can still be claimed: no application but withdrawn ones.
const char* const eligibleDays = "SELECT r.recharge_id, r.gameid, r.sid, r.xh_username, r.xh_showname, r.day_time, r.amount, "
                                 "g.gamename, g.gameicon, g.game_type, rg.max_rate, rg.role_id_title, rg.role_id_tip "
                                 "FROM game_recharges r JOIN games g ON g.gameid = r.gameid "
                                 "LEFT JOIN rebate_games rg ON rg.gameid = r.gameid "
                                 "WHERE r.uid = ? AND NOT EXISTS (SELECT 1 FROM rebate_applications a "
                                 "WHERE a.recharge_id = r.recharge_id AND a.status <> -1) ";

// One claimable recharge day as the lists send it; "sid" names the recharge day.
Json eligibleRecord(Database& database, const Database::Row& row)
{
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

Json eligibleOf(HandlerContext& context, std::int64_t uid, const std::string& condition, const std::vector<Database::Value>& more)
{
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
    const Paging paging = Paging::of(context.request, 10);
    Json hot = Json::array();
    for (const auto& row : context.database.query("SELECT g.gameid, g.gamename, g.gameicon, g.game_type, rg.max_rate "
                                                  "FROM rebate_games rg JOIN games g ON g.gameid = rg.gameid "
                                                  "ORDER BY rg.sort DESC, rg.gameid LIMIT ? OFFSET ?",
             { paging.size, paging.offset }))
        hot.push_back({ { "gameid", std::to_string(rebateListNumber(row, "gameid")) }, { "gamename", Database::text(row, "gamename") },
            { "gameicon", CatalogueJson::expandHosts(context.database, Database::text(row, "gameicon")) },
            { "game_type", rebateListNumber(row, "game_type") }, { "max_rate", std::to_string(rebateListNumber(row, "max_rate")) } });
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
// refused application made again in its place. Waits for handling (status 1).
Reply rebateApply(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const DecodedRequest& request = context.request;
    const std::string applyId = request.value("apply_id");
    const std::string xhUsername = request.value("xh_username");
    const std::vector<Database::Value> texts {
        rebateBounded(request.value("servername"), rebateNameBytes),
        rebateBounded(request.value("role_name"), rebateNameBytes),
        rebateBounded(request.value("role_id"), rebateNameBytes),
        rebateBounded(request.value("user_beizhu"), rebateNoteBytes),
        rebateBounded(request.value("prop_beizhu"), rebateNoteBytes),
        rebateBounded(request.value("apply_amount"), rebateAmountBytes),
    };
    const std::int64_t now = context.clock.now();
    std::string refusal;
    std::int64_t newId = 0;
    database.inTransaction([&] {
        if (!applyId.empty() && applyId != "0") {
            auto earlier = database.query(
                "SELECT apply_id, status FROM rebate_applications WHERE apply_id = ? AND uid = ? AND xh_username = ?", { applyId, uid, xhUsername });
            if (earlier.empty()) {
                refusal = "申请不存在";
                return;
            }
            const std::int64_t status = rebateListNumber(earlier[0], "status");
            if (status != -1 && status != -2) {
                refusal = "该申请正在处理中";
                return;
            }
            newId = rebateListNumber(earlier[0], "apply_id");
            std::vector<Database::Value> parameters = texts;
            parameters.insert(parameters.end(), { now, newId });
            database.run("UPDATE rebate_applications SET servername = ?, role_name = ?, role_id = ?, user_beizhu = ?, prop_beizhu = ?, "
                         "usable_total = ?, status = 1, remark = '', rmk_id = 0, addtime = ? WHERE apply_id = ?",
                parameters);
            return;
        }
        auto days = database.query(std::string(eligibleDays) + "AND r.recharge_id = ? AND r.xh_username = ?", { uid, request.value("sid"), xhUsername });
        if (days.empty()) {
            refusal = "该充值不可申请回馈";
            return;
        }
        const auto& day = days[0];
        std::vector<Database::Value> parameters { uid, rebateListNumber(day, "recharge_id"), rebateListNumber(day, "gameid"),
            Database::text(day, "sid"), Database::text(day, "xh_username"), Database::text(day, "xh_showname"),
            rebateListNumber(day, "day_time") };
        parameters.insert(parameters.end(), texts.begin(), texts.end());
        parameters.push_back(now);
        database.run("INSERT INTO rebate_applications (uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, servername, "
                     "role_name, role_id, user_beizhu, prop_beizhu, usable_total, status, addtime) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
            parameters);
        newId = database.lastInsertId();
    });
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok(rebateListDump(Json { { "apply_id", std::to_string(newId) } }), "申请成功");
}

}

void registerRebateListActions(HandlerRegistry& registry)
{
    registry.add("rebate_gamelist", rebateGameList);
    registry.add("rebate_gamelist_v2", rebateGameListV2);
    registry.add("rebate_server_history", rebateServerHistory);
    registry.add("rebate_apply", rebateApply);
}

}
