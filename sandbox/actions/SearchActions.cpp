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
#include <string>
#include <vector>

namespace Sandbox {

namespace {

constexpr std::int64_t searchRowsPerPage = 10;
// Longer keywords are refused rather than searched.
constexpr size_t searchKeywordBytes = 100;

// The fields of a game in every kind of result row.
constexpr const char* searchGameColumns
    = "CAST(games.gameid AS TEXT) AS gameid, games.game_type, games.gamename, games.gameicon, games.genre_str, "
      "games.game_labels, games.first_label, games.discount, games.flash_discount, games.is_flash, "
      "games.hide_discount_label, games.client_size, games.game_summary, games.download_url, games.game_download_url";

// One page of rows of a search type; none for a type the search does not know.
std::vector<Database::Row> searchPage(HandlerContext& context, const std::string& type, const std::string& kw, const Paging& paging)
{
    const std::string columns = searchGameColumns;
    std::string sql;
    std::vector<Database::Value> values;
    if (type == "game") {
        // Games by name.
        sql = "SELECT " + columns + " FROM games WHERE instr(games.gamename, ?) > 0 ORDER BY games.sort, games.gameid";
        values = { kw };
    } else if (type == "card") {
        // Games with a gift pack whose game or pack name holds the word, with their number of packs.
        sql = "SELECT " + columns + ", CAST((SELECT COUNT(*) FROM gifts WHERE gifts.gameid = games.gameid) AS TEXT) AS card_num"
            " FROM games WHERE EXISTS (SELECT 1 FROM gifts WHERE gifts.gameid = games.gameid"
            " AND (instr(games.gamename, ?) > 0 OR instr(gifts.cardname, ?) > 0)) ORDER BY games.sort, games.gameid";
        values = { kw, kw };
    } else if (type == "activity") {
        // Activities by title or game name, each with its game.
        sql = "SELECT " + columns + ", CAST(game_activities.id AS TEXT) AS activity_id, game_activities.title"
            " FROM game_activities JOIN games ON games.gameid = game_activities.gameid"
            " WHERE instr(game_activities.title, ?) > 0 OR instr(games.gamename, ?) > 0"
            " ORDER BY game_activities.sort, game_activities.id";
        values = { kw, kw };
    } else if (type == "server") {
        // Servers opening from the clock's today on, by server or game name, soonest first.
        const std::string open = OpenServers::openTimeSql(context.clock);
        sql = "SELECT " + columns + ", game_servers.servername, CAST(" + open + " AS TEXT) AS begintime, CAST(" + open
            + " AS TEXT) AS server_begintime FROM game_servers JOIN games ON games.gameid = game_servers.gameid"
              " WHERE (instr(games.gamename, ?) > 0 OR instr(game_servers.servername, ?) > 0) AND "
            + open + " >= ? ORDER BY " + open + ", game_servers.id";
        values = { kw, kw, Clock::dayStart(context.clock.now()) };
    } else {
        return {};
    }
    values.insert(values.end(), { paging.size, paging.offset });
    return context.database.query(sql + " LIMIT ? OFFSET ?", values);
}

// "search_all": one page of ten rows of games ("game"), gift packs ("card"), activities
// ("activity") or servers ("server") matching "kw"; "data" "" when nothing (more) matches.
Reply searchAll(HandlerContext& context)
{
    const std::string kw = context.request.value("kw");
    if (kw.size() > searchKeywordBytes)
        return Reply::error("关键词过长");
    if (kw.empty())
        return Reply::ok("\"\"");
    const Paging paging = Paging::ofFixedSize(context.request, searchRowsPerPage);
    auto rows = searchPage(context, context.request.value("search_type"), kw, paging);
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(CatalogueJson::expandHosts(context.database, CatalogueJson::array(rows)));
}

}

void registerSearchActions(HandlerTable& table)
{
    table.add("search_all", searchAll);
}

}
