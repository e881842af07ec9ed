/*
 * Stores the client's reports of slow requests in a table that trims itself. The handler checks
 * the reported time, inserts the report, then deletes the rows that have dropped out of the newest
 * ones.
 */
#include "sandbox/actions/SlowResponseActions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

// The longest time a report carries, in milliseconds (the client caps it at 10,000).
constexpr std::size_t timeDigits = 6;

// "monitor_slow_response": "api_name" (the slow request's text) and "response_time" (ms).
Reply recordSlowResponse(HandlerContext& context)
{
    const std::string time = context.request.value("response_time");
    // Accepts one to six digits and nothing else, so std::stoll below can neither throw nor
    // overflow.
    if (time.empty() || time.size() > timeDigits || time.find_first_not_of("0123456789") != std::string::npos)
        return Reply::error("参数错误");
    Database& database = context.database;
    database.run("INSERT INTO slow_responses (uid, api_name, response_time, logged) VALUES (?, ?, ?, ?)",
        { Sessions::liveUid(context), context.request.value("api_name").substr(0, SlowResponseActions::nameBytes), std::stoll(time),
            context.clock.now() });
    // Must follow the insert, because it counts back from the new row's id: after id 250, ids up
    // to 50 go.
    database.run("DELETE FROM slow_responses WHERE id <= ?",
        { database.lastInsertId() - static_cast<std::int64_t>(SlowResponseActions::kept) });
    return Reply::ok();
}

}

void registerSlowResponseActions(HandlerTable& table) { table.add("monitor_slow_response", recordSlowResponse); }

}
