/*
 * Serves the genre list, the filtered game list and the two rankings, each straight from a query.
 * gameList gathers its WHERE text and the bound values side by side, so the two must grow in the
 * same order. The rows of the game list and the rankings go through classifyGamesJson, which turns
 * them into reply text with ids as strings and hosts expanded.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Page size of gameList alone; the unable_coupon list has its own cap of 50 and the rankings have
// none.
constexpr std::int64_t classifyRowsPerPage = 10;
// Longer keywords are refused rather than searched.
constexpr size_t classifyKeywordBytes = 100;

// The columns of a game in the classify and ranking lists.
constexpr const char* classifyGameColumns
    = "gameid, game_type, gamename, gameicon, pic, genre_str, label_name, game_label, game_labels, top_labels, first_label, "
      "discount, flash_discount, is_flash, flash_discount_endtime, hide_discount_label, client_size, game_summary, "
      "coupon_amount, coupon_num, has_coupon, play_count, has_hd, game_online_time, download_url, game_download_url";

// The bound on the length keeps std::stoll in range: callers allow one digit for a type and nine
// for a genre.
bool classifyDigits(const std::string& text, size_t most)
{
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string classifyGamesJson(Database& database, const std::vector<Database::Row>& rows)
{
    Json games = Json::array();
    for (const auto& row : rows) {
        Json game = Json::parse(CatalogueJson::object(row), nullptr, false);
        game["gameid"] = Database::text(row, "gameid");
        games.push_back(std::move(game));
    }
    return CatalogueJson::expandHosts(database, games.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Every genre with its panel group ("type" 1 gameplay, 2 type and theme), whatever the asked type.
Reply gameGenres(HandlerContext& context)
{
    return Reply::ok(CatalogueJson::array(
        context.database.query("SELECT CAST(genre_id AS TEXT) AS genre_id, genre_name, type FROM genres ORDER BY sort, genre_id")));
}

// One page of games by "kw" (in the name or the label), "order" (hot, new, discount),
// "genre_id", "game_type" and "has_hd"; "data" "" past the last game. With "unable_coupon"
// "1": the games that general vouchers do not count in.
Reply gameList(HandlerContext& context)
{
    const auto& request = context.request;
    Database& database = context.database;
    // Returns before any filter or paging is read, so kw, order and the page have no effect here,
    // and the reply is a list even when nothing is found.
    if (request.value("unable_coupon") == "1") {
        return Reply::ok(classifyGamesJson(database,
            database.query(std::string("SELECT ") + classifyGameColumns
                + " FROM voucher_excluded_games e JOIN games USING (gameid) ORDER BY e.sort, gameid LIMIT 50")));
    }

    const std::string kw = request.value("kw");
    // Counts bytes, not characters: 100 bytes of UTF-8 hold 33 Chinese characters of three bytes
    // each.
    if (kw.size() > classifyKeywordBytes)
        return Reply::error("关键词过长");
    // Always true, so each filter below can simply append its own AND.
    std::string where = " WHERE 1";
    std::vector<Database::Value> parameters;
    if (!kw.empty()) {
        where += " AND (instr(gamename, ?) > 0 OR instr(label_name, ?) > 0)";
        // kw is bound twice, once for each instr. instr compares literally, so % and _ are no
        // wildcards.
        parameters.insert(parameters.end(), { kw, kw });
    }
    const std::string gameType = request.value("game_type");
    if (!gameType.empty()) {
        // A type that is no game type lists nothing.
        where += " AND game_type = ?";
        parameters.push_back(classifyDigits(gameType, 1) ? std::stoll(gameType) : std::int64_t { -1 });
    }
    const std::string genreId = request.value("genre_id");
    if (!genreId.empty()) {
        where += " AND gameid IN (SELECT gameid FROM game_genres WHERE genre_id = ?)";
        parameters.push_back(classifyDigits(genreId, 9) ? std::stoll(genreId) : std::int64_t { -1 });
    }
    if (request.value("has_hd") == "1")
        where += " AND has_hd = 1";

    const std::string order = request.value("order");
    // Only these fixed texts reach ORDER BY, and an unknown order keeps the catalogue's. For
    // "discount", the test discount = '' is 0 or 1, so games without one come last; the cast
    // compares numbers, putting 9.5 before 10, where text would put "10" first.
    std::string sort = "sort, gameid";
    if (order == "hot")
        sort = "play_count DESC, gameid";
    else if (order == "new")
        sort = "game_online_time DESC, gameid DESC";
    else if (order == "discount")
        sort = "discount = '', CAST(CASE WHEN is_flash = 1 THEN flash_discount ELSE discount END AS REAL), gameid";

    const Paging paging = Paging::ofFixedSize(request, classifyRowsPerPage);
    // Appended last because the LIMIT and OFFSET marks close the statement, in that order.
    parameters.insert(parameters.end(), { paging.size, paging.offset });
    auto rows = database.query(
        std::string("SELECT ") + classifyGameColumns + " FROM games" + where + " ORDER BY " + sort + " LIMIT ? OFFSET ?", parameters);
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(classifyGamesJson(database, rows));
}

// Both rankings: {"ranking_new": {"list": [...]}, "ranking_benefits": {"list": [...]}}.
Reply rankings(HandlerContext& context)
{
    Database& database = context.database;
    std::string data = "{";
    for (const auto& [key, list] : { std::pair { "ranking_new", "new" }, std::pair { "ranking_benefits", "benefits" } }) {
        auto rows = database.query(std::string("SELECT ") + classifyGameColumns
                + " FROM ranking_entries r JOIN games USING (gameid) WHERE r.list = ? ORDER BY r.sort",
            { std::string(list) });
        // data starts as "{", so its length exceeds 1 only once a ranking is in it.
        if (data.size() > 1)
            data += ",";
        data += "\"" + std::string(key) + "\":{\"list\":" + classifyGamesJson(database, rows) + "}";
    }
    return Reply::ok(data + "}");
}

}

void registerClassifyActions(HandlerTable& table)
{
    table.add("game_genre", gameGenres);
    table.add("gamelist", gameList);
    table.add("ranking", rankings);
}

}
