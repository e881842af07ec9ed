#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t reserveRowsPerPage = 12;

// The columns of a coming game: its catalogue record and its reservation data, the count with
// the users' reservations added.
constexpr const char* reserveGameColumns
    = "g.gameid, g.game_type, g.gamename, g.gameicon, g.genre_str, r.launch_day, r.top_labels_pre, r.top_labels, r.pic_arr, "
      "r.reserve_count + (SELECT COUNT(*) FROM game_reservations x WHERE x.gameid = g.gameid) AS reserve_count";

Json reserveParsed(const std::string& text)
{
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

std::string reserveDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A coming game as the lists carry it, with its "status" for `uid`: "10" once online, "1"
// reserved, "0" not.
Json reserveGame(Database& database, const Database::Row& row, std::int64_t uid)
{
    const std::string gameid = Database::text(row, "gameid");
    Json game;
    game["gameid"] = gameid;
    game["game_type"] = std::stoll(Database::text(row, "game_type"));
    game["gamename"] = Database::text(row, "gamename");
    game["gameicon"] = Database::text(row, "gameicon");
    game["genre_str"] = Database::text(row, "genre_str");
    game["reserve_count"] = Database::text(row, "reserve_count");
    game["top_labels_pre"] = reserveParsed(Database::text(row, "top_labels_pre"));
    game["top_labels"] = reserveParsed(Database::text(row, "top_labels"));
    game["pic_arr"] = reserveParsed(Database::text(row, "pic_arr"));
    const bool reserved = uid != 0
        && !database.query("SELECT 1 FROM game_reservations WHERE uid = ? AND gameid = ?", { uid, std::stoll(gameid) }).empty();
    game["status"] = std::stoll(Database::text(row, "launch_day")) <= 0 ? "10" : (reserved ? "1" : "0");
    return game;
}

// Sections [{"time_lable", "list"}] of consecutive rows that share `dayColumn`, labelled by
// that day of the clock.
Json reserveSections(const std::vector<Database::Row>& rows, const Clock& clock, const char* dayColumn, const char* format,
    const std::function<Json(const Database::Row&)>& game)
{
    Json sections = Json::array();
    const std::int64_t today = Clock::dayStart(clock.now());
    std::string shownDay;
    for (const auto& row : rows) {
        const std::string day = Database::text(row, dayColumn);
        if (sections.empty() || day != shownDay) {
            shownDay = day;
            sections.push_back({ { "time_lable", Clock::format(today + std::stoll(day) * Clock::daySeconds, format) },
                { "list", Json::array() } });
        }
        sections.back()["list"].push_back(game(row));
    }
    return sections;
}

// "reserve_gamelist_v2": user_reserve "1" lists the session user's reserved games (none
// without a live session); any other value the coming games in sections by launch day, each with its
// status for the session user (none when logged out). Twelve games a page; "data" "" past them.
Reply reserveGameList(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    const Paging paging = Paging::ofFixedSize(context.request, reserveRowsPerPage);
    const bool own = context.request.value("user_reserve") == "1";
    // Logged out, nobody's reservations: none.
    if (own && uid == 0)
        return Reply::ok("\"\"");
    const std::string from = own ? " FROM game_reservations u JOIN games g ON g.gameid = u.gameid JOIN reserve_games r ON r.gameid = g.gameid"
                                   " WHERE u.uid = ?"
                                 : " FROM reserve_games r JOIN games g ON g.gameid = r.gameid";
    std::vector<Database::Value> parameters;
    if (own)
        parameters.push_back(uid);
    parameters.insert(parameters.end(), { paging.size, paging.offset });
    auto rows = database.query(
        std::string("SELECT ") + reserveGameColumns + from + " ORDER BY r.launch_day, r.sort, g.gameid LIMIT ? OFFSET ?", parameters);
    if (rows.empty())
        return Reply::ok("\"\"");
    auto game = [&](const Database::Row& row) { return reserveGame(database, row, uid); };
    Json data = Json::array();
    if (own) {
        for (const auto& row : rows)
            data.push_back(game(row));
    } else {
        data = reserveSections(rows, context.clock, "launch_day", "%m月%d日", game);
    }
    return Reply::ok(CatalogueJson::expandHosts(database, reserveDump(data)));
}

// "gamelist_first": the games released lately, in sections by release day ("yyyy-MM-dd" of
// the clock), newest first, twelve a page; "data" "" past them.
Reply firstGameList(HandlerContext& context)
{
    Database& database = context.database;
    const Paging paging = Paging::ofFixedSize(context.request, reserveRowsPerPage);
    auto rows = database.query("SELECT g.*, f.release_day FROM first_releases f JOIN games g ON g.gameid = f.gameid "
                               "ORDER BY f.release_day DESC, f.sort, g.gameid LIMIT ? OFFSET ?",
        { paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    auto game = [](const Database::Row& row) {
        Json record = reserveParsed(CatalogueJson::object(row));
        record.erase("sort");
        record.erase("release_day");
        record["gameid"] = Database::text(row, "gameid");
        return record;
    };
    return Reply::ok(CatalogueJson::expandHosts(database, reserveDump(reserveSections(rows, context.clock, "release_day", "%Y-%m-%d", game))));
}

}

void registerReserveActions(HandlerTable& table)
{
    table.add("reserve_gamelist_v2", reserveGameList);
    table.add("gamelist_first", firstGameList);
}

}
