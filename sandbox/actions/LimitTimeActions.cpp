/*
 * Builds the limited-time page as one JSON text from database rows. limitTimePage joins the game
 * modules and the inserted ads, each made by its own function from CatalogueJson pieces, and
 * expands the hosts once over the finished text.
 */
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

// The fields of a game in a limited-time module, with its offer's end.
constexpr const char* limitTimeGameColumns
    = "g.gameid, g.game_type, g.gamename, g.gameicon, g.pic, g.genre_str, g.label_name, g.game_labels, g.first_label, "
      "g.discount, g.flash_discount, g.is_flash, g.flash_discount_endtime, g.hide_discount_label, g.client_size, "
      "g.game_summary, g.has_coupon, g.game_download_url";

// The modules in display order, each with its title, genre ("param") and games ("list").
std::string limitTimeModules(Database& database)
{
    // The array is put together as text. A length above 1 means a module already follows the
    // opening bracket, so a comma is due; with no modules the result is "[]".
    std::string modules = "[";
    for (const auto& row : database.query("SELECT id, title, genre_id FROM limit_time_modules ORDER BY sort, id")) {
        auto games = database.query(std::string("SELECT ") + limitTimeGameColumns
                + " FROM limit_time_module_games m JOIN games g ON g.gameid = m.gameid WHERE m.module_id = ? "
                  "ORDER BY m.sort, m.gameid",
            { std::get<std::int64_t>(row.at("id")) });
        // Holds only the fields the client is to see. For genre 7 the param text is
        // {"genre_id":"7"}.
        Database::Row module { { "title", row.at("title") }, { "param", Database::Value(std::string("{\"genre_id\":\"")
                                                                                + Database::text(row, "genre_id") + "\"}") } };
        std::string text = CatalogueJson::object(module);
        // Takes off the closing brace so that the style and the game list can be added inside the
        // same object; the brace is put back at the end of the next line. The added text starts
        // with a comma, which fits because title and param are already there.
        text.pop_back();
        text += ",\"style_id\":\"1\",\"list\":" + CatalogueJson::array(games) + "}";
        modules += (modules.size() > 1 ? "," : "") + text;
    }
    return modules + "]";
}

// The inserted ads by plaque number, as "f_zk_table_plaque_<n>" records.
std::string limitTimePlaques(Database& database)
{
    std::string plaques = "{";
    for (const auto& row : database.query(
             "SELECT number, tp_type, title, title2, title2_color, labels, pic, page_type, param FROM limit_time_plaques ORDER BY number")) {
        Database::Row record = row;
        // The number goes into the key and is dropped from the record: row 3 becomes
        // "f_zk_table_plaque_3" with the remaining columns as its value.
        record.erase("number");
        plaques += (plaques.size() > 1 ? "," : "") + std::string("\"f_zk_table_plaque_")
            + std::to_string(std::get<std::int64_t>(row.at("number"))) + "\":" + CatalogueJson::object(record);
    }
    return plaques + "}";
}

// The whole limited-time page: there is only one page.
Reply limitTimePage(HandlerContext& context)
{
    Database& database = context.database;
    std::string data = "{\"f_zk_game_manage\":" + limitTimeModules(database) + ",\"f_zk_table_plaque\":" + limitTimePlaques(database) + "}";
    return Reply::ok(CatalogueJson::expandHosts(database, data));
}

}

void registerLimitTimeActions(HandlerTable& table)
{
    table.add("index_page_recommend_zk", limitTimePage);
}

}
