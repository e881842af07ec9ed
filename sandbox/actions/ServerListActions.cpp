#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/OpenServers.h"
#include "sandbox/actions/Paging.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

constexpr std::int64_t serverRowsPerPage = 10;

// The open times of a day word: [from, to) around the clock's today; history is every day
// before today, newest first.
struct ServerDay {
    std::optional<std::int64_t> from;
    std::int64_t to { 0 };
    bool newestFirst { false };
};

std::optional<ServerDay> serverDay(const std::string& dt, const Clock& clock)
{
    const std::int64_t today = Clock::dayStart(clock.now());
    if (dt == "today")
        return ServerDay { today, today + Clock::daySeconds, false };
    if (dt == "tomorrow")
        return ServerDay { today + Clock::daySeconds, today + 2 * Clock::daySeconds, false };
    if (dt == "lishi")
        return ServerDay { std::nullopt, today, true };
    return std::nullopt;
}

// "serverlist": ten servers a page of one game type ("game_type") opening on one day ("dt"
// "today", "tomorrow", "lishi"), by the open times relative to the clock; "data" "" past the
// last one. Each row is the game with its server's "servername" and "begintime"; a game's first
// server carries "is_index" "1" and the game's "game_online_time" is that server's open time.
Reply serverList(HandlerContext& context)
{
    const auto& request = context.request;
    auto day = serverDay(request.value("dt"), context.clock);
    if (!day)
        return Reply::error("参数错误");
    const std::string gameType = request.value("game_type");
    const std::int64_t type = gameType.size() == 1 && gameType[0] >= '1' && gameType[0] <= '3' ? gameType[0] - '0' : -1;

    const std::string openTime = OpenServers::openTimeSql(context.clock);
    std::vector<Database::Value> parameters { type, day->to };
    std::string where = "games.game_type = ? AND " + openTime + " < ?";
    if (day->from) {
        where += " AND " + openTime + " >= ?";
        parameters.push_back(*day->from);
    }
    const Paging paging = Paging::ofFixedSize(request, serverRowsPerPage);
    parameters.insert(parameters.end(), { paging.size, paging.offset });
    auto rows = context.database.query(
        "SELECT CAST(games.gameid AS TEXT) AS gameid, games.game_type, games.gamename, games.gameicon, games.genre_str, "
        "games.client_size, games.discount, games.flash_discount, games.is_flash, games.hide_discount_label, "
        "game_servers.servername, CAST("
            + openTime + " AS TEXT) AS begintime, CAST(game_servers.is_index AS TEXT) AS is_index, "
            + "CASE WHEN game_servers.is_index = 1 THEN CAST(" + openTime
            + " AS TEXT) ELSE COALESCE(CAST(CAST(strftime('%s', games.game_online_time) AS INTEGER) - "
            + std::to_string(Clock::dayOffset) + " AS TEXT), '') END AS game_online_time "
            + "FROM game_servers JOIN games ON games.gameid = game_servers.gameid WHERE " + where + " ORDER BY " + openTime
            + (day->newestFirst ? " DESC" : "") + ", game_servers.id LIMIT ? OFFSET ?",
        parameters);
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::array(rows)));
}

}

void registerServerListActions(HandlerTable& table) { table.add("serverlist", serverList); }

}
