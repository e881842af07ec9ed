/*
 * Answers one action with a JSON object describing the signed-in user's tasks. Each status is
 * worked out at request time from the progress, sign-in and order tables, partly by counting
 * queries here and partly by the day rules in TaskPages. The clock is read once, and the day start
 * taken from it feeds the per-day queries. Host placeholders are expanded last, over the dumped
 * text.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/TaskPages.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The query must name its counted column "n", because the result is read back under that name.
std::int64_t centreCount(Database& database, const std::string& sql, const std::vector<Database::Value>& parameters)
{
    auto rows = database.query(sql, parameters);
    return rows.empty() ? 0 : std::stoll(Database::text(rows.front(), "n"));
}

// "1" once every rookie task's reward is claimed, else "0".
std::string newbieTaskStatus(Database& database, std::int64_t uid)
{
    // The user id sits in the join condition, so a task without a progress row survives with a
    // null status and counts as open. With three tasks at status 10, 1 and no row, two are open
    // and the answer is "0".
    const std::int64_t open = centreCount(database,
        "SELECT COUNT(*) AS n FROM newbie_tasks t LEFT JOIN newbie_task_progress p ON p.tid = t.tid AND p.uid = ? "
        "WHERE COALESCE(p.status, 0) != 10",
        { uid });
    return open == 0 ? "1" : "0";
}

// "1" once every daily task but the reservation task is claimed today, else "0".
std::string dailyTaskStatus(Database& database, std::int64_t uid, std::int64_t day)
{
    // The day is part of the join, so yesterday's claim does not match and the task is open again
    // today. The reservation task is left out because the reply reports it separately.
    const std::int64_t open = centreCount(database,
        "SELECT COUNT(*) AS n FROM daily_tasks t LEFT JOIN daily_task_progress p ON p.tid = t.tid AND p.uid = ? AND p.day = ? "
        "WHERE t.tid != ? AND COALESCE(p.claimed, 0) = 0",
        { uid, day, TaskPages::reserveTaskId });
    return open == 0 ? "1" : "0";
}

// The trial rows of the older task centre, with their games' names and icons.
Json centreTrials(Database& database)
{
    Json list = Json::array();
    // The inner join drops a trial whose game has no row in games.
    for (const auto& row : database.query("SELECT t.tid, t.total, g.gamename, g.gameicon FROM task_centre_trials t "
                                          "JOIN games g ON g.gameid = t.gameid ORDER BY t.sort, t.tid")) {
        Json trial;
        trial["tid"] = std::stoll(Database::text(row, "tid"));
        trial["gamename"] = Database::text(row, "gamename");
        trial["gameicon"] = Database::text(row, "gameicon");
        trial["total"] = std::stoll(Database::text(row, "total"));
        list.push_back(std::move(trial));
    }
    return list;
}

// "community_task_center": the rookie, daily and reservation tasks' state of the user's day,
// with what the older task centre reads (trials, today's sign-in and payment, illustration).
Reply taskCentre(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    // The day start and the reservation status both come from this one reading, so a request
    // around midnight cannot mix two days.
    const std::int64_t now = context.clock.now();
    const std::int64_t today = Clock::dayStart(now);
    Json data;
    data["newbie_task_status"] = newbieTaskStatus(database, uid);
    data["daily_task_status"] = dailyTaskStatus(database, uid, today);
    auto reserveTask = database.query("SELECT description FROM daily_tasks WHERE tid = ?", { TaskPages::reserveTaskId });
    data["daily_task_reserver"] = { { "task_status", TaskPages::reserveTaskStatus(database, uid, now) },
        { "description", reserveTask.empty() ? std::string() : Database::text(reserveTask.front(), "description") } };
    Json trials = centreTrials(database);
    // The size is taken before the list is moved into the reply on the next line.
    data["trial_count"] = static_cast<std::int64_t>(trials.size());
    data["trial_list"] = std::move(trials);
    data["sign_status"] = TaskPages::signedOn(database, uid, today) ? 1 : 0;
    data["today_pay_status"]
        = centreCount(database, "SELECT COUNT(*) AS n FROM pay_gold_orders WHERE uid = ? AND paid != 0 AND created >= ?", { uid, today }) > 0
        ? 1
        : 0;
    // The illustration arrives as JSON text. Parsing it nests it as an object instead of a quoted
    // string, and the text for "no illustration" parses to an empty string.
    data["center_illustration"] = Json::parse(TaskPages::illustration(database, "community_task_center"));
    // The replace handler swaps invalid UTF-8 from the database for a substitute character, where
    // the default would throw.
    return Reply::ok(CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

}

void registerTaskCentreActions(HandlerTable& table) { table.add("community_task_center", taskCentre); }

}
