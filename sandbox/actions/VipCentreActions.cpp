/*
 * Serves the membership centre, the daily reward, the purchase records and the member-day rebate.
 * The first three are registered in the handler table, while the rebate is reached by path through
 * serveVipActivityPost. Each starts by resolving the live user and stops when there is none. Daily
 * claims and rebates are both keyed by the start of the sandbox day, so every check and write for
 * a day must take it from Clock::dayStart.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/VipMembers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t vipRecordLimit = 50;
constexpr int vipDailyCoins = 5;

// Invalid UTF-8 in stored text is replaced in the output; the default handler would throw.
std::string vipDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Empty text counts as 0 because std::stoll throws on it.
std::int64_t vipInteger(const Database::Row& row, const std::string& column)
{
    const std::string text = Database::text(row, column);
    return text.empty() ? 0 : std::stoll(text);
}

bool vipClaimedToday(Database& database, std::int64_t uid, std::int64_t now)
{
    return !database.query("SELECT 1 FROM vip_ptb_claims WHERE uid = ? AND day = ?", { uid, Clock::dayStart(now) }).empty();
}

Reply vipCentre(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    Json data;
    Json terms = Json::array();
    for (const auto& row : database.query("SELECT * FROM vip_terms ORDER BY term")) {
        Json term;
        for (const char* key : { "total", "total_twd", "total_2", "preferential_amount", "expiry_time" })
            term[key] = Database::text(row, key);
        terms.push_back(std::move(term));
    }
    data["amount_arr"] = std::move(terms);
    // Both columns hold JSON as text. They are parsed so that they go out as nested values and not
    // as quoted strings; without a settings row the two keys are left out.
    auto settings = database.query("SELECT pay_sort, rate_arr FROM vip_centre WHERE id = 1");
    if (!settings.empty()) {
        data["pay_sort"] = Json::parse(Database::text(settings.front(), "pay_sort"), nullptr, false);
        data["rate_arr"] = Json::parse(Database::text(settings.front(), "rate_arr"), nullptr, false);
    }
    // 1 means today's reward has already been taken.
    data["get_ptb"] = vipClaimedToday(database, uid, now) ? 1 : 0;
    // A user without a membership row gets no "user_vip" key at all, which differs from one whose
    // dates are 0.
    auto member = database.query("SELECT endtime, endtime_vip FROM vip_members WHERE uid = ?", { uid });
    if (!member.empty())
        data["user_vip"] = { { "endtime", vipInteger(member.front(), "endtime") },
            { "endtime_vip", vipInteger(member.front(), "endtime_vip") } };
    // Counts every membership row, including those whose dates have passed.
    auto count = database.query("SELECT COUNT(*) AS n FROM vip_members");
    data["vip_count"] = std::to_string(vipInteger(count.front(), "n"));
    return Reply::ok(vipDump(data));
}

// The daily reward: once per sandbox day; an ordinary member takes the 3-yuan voucher ("3"), a
// PLUS member 5 coins ("1") or the 5-yuan voucher ("2").
Reply vipDailyClaim(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    const int kind = VipMembers::kindOf(database, uid, now);
    if (kind == 0)
        return Reply::error("您还不是会员，请先开通会员");
    const std::string typeId = context.request.value("typeid");
    // The allowed types depend on the kind: an ordinary member sending "1" is refused, and so is a
    // PLUS member sending "3".
    if ((kind == 1 && typeId != "3") || (kind == 2 && typeId != "1" && typeId != "2"))
        return Reply::error("领取类型错误");
    // The insert is itself the check for an earlier claim: an ignored row changes nothing, the
    // count is not 1, and the method returns before any coins are added.
    if (database.run("INSERT OR IGNORE INTO vip_ptb_claims (uid, day, typeid) VALUES (?, ?, ?)",
            { uid, Clock::dayStart(now), typeId })
        != 1)
        return Reply::error("今日已领取");
    // Coins are written back as text with two decimals, so "10.50" plus 5 becomes "15.50".
    if (typeId == "1")
        database.run("UPDATE users SET coins = printf('%.2f', CAST(coins AS REAL) + ?) WHERE uid = ?",
            { std::int64_t(vipDailyCoins), uid });
    return Reply::ok();
}

Reply vipRecords(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    Json list = Json::array();
    // The id orders records that share an addtime, newest first.
    for (const auto& row : context.database.query(
             "SELECT * FROM vip_records WHERE uid = ? ORDER BY addtime DESC, id DESC LIMIT ?", { uid, vipRecordLimit })) {
        list.push_back({ { "id", vipInteger(row, "id") }, { "addtime", vipInteger(row, "addtime") },
            { "remarks", Database::text(row, "remarks") }, { "expiry_time", Database::text(row, "expiry_time") } });
    }
    return Reply::ok(vipDump(list));
}

// "%w" numbers the weekdays from Sunday as 0, so "2" is Tuesday.
bool vipIsMemberDay(std::int64_t now) { return Clock::format(now, "%w") == "2"; }

// Today's unclaimed member-day amount; 0 outside member day.
double vipDayAmount(Database& database, std::int64_t uid, std::int64_t now)
{
    if (!vipIsMemberDay(now))
        return 0;
    auto rows = database.query("SELECT total FROM vip_day_rebates WHERE uid = ? AND day = ? AND claimed = 0",
        { uid, Clock::dayStart(now) });
    // The leading "0" lets empty text parse as 0 where std::stod would throw; "12.50" becomes
    // "012.50", which is still 12.5.
    return rows.empty() ? 0 : std::stod("0" + Database::text(rows.front(), "total"));
}

std::string vipAmountText(double amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

}

void registerVipCentreActions(HandlerTable& table)
{
    table.add("user_vip_center_v2", vipCentre);
    table.add("get_vip_ptb", vipDailyClaim);
    table.add("user_vip_record", vipRecords);
}

// Returns nothing for a path that is not its own, leaving the caller to go on. Both paths share
// the login and real-name checks; init only reports the amount, and getPtb pays it.
std::optional<Reply> serveVipActivityPost(HandlerContext& context, const std::string& path)
{
    const bool claim = path == "/index.php/VipActivity/getPtb";
    if (!claim && path != "/index.php/VipActivity/init")
        return std::nullopt;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty() || Database::text(users.front(), "real_name").empty())
        return Reply::envelope("empty_idcard", "请先完成实名认证");
    const std::int64_t now = context.clock.now();
    const double amount = vipDayAmount(database, uid, now);
    if (!claim) {
        Json data;
        data["total"] = vipAmountText(amount);
        data["vip_day"] = vipIsMemberDay(now) ? 1 : 0;
        return Reply::ok(vipDump(data));
    }
    // The amount is 0 outside member day too, so the day must be tested first for the user to get
    // the matching refusal.
    if (!vipIsMemberDay(now))
        return Reply::error("当前不是会员日！");
    if (amount <= 0)
        return Reply::error("没有可领取的额度！");
    // Paid only by the update that claims today's amount, together with it.
    bool paid = false;
    database.inTransaction([&] {
        // The amount was read before the transaction. If another claim got in between, the row has
        // claimed = 1, no row changes, and the lambda leaves before the coins are touched.
        if (database.run("UPDATE vip_day_rebates SET claimed = 1 WHERE uid = ? AND day = ? AND claimed = 0", { uid, Clock::dayStart(now) }) != 1)
            return;
        // The amount is bound as text, 12.5 as "12.50", hence the cast back to a number.
        database.run("UPDATE users SET coins = printf('%.2f', CAST(coins AS REAL) + CAST(? AS REAL)) WHERE uid = ?",
            { vipAmountText(amount), uid });
        paid = true;
    });
    if (!paid)
        return Reply::error("没有可领取的额度！");
    return Reply::ok();
}

}
