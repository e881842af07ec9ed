/*
 * Lists the daily tasks, counts how often they are done and pays the rewards of daily and rookie
 * tasks. recordDone raises finished_count, dailyTaskList derives the shown status from it, and
 * claimTaskReward picks the claim function that checks and pays. Daily progress is keyed by user,
 * task and start of day, so a new day simply finds no row and starts at zero without any reset.
 * Rookie progress has no day and keeps its status in the table.
 */
#include "sandbox/actions/DailyTaskActions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/TaskRows.h"

#include <string>

namespace Sandbox {

namespace {

// Both values are also stored in or compared with newbie_task_progress.status, so changing them
// would misread existing rows.
constexpr std::int64_t claimedStatus = 10;
constexpr std::int64_t claimableStatus = 1;
// A claim whose points could not be paid: nothing is recorded.
constexpr const char* unpaidRefusal = "奖励发放失败";

// The day and uid are conditions of the LEFT JOIN, not of a WHERE, so tasks without progress today
// still appear with count 0. The shown count is capped: a task asking for 3 and done 5 times shows
// 3, with status 1 until it is claimed.
Reply dailyTaskList(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    const std::int64_t day = Clock::dayStart(context.clock.now());
    // 10 claimed, 1 done as often as the task asks, else 0.
    auto rows = context.database.query(
        "SELECT t.*, MIN(COALESCE(p.finished_count, 0), t.task_count) AS finished_count, "
        "CASE WHEN COALESCE(p.claimed, 0) != 0 THEN ? WHEN COALESCE(p.finished_count, 0) >= t.task_count THEN ? ELSE 0 END AS status "
        "FROM daily_tasks t LEFT JOIN daily_task_progress p ON p.tid = t.tid AND p.uid = ? AND p.day = ? ORDER BY t.sort, t.tid",
        { claimedStatus, claimableStatus, uid, day });
    return Reply::ok(TaskRows::list(rows));
}

// Pays a finished rookie task's points once per user, with a ledger row; claimed only when paid.
Reply claimRookieReward(HandlerContext& context, std::int64_t uid, const Database::Row& task)
{
    auto& database = context.database;
    const std::int64_t tid = TaskRows::number(task, "tid");
    // Carries the reason out of the lambda, whose return ends only the lambda itself. Still empty
    // afterwards means the reward was paid.
    std::string refusal;
    // The check, the payment and the mark belong in one transaction: apart, a second claim could
    // still read status 1 before the first one set 10, and be paid again.
    database.inTransaction([&] {
        auto progress = database.query("SELECT status FROM newbie_task_progress WHERE uid = ? AND tid = ?", { uid, tid });
        const std::int64_t status = progress.empty() ? 0 : TaskRows::number(progress.front(), "status");
        // Tested before the claimable check, because 10 also differs from 1 and a repeated claim
        // would otherwise be told that the task is unfinished.
        if (status == claimedStatus) {
            refusal = "奖励已领取";
            return;
        }
        if (status != claimableStatus) {
            refusal = "任务尚未完成";
            return;
        }
        // The points move first and the mark follows, so a failed payment leaves the task
        // claimable for another try.
        if (!LedgerActions::movePoints(database, uid, TaskRows::number(task, "reward_integral"), context.clock.now(), "新手任务",
                Database::text(task, "task_name"))) {
            refusal = unpaidRefusal;
            return;
        }
        // The row is sure to exist here: a missing one reads as status 0 and was refused above.
        database.run("UPDATE newbie_task_progress SET status = ? WHERE uid = ? AND tid = ?", { claimedStatus, uid, tid });
    });
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok({}, "领取成功");
}

// Pays a finished daily task's points once per user and sandbox day, with a ledger row; claimed
// only when paid.
Reply claimDailyReward(HandlerContext& context, std::int64_t uid, const Database::Row& task)
{
    auto& database = context.database;
    const std::int64_t tid = TaskRows::number(task, "tid");
    // Worked out once, so the progress read and the update below use the same day even if midnight
    // passes in between.
    const std::int64_t day = Clock::dayStart(context.clock.now());
    std::string refusal;
    database.inTransaction([&] {
        auto progress = database.query("SELECT * FROM daily_task_progress WHERE uid = ? AND tid = ? AND day = ?", { uid, tid, day });
        // Compares the raw count with the task's current task_count; no stored status is involved.
        // No row for today counts as unfinished, so yesterday's progress cannot be claimed.
        if (progress.empty() || TaskRows::number(progress.front(), "finished_count") < TaskRows::number(task, "task_count")) {
            refusal = "任务尚未完成";
            return;
        }
        // A flag of its own is needed because finished_count stays at or above the target after
        // the claim and may keep growing.
        if (TaskRows::number(progress.front(), "claimed") != 0) {
            refusal = "奖励已领取";
            return;
        }
        if (!LedgerActions::movePoints(database, uid, TaskRows::number(task, "reward_integral"), context.clock.now(), "每日任务",
                Database::text(task, "task_name"))) {
            refusal = unpaidRefusal;
            return;
        }
        database.run("UPDATE daily_task_progress SET claimed = 1 WHERE uid = ? AND tid = ? AND day = ?", { uid, tid, day });
    });
    if (!refusal.empty())
        return Reply::error(refusal);
    return Reply::ok({}, "领取成功");
}

// A rookie or a daily task's reward, by "tid".
Reply claimTaskReward(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    const std::string tidText = context.request.value("tid");
    // Comparing as text avoids parsing the request: "7" finds tid 7, while "07" or "7x" finds
    // nothing. Rookie tasks are searched first, so they win if both tables hold the same tid.
    auto rookie = context.database.query("SELECT * FROM newbie_tasks WHERE CAST(tid AS TEXT) = ?", { tidText });
    if (!rookie.empty())
        return claimRookieReward(context, uid, rookie.front());
    auto daily = context.database.query("SELECT * FROM daily_tasks WHERE CAST(tid AS TEXT) = ?", { tidText });
    if (!daily.empty())
        return claimDailyReward(context, uid, daily.front());
    return Reply::error("任务不存在");
}

}

void registerDailyTaskActions(HandlerTable& table)
{
    table.add("community_daily_tasklist", dailyTaskList);
    table.add("community_task_reward", claimTaskReward);
}

bool DailyTaskActions::recordDone(Server& server, std::int64_t uid, std::int64_t tid)
{
    bool known = false;
    const std::int64_t day = Clock::dayStart(server.clock().now());
    server.withDatabase([&](Database& database) {
        // Checked first so that an unknown tid leaves no progress row; known then stays false.
        if (database.query("SELECT 1 FROM daily_tasks WHERE tid = ?", { tid }).empty())
            return;
        known = true;
        // The first doing of the day inserts a row with count 1, and later ones add 1 to it. The
        // conflict branch leaves claimed alone, so doing a task again does not reopen its reward.
        database.run("INSERT INTO daily_task_progress (uid, tid, day, finished_count) VALUES (?, ?, ?, 1) "
                     "ON CONFLICT (uid, tid, day) DO UPDATE SET finished_count = finished_count + 1",
            { uid, tid, day });
    });
    return known;
}

}
