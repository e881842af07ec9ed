#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

constexpr std::int64_t trialSeconds = 7 * Clock::daySeconds;

// The one-time seven-day trial: the membership's end (E) moves on by seven days from now or
// from a later end; a new member's higher kind (V) ends now, so the trial is the plain kind.
Reply grantVipTrial(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    bool granted = false;
    database.inTransaction([&] {
        if (!database.query("SELECT 1 FROM vip_trials WHERE uid = ?", { uid }).empty())
            return;
        database.run("INSERT INTO vip_trials (uid, granted) VALUES (?, ?)", { uid, now });
        auto members = database.query("SELECT endtime FROM vip_members WHERE uid = ?", { uid });
        if (members.empty()) {
            database.run("INSERT INTO vip_members (uid, endtime, endtime_vip) VALUES (?, ?, ?)", { uid, now + trialSeconds, now });
        } else {
            const std::int64_t end = std::stoll(Database::text(members.front(), "endtime"));
            database.run("UPDATE vip_members SET endtime = ? WHERE uid = ?", { (end > now ? end : now) + trialSeconds, uid });
        }
        granted = true;
    });
    if (!granted)
        return Reply::error("您已试用过PLUS会员，每个用户仅可试用一次");
    return Reply::ok({}, "试用成功");
}

}

void registerVipTrialActions(HandlerTable& table) { table.add("user_vip_tester", grantVipTrial); }

}
