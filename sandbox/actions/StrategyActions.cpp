/*
 * Serves articles to logged-in users, as a paged list and one at a time. Both handlers are
 * registered through a wrapper that checks the session, so neither checks it itself. Rows are
 * turned into JSON text, parsed back so that fields can be adjusted, and dumped again for the
 * reply.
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

#include <cstdint>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t strategyRowsPerPage = 8;

Json strategyParsed(const std::string& text) { return Json::parse(text, nullptr, false); }

std::string strategyReplyData(Database& database, const Json& data)
{
    // Hosts are expanded in the finished text, so this covers every field at once, article content
    // included.
    return CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Both actions are for logged-in users only.
Handler strategyForUsers(Handler handler)
{
    // Captures the handler by value, because the returned function is called long after this one
    // has returned.
    return [handler](HandlerContext& context) { return Sessions::liveUid(context) == 0 ? Sessions::noLogin() : handler(context); };
}

// One page of articles ("page", "pagecount", 8 by default), newest sort first, with the three
// recommendation pictures; past the last article "list" is empty.
Reply strategyNewsList(HandlerContext& context)
{
    Database& database = context.database;
    const Paging paging = Paging::of(context.request, strategyRowsPerPage);
    Json data;
    data["strategy_recommend"] = strategyParsed(
        CatalogueJson::array(database.query("SELECT pic, page_type, param FROM strategy_recommends ORDER BY sort, id")));
    Json list = strategyParsed(CatalogueJson::array(database.query(
        "SELECT news_id, pic, title, title2, xiaobian, fabutime FROM strategy_news ORDER BY sort, news_id LIMIT ? OFFSET ?",
        { paging.size, paging.offset })));
    // The client gets the id as a string. The get call throws on anything but a number, so the
    // query must not cast news_id to text.
    for (auto& entry : list)
        entry["news_id"] = std::to_string(entry["news_id"].get<std::int64_t>());
    data["list"] = std::move(list);
    return Reply::ok(strategyReplyData(database, data));
}

// One article by "news_id": "info" and, when the article names a game, "gameinfo".
Reply strategyInfo(HandlerContext& context)
{
    Database& database = context.database;
    const std::string id = context.request.value("news_id");
    // Eighteen digits always fit a signed 64-bit integer, so std::stoll cannot overflow. A
    // malformed id gets the same answer as an unknown one.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return Reply::error("文章不存在");
    auto rows = database.query("SELECT title, xiaobian, fabutime, hits, extend_1, content, gameid FROM strategy_news WHERE news_id = ?",
        { std::stoll(id) });
    if (rows.empty())
        return Reply::error("文章不存在");
    const auto& row = rows[0];
    Json info;
    for (const char* key : { "title", "xiaobian", "fabutime", "hits", "extend_1", "content" })
        info[key] = Database::text(row, key);
    Json data;
    data["info"] = std::move(info);
    // A null gameid means the article names no game. An id without a row in games also just leaves
    // "gameinfo" out, and the article is still sent.
    if (!std::holds_alternative<std::nullptr_t>(row.at("gameid"))) {
        auto games = database.query("SELECT gameid, gameicon, gamename FROM games WHERE gameid = ?", { row.at("gameid") });
        if (!games.empty()) {
            Json game = strategyParsed(CatalogueJson::object(games[0]));
            game["gameid"] = Database::text(games[0], "gameid");
            data["gameinfo"] = std::move(game);
        }
    }
    return Reply::ok(strategyReplyData(database, data));
}

}

void registerStrategyActions(HandlerTable& table)
{
    table.add("strategy_newslist", strategyForUsers(strategyNewsList));
    table.add("strategy_info", strategyForUsers(strategyInfo));
}

}
