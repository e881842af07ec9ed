/*
 * Answers the channel index page for game types 1 to 3. channelIndexPage checks the type; page 1
 * then goes to firstPage, which assembles the named sections, while a later page returns up to ten
 * rows of the entry list "list". The entry, strip, flash and played lists resolve game ids through
 * channelGame, so their games share one shape and an id without a catalogue row drops out. The
 * page is built as ordered JSON and dumped once at the end.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Rows of the pages after the first.
constexpr std::int64_t rowsPerPage = 10;

// The columns of a game in the channel lists.
constexpr const char* channelGameColumns
    = "gameid, game_type, gamename, gameicon, pic, genre_str, label_name, game_label, game_labels, top_labels, first_label, "
      "discount, flash_discount, is_flash, flash_discount_endtime, hide_discount_label, client_size, game_summary, "
      "coupon_amount, coupon_num, has_coupon, play_count, download_url, game_download_url, video_url";

// Parses without exceptions: malformed or empty text gives a discarded value, which is not null,
// so a caller that cares must test is_discarded().
Json parsed(const std::string& text) { return Json::parse(text, nullptr, false); }

Json rowsJson(const std::vector<Database::Row>& rows) { return parsed(CatalogueJson::array(rows)); }

// Digits only, at most 18 of them; -1 otherwise.
std::int64_t number(const std::string& text)
{
    // Eighteen digits stay below the int64 limit of about 9.2e18, so std::stoll cannot overflow
    // and throw. Signs and blanks are refused too: "-5" and " 5" both give -1.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(text);
}

// One game as a list row (tp_type 0); null when the catalogue has no such game.
Json channelGame(Database& database, std::int64_t gameid)
{
    auto rows = database.query(std::string("SELECT ") + channelGameColumns + " FROM games WHERE gameid = ?", { gameid });
    if (rows.empty())
        return nullptr;
    Json game = parsed(CatalogueJson::object(rows[0]));
    // Sets the id as decimal text, whatever type the row's JSON gave it; assigning to an existing
    // key keeps its place in the ordered object.
    game["gameid"] = std::to_string(gameid);
    game["tp_type"] = 0;
    return game;
}

// The games named by a comma-separated list of ids, in that order; unknown ids are left out.
Json channelGames(Database& database, const std::string& ids)
{
    Json games = Json::array();
    std::stringstream stream(ids);
    std::string id;
    // One lookup per id. "12,,x,7" looks up 12 and 7: the empty part and "x" give -1 and are
    // skipped. "12, 7" would lose the 7, since the blank before it is no digit, and a repeated id
    // is listed twice.
    while (std::getline(stream, id, ',')) {
        std::int64_t gameid = number(id);
        if (gameid < 0)
            continue;
        Json game = channelGame(database, gameid);
        if (!game.is_null())
            games.push_back(std::move(game));
    }
    return games;
}

// The entries of one list of a page: games by id, other kinds as their records.
Json channelEntries(Database& database, std::int64_t gameType, const std::string& list, const std::string& order,
    std::int64_t offset, std::int64_t limit)
{
    // "newest" lists the newest entries first; any other order keeps the catalogue's.
    std::string sort = order == "newest" ? "sort DESC" : "sort";
    Json entries = Json::array();
    // LIMIT counts table rows, before games absent from the catalogue are dropped, so a page can
    // hold fewer entries than limit.
    for (const auto& row : database.query("SELECT tp_type, gameid, title, pic, labels, description, page_type, param, gameids "
                                           "FROM channel_index_entries WHERE game_type = ? AND list = ? ORDER BY "
            + sort + " LIMIT ? OFFSET ?",
             { gameType, list, limit, offset })) {
        // std::get throws std::bad_variant_access unless the column holds an integer, so tp_type
        // must be set in each row, and gameid too where the kind is 0.
        std::int64_t kind = std::get<std::int64_t>(row.at("tp_type"));
        if (kind == 0) {
            Json game = channelGame(database, std::get<std::int64_t>(row.at("gameid")));
            if (!game.is_null())
                entries.push_back(std::move(game));
            continue;
        }
        Json entry;
        entry["tp_type"] = kind;
        entry["title"] = Database::text(row, "title");
        entry["pic"] = Database::text(row, "pic");
        entry["labels"] = Database::text(row, "labels");
        entry["description"] = Database::text(row, "description");
        entry["page_type"] = Database::text(row, "page_type");
        entry["param"] = parsed(Database::text(row, "param"));
        if (kind == 3) {
            // A sideways collection shows its picture behind its games.
            entry["background"] = entry["pic"];
            entry["game_items"] = channelGames(database, Database::text(row, "gameids"));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

Json channelPictures(Database& database, std::int64_t gameType, const std::string& kind)
{
    return rowsJson(database.query("SELECT title, pic, page_type, param FROM channel_index_pictures "
                                   "WHERE game_type = ? AND kind = ? ORDER BY sort, id",
        { gameType, kind }));
}

// "tp_data_top": video strips (tp_type 0, "game_items") and inserted ads.
Json channelTop(Database& database, std::int64_t gameType)
{
    Json top = Json::array();
    for (const auto& row : database.query("SELECT position, tp_type, title, pic, page_type, param, gameids FROM channel_index_top "
                                          "WHERE game_type = ? ORDER BY sort, id",
             { gameType })) {
        Json entry;
        entry["position"] = Database::text(row, "position");
        entry["tp_type"] = std::get<std::int64_t>(row.at("tp_type"));
        entry["title"] = Database::text(row, "title");
        entry["pic"] = Database::text(row, "pic");
        entry["page_type"] = Database::text(row, "page_type");
        entry["param"] = parsed(Database::text(row, "param"));
        Json games = channelGames(database, Database::text(row, "gameids"));
        // A video strip keeps "game_items" even when the array is empty; another kind gets "list"
        // only if at least one of its ids was found.
        if (entry["tp_type"] == 0)
            entry["game_items"] = std::move(games);
        else if (!games.empty())
            entry["list"] = std::move(games);
        top.push_back(std::move(entry));
    }
    return top;
}

// Builds one module per row and keeps it even when none of its games is found, with an empty
// "list". firstPage sends the whole array for type 2 but just the first module for type 3.
Json channelFlashModules(Database& database, std::int64_t gameType)
{
    Json modules = Json::array();
    for (const auto& row : database.query(
             "SELECT title, extend_endtime, gameids FROM channel_index_flash WHERE game_type = ? ORDER BY sort, id", { gameType })) {
        Json module;
        module["title"] = Database::text(row, "title");
        module["extend_endtime"] = Database::text(row, "extend_endtime");
        module["list"] = channelGames(database, Database::text(row, "gameids"));
        modules.push_back(std::move(module));
    }
    return modules;
}

// The games the session's user has played, newest first; none for a guest.
Json playedGames(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Json::array();
    Json games = Json::array();
    for (const auto& row : context.database.query(
             "SELECT gameid FROM user_played WHERE uid = ? ORDER BY played_at DESC, gameid", { uid })) {
        Json game = channelGame(context.database, std::get<std::int64_t>(row.at("gameid")));
        if (!game.is_null())
            games.push_back(std::move(game));
    }
    return games;
}

// Keys leave in the order they are assigned here. The request's order reaches only hot_list:
// newest_list and recommend_list pass a fixed "hot", which channelEntries treats as the plain sort
// order.
Json firstPage(HandlerContext& context, std::int64_t gameType, const std::string& order)
{
    Database& database = context.database;
    Json data;
    auto signedRows = database.query(
        "SELECT value FROM channel_index_settings WHERE game_type = ? AND name = 'user_today_signed'", { gameType });
    data["user_today_signed"] = signedRows.empty() ? std::string("0") : Database::text(signedRows[0], "value");
    data["slider_list"] = channelPictures(database, gameType, "slider");
    data["luobogonggao"] = rowsJson(database.query("SELECT pic, title, intro, page_type, param FROM channel_index_notices "
                                                   "WHERE game_type = ? ORDER BY sort, id",
        { gameType }));
    data["newest_list"] = channelEntries(database, gameType, "newest_list", "hot", 0, 1000);
    data["hot_list"] = channelEntries(database, gameType, "hot_list", order, 0, 1000);
    data["trial_list"] = rowsJson(database.query(
        "SELECT t.tid, t.gameid, g.gamename, g.gameicon, t.title, t.pic, t.reward FROM trials t "
        "JOIN games g ON g.gameid = t.gameid WHERE g.game_type = ? ORDER BY t.sort, t.tid",
        { gameType }));
    data["tp_data_top"] = channelTop(database, gameType);
    if (gameType == 1)
        data["bt_banner_menu"] = { { "list", channelPictures(database, gameType, "menu") } };
    if (gameType == 2)
        data["flash_discount_list_v2"] = channelFlashModules(database, gameType);
    if (gameType == 3) {
        Json flash = channelFlashModules(database, gameType);
        // Without modules the key is absent, since flash[0] needs an element.
        if (!flash.empty())
            data["flash_discount_list"] = flash[0];
        data["recommend_list"] = channelEntries(database, gameType, "recommend_list", "hot", 0, 1000);
        data["play_list"] = playedGames(context);
    }
    // A section whose table is empty is left out of the reply.
    for (const char* key : { "luobogonggao", "trial_list", "tp_data_top", "slider_list" }) {
        // All four keys were assigned above, so data[key] only reads. The other lists stay in the
        // reply even when empty.
        if (data[key].empty())
            data.erase(key);
    }
    return data;
}

// The first page, or a later page's rows ("list", absent past the last row).
Reply channelIndexPage(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t gameType = number(context.request.value("game_type"));
    // A missing or malformed game_type arrives as -1 from number() and fails the same range check.
    if (gameType < 1 || gameType > 3)
        return Reply::error("游戏类型错误");
    const Paging paging = Paging::ofFixedSize(context.request, rowsPerPage);
    const std::string order = context.request.value("order");
    Json data;
    // Page 1 has its own layout, so later pages shift back by one: page 2, at offset 10, reads
    // from 10 - 10 = 0.
    if (paging.page == 1) {
        data = firstPage(context, gameType, order);
    } else {
        // The second page holds the list's first rows.
        Json rows = channelEntries(database, gameType, "list", order, paging.offset - rowsPerPage, rowsPerPage);
        // data is still null here and would be dumped as null; the empty object makes a page
        // without entries answer {} instead.
        if (!rows.empty())
            data["list"] = std::move(rows);
        else
            data = Json::object();
    }
    // Invalid UTF-8 is replaced while dumping, where the default handler would throw. Hosts are
    // expanded on the finished text, so one pass covers addresses at every depth.
    return Reply::ok(CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

}

void registerChannelIndexActions(HandlerTable& table)
{
    table.add("game_index_page", channelIndexPage);
}

}
