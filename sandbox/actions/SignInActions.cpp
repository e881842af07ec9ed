#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/LedgerActions.h"
#include "sandbox/actions/TaskPages.h"
#include "sandbox/actions/VipMembers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Days before today listed in "sign_list", which ends with today and tomorrow.
constexpr std::int64_t signListPastDays = 18;

// The points of the n-th day in a row (n ≥ 1).
std::int64_t signPoints(std::int64_t dayInRow, bool plus)
{
    return std::min<std::int64_t>(10 * dayInRow, 50) + (plus ? 5 : 0);
}

// What a user's sign-ins say on the day of `now`.
struct SignState {
    std::map<std::int64_t, std::int64_t> paid; // day → points that sign-in paid
    std::int64_t today { 0 };
    bool signedToday { false };
    std::int64_t runBeforeToday { 0 }; // days in a row ending yesterday
    bool plus { false };

    SignState(Database& database, std::int64_t uid, std::int64_t now)
        : today(Clock::dayStart(now))
        , plus(VipMembers::kindOf(database, uid, now) == VipMembers::Plus)
    {
        for (const auto& row : database.query("SELECT day, integral FROM sign_ins WHERE uid = ?", { uid }))
            paid[std::stoll(Database::text(row, "day"))] = std::stoll(Database::text(row, "integral"));
        signedToday = paid.contains(today);
        for (std::int64_t day = today - Clock::daySeconds; paid.contains(day); day -= Clock::daySeconds)
            ++runBeforeToday;
    }
    // Today's points: paid, or what a sign-in now pays.
    std::int64_t todayPoints() const { return signedToday ? paid.at(today) : signPoints(runBeforeToday + 1, plus); }
    // Tomorrow's, once today is signed.
    std::int64_t tomorrowPoints() const { return signPoints(runBeforeToday + 2, plus); }
};

// "community_sign_page": the days from 18 before today to tomorrow, the run and the total.
Reply signPage(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const SignState state(database, uid, context.clock.now());
    Json days = Json::array();
    for (std::int64_t offset = -signListPastDays; offset <= 1; ++offset) {
        const std::int64_t day = state.today + offset * Clock::daySeconds;
        const auto paid = state.paid.find(day);
        Json entry;
        entry["day_time"] = Clock::format(day, "%m-%d");
        if (offset == 0)
            entry["integral"] = state.todayPoints();
        else if (offset == 1)
            entry["integral"] = state.tomorrowPoints();
        else
            entry["integral"] = paid != state.paid.end() ? paid->second : signPoints(1, state.plus);
        entry["is_sign"] = paid != state.paid.end() ? 1 : 0;
        entry["is_today"] = offset == 0 ? 1 : (offset < 0 ? 0 : 2);
        days.push_back(std::move(entry));
    }
    Json data;
    data["sign_list"] = std::move(days);
    data["continued_days"] = state.runBeforeToday + (state.signedToday ? 1 : 0);
    data["signed_days"] = static_cast<std::int64_t>(state.paid.size());
    data["day_time"] = Clock::format(state.today, "%Y-%m-%d");
    data["sign_integral"] = state.signedToday ? state.tomorrowPoints() : state.todayPoints();
    data["integral"] = LedgerActions::points(database, uid);
    data["sign_illustration"] = Json::parse(TaskPages::illustration(database, "community_sign_page"));
    return Reply::ok(data.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// "community_sign": once per user and platform day; the points go to the user with a ledger row.
Reply signToday(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    const SignState state(database, uid, now);
    if (state.signedToday)
        return Reply::error("今天已经签到过了，明天再来吧");
    const std::int64_t points = state.todayPoints();
    database.run("INSERT INTO sign_ins (uid, day, integral) VALUES (?, ?, ?)", { uid, state.today, points });
    if (!LedgerActions::movePoints(database, uid, points, now, "每日签到",
            "连续签到" + std::to_string(state.runBeforeToday + 1) + "天"))
        throw std::runtime_error("community_sign: unknown user");
    Json data;
    data["integral"] = points;
    return Reply::ok(data.dump(), "签到成功");
}

}

void registerSignInActions(HandlerTable& table)
{
    table.add("community_sign_page", signPage);
    table.add("community_sign", signToday);
}

}
