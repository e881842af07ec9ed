/*
 * Answers the list of trial tasks and the details of a single one. Both handlers select through
 * trialColumns and build on trialRecord, so a task looks the same in the list and in its details.
 * The list is open to anyone, while the details need a live session. Each reply is dumped to text
 * first and passed through expandHosts last.
 */
#include "sandbox/actions/Actions.h"

#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Compact output; invalid UTF-8 in a stored text is replaced where the default handler would
// throw.
std::string trialText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A trial's list record: its id, its game and its highest reward in points.
Json trialRecord(const Database::Row& row)
{
    return Json { { "tid", Database::integer(row, "tid") }, { "gameid", Database::text(row, "gameid") },
        { "gamename", Database::text(row, "gamename") }, { "gameicon", Database::text(row, "gameicon") },
        { "total", Database::integer(row, "total") } };
}

// Ends with the FROM clause and its joins, so a caller appends only its WHERE or ORDER BY. The
// LEFT JOIN keeps games without a details row, and COALESCE then gives them 0 and "".
constexpr const char* trialColumns
    = "t.tid, t.gameid, t.total, t.intro, g.gamename, g.gameicon, g.client_type, g.game_download_url, "
      "COALESCE(d.is_ios_lost, 0) AS is_ios_lost, COALESCE(d.game_download_error, '') AS game_download_error "
      "FROM trial_tasks t JOIN games g ON g.gameid = t.gameid LEFT JOIN game_details d ON d.gameid = t.gameid";

// "trial_list": the trial tasks, `pagecount` a page (at most 50); "data" "" past them.
Reply trialList(HandlerContext& context)
{
    const Paging paging = Paging::of(context.request, 10);
    auto rows = context.database.query(
        std::string("SELECT ") + trialColumns + " ORDER BY t.sort, t.tid LIMIT ? OFFSET ?", { paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    Json list = Json::array();
    for (const auto& row : rows)
        list.push_back(trialRecord(row));
    // Working on the whole text covers every address in the list in one pass.
    return Reply::ok(CatalogueJson::expandHosts(context.database, trialText(list)));
}

// Digits only and at most 18 of them, which stays below the 19-digit maximum of a 64-bit integer,
// so the conversion cannot throw.
std::optional<std::int64_t> trialId(const DecodedRequest& request)
{
    const std::string text = request.value("tid");
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// "trial_info": one task for a logged-in user: the list record, its introduction, its steps and
// the game record the download button needs.
Reply trialInfo(HandlerContext& context)
{
    if (Sessions::liveUid(context) == 0)
        return Sessions::noLogin();
    auto& database = context.database;
    auto tid = trialId(context.request);
    // A malformed id skips the query and yields no rows, so it gets the same reply as an unknown
    // task. Past the check below, tid therefore holds a value.
    auto rows = tid ? database.query(std::string("SELECT ") + trialColumns + " WHERE t.tid = ?", { *tid })
                    : std::vector<Database::Row> {};
    if (rows.empty())
        return Reply::error("试玩任务不存在");
    const auto& row = rows.front();
    Json data = trialRecord(row);
    data["intro"] = Database::text(row, "intro");
    Json steps = Json::array();
    for (const auto& step : database.query("SELECT title, points FROM trial_steps WHERE tid = ? ORDER BY step", { *tid }))
        steps.push_back(Json { { "title", Database::text(step, "title") }, { "points", Database::integer(step, "points") } });
    data["task_list"] = std::move(steps);
    data["game"] = Json { { "gameid", Database::text(row, "gameid") }, { "gamename", Database::text(row, "gamename") },
        { "gameicon", Database::text(row, "gameicon") }, { "client_type", Database::integer(row, "client_type") },
        { "is_ios_lost", Database::integer(row, "is_ios_lost") }, { "game_download_url", Database::text(row, "game_download_url") },
        { "game_download_error", Database::text(row, "game_download_error") } };
    return Reply::ok(CatalogueJson::expandHosts(database, trialText(data)));
}

}

// Trial play: the task list and one task.
void registerTrialActions(HandlerTable& table)
{
    table.add("trial_list", trialList);
    table.add("trial_info", trialInfo);
}

}
