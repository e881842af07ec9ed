/*
 * Answers one collection of games by its id. The id is checked as digits, the collection's row
 * becomes the reply object, its games are added as "list", and the whole is dumped and has its
 * hosts expanded in one go.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The columns of a game in a collection's list.
constexpr const char* collectionGameColumns
    = "g.gameid, g.game_type, g.gamename, g.gameicon, g.pic, g.genre_str, g.label_name, g.game_label, g.game_labels, "
      "g.top_labels, g.first_label, g.discount, g.flash_discount, g.is_flash, g.flash_discount_endtime, "
      "g.hide_discount_label, g.client_size, g.game_summary, g.coupon_amount, g.coupon_num, g.has_coupon, g.play_count, "
      "g.download_url, g.game_download_url";

// One collection by "container_id": title, description, banner ("" for none) and its games in
// order; an unknown id is refused.
Reply gameContainer(HandlerContext& context)
{
    Database& database = context.database;
    const std::string id = context.request.value("container_id");
    // At most 18 digits fit an int64, so std::stoll below cannot throw; a malformed id gets the
    // same answer as an unknown one.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return Reply::error("合集不存在");
    const std::int64_t containerId = std::stoll(id);
    auto containers
        = database.query("SELECT title, description, banner_pic FROM game_containers WHERE container_id = ?", { containerId });
    if (containers.empty())
        return Reply::error("合集不存在");

    Json data = Json::parse(CatalogueJson::object(containers[0]), nullptr, false);
    Json list = Json::array();
    // The inner join leaves out entries whose game is not in the catalogue, and a collection
    // without games still gets an empty "list". Both tables have a gameid, hence the g. prefix on
    // the columns.
    for (const auto& row : database.query(std::string("SELECT ") + collectionGameColumns
                                              + " FROM game_container_games c JOIN games g ON g.gameid = c.gameid "
                                                "WHERE c.container_id = ? ORDER BY c.sort",
             { containerId })) {
        Json game = Json::parse(CatalogueJson::object(row), nullptr, false);
        // Sent as text, whatever type the row's JSON gave it.
        game["gameid"] = Database::text(row, "gameid");
        list.push_back(std::move(game));
    }
    data["list"] = std::move(list);
    // Replaces invalid UTF-8 instead of throwing on it.
    return Reply::ok(CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

}

void registerCollectionActions(HandlerTable& table) { table.add("game_container", gameContainer); }

}
