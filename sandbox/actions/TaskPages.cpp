/*
 * Keeps the per-day facts that task pages report. recordReservation writes the progress row that
 * reserveTaskStatus later reads, and the two meet only because both reduce `now` with
 * Clock::dayStart. signedOn expects a day start its caller has already computed.
 */
#include "sandbox/actions/TaskPages.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/actions/CatalogueJson.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

bool TaskPages::signedOn(Database& database, std::int64_t uid, std::int64_t day)
{
    return !database.query("SELECT 1 FROM sign_ins WHERE uid = ? AND day = ?", { uid, day }).empty();
}

std::string TaskPages::illustration(Database& database, const std::string& action)
{
    using Json = nlohmann::ordered_json;
    auto rows = database.query("SELECT * FROM task_illustrations WHERE action = ?", { action });
    // These are two quote characters, a valid JSON text, so a caller can parse the result without
    // a special case.
    if (rows.empty())
        return "\"\"";
    const auto& row = rows.front();
    Json card;
    for (const char* key : { "illustration_pic", "title", "title2", "page_type" })
        card[key] = Database::text(row, key);
    card["param"] = Json::parse(Database::text(row, "param"), nullptr, false);
    return CatalogueJson::expandHosts(database, card.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TaskPages::recordReservation(Database& database, std::int64_t uid, std::int64_t now)
{
    // A row that conflicts with a stored one is skipped, so a repeated reservation does not reset
    // a claim already made that day.
    database.run("INSERT OR IGNORE INTO daily_task_progress (uid, tid, day, finished_count) VALUES (?, ?, ?, 1)",
        { uid, reserveTaskId, Clock::dayStart(now) });
}

std::string TaskPages::reserveTaskStatus(Database& database, std::int64_t uid, std::int64_t now)
{
    auto rows = database.query("SELECT finished_count, claimed FROM daily_task_progress WHERE uid = ? AND tid = ? AND day = ?",
        { uid, reserveTaskId, Clock::dayStart(now) });
    if (rows.empty())
        return "0";
    // Claimed is tested first, since a claimed row can also carry a finished count and would
    // otherwise read as "1".
    if (Database::text(rows.front(), "claimed") != "0")
        return "10";
    return Database::text(rows.front(), "finished_count") != "0" ? "1" : "0";
}

}
