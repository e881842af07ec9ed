#include "sandbox/actions/Actions.h"

#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/LotteryActions.h"
#include "sandbox/actions/TaskRows.h"

#include <string>

namespace Sandbox {

namespace {

// The tasks done by reading their explanation on the rookie page.
constexpr std::int64_t firstReadTask = 4;
constexpr std::int64_t lastReadTask = 5;

// The rookie tasks in order, each with the session user's status (10 claimed, 1 done, else 0), done
// once or not yet.
Reply newbieTaskList(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto rows = context.database.query("SELECT t.*, COALESCE(p.status, 0) AS status, CASE WHEN COALESCE(p.status, 0) != 0 THEN 1 ELSE 0 END "
                                       "AS finished_count, 1 AS task_count FROM newbie_tasks t "
                                       "LEFT JOIN newbie_task_progress p ON p.tid = t.tid AND p.uid = ? ORDER BY t.sort, t.tid",
        { uid });
    return Reply::ok(TaskRows::list(rows));
}

// Marks rookie task 4 or 5 done for the session user; a done or claimed task stays as it is.
Reply finishedTask(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    const std::string tidText = context.request.value("tid");
    std::int64_t tid = 0;
    for (std::int64_t candidate = firstReadTask; candidate <= lastReadTask; ++candidate)
        if (tidText == std::to_string(candidate))
            tid = candidate;
    if (tid == 0)
        return Reply::error("任务不存在");
    context.database.run("INSERT INTO newbie_task_progress (uid, tid, status) VALUES (?, ?, 1) ON CONFLICT (uid, tid) DO NOTHING",
        { uid, tid });
    return Reply::ok();
}

}

// The rookie tasks, the lucky wheel and trial play.
void registerTaskActions(HandlerTable& table)
{
    table.add("community_newbie_tasklist", newbieTaskList);
    table.add("community_finished_task", finishedTask);
    registerLotteryActions(table);
    registerTrialActions(table);
}

}
