/*
 * Serves a user's own rebate applications: reading one, listing them, withdrawing one and naming
 * the reasons for a withdrawal. Each handler starts from the live session user, and its queries on
 * applications carry that uid, so ownership is decided in the SQL and not afterwards. The two
 * handlers that take an "apply_id" share one check that yields either a usable target or a ready
 * refusal. Status is the state that ties it together: filing writes 1, withdrawing moves 1 to -1,
 * and the two server-side helpers file an application or move it on without a request.
 */
#include "sandbox/actions/RebateApplyActions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Records answered at most; a user keeps few applications.
constexpr int rebateRecordLimit = 200;

// Invalid UTF-8 in stored text is replaced while dumping; the library's default handler would
// throw and lose the whole reply.
std::string rebateDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Accepts plain digits only, so signs, spaces and empty text give nothing. "0" and "007" pass, as
// 0 and 7.
std::optional<std::int64_t> rebateId(const std::string& text)
{
    // Twelve digits stay far below the 64-bit limit, so std::stoll below cannot throw for range;
    // the digit test rules out its other exception.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Reads a number by way of the column's text, so it does not depend on the type the value is held
// as.
std::int64_t rebateNumber(const Database::Row& row, const std::string& column)
{
    // atoll reports no errors: text that does not begin with a number gives 0.
    return std::atoll(Database::text(row, column).c_str());
}

// A recharge amount as text: "200" for a whole one, "12.5" otherwise.
std::string rebateAmount(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    // Only a floating-point amount needs shaping; a value held as anything else is passed on as
    // its own text.
    if (!std::holds_alternative<double>(value))
        return Database::text(row, column);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::get<double>(value));
    std::string amount = text;
    // 200.0 prints as "200.00", and the loop stops at the point, leaving "200."; the next step
    // then gives "200". 12.5 prints as "12.50" and becomes "12.5". The point always printed by
    // "%.2f" protects the zeros of the whole part.
    while (amount.back() == '0')
        amount.pop_back();
    if (amount.back() == '.')
        amount.pop_back();
    return amount;
}

// The recharge day as the lists show it.
std::string rebateDay(const Database::Row& row) { return Clock::format(rebateNumber(row, "day_time"), "%Y-%m-%d"); }

// Everything between SELECT and WHERE, ending in a space so that a caller can append its condition
// directly. The left joins keep an application listed even when its game, recharge or rebate
// activity has no row; the joined columns are then null.
constexpr const char* rebateColumns = "a.apply_id, a.gameid, a.sid, a.xh_username, a.xh_showname, a.day_time, a.usable_total, "
                                      "a.servername, a.role_name, a.role_id, a.user_beizhu, a.prop_beizhu, a.status, a.remark, "
                                      "a.addtime, g.gamename, g.gameicon, r.amount AS default_total, rg.role_id_title, rg.role_id_tip "
                                      "FROM rebate_applications a LEFT JOIN games g ON g.gameid = a.gameid "
                                      "LEFT JOIN game_recharges r ON r.recharge_id = a.recharge_id "
                                      "LEFT JOIN rebate_games rg ON rg.gameid = a.gameid ";

// The live user and the application asked for ("apply_id"); a refusal when either is missing.
struct ApplyTarget {
    std::int64_t uid { 0 };
    std::int64_t applyId { 0 };
    // When set, the caller returns it at once; the application ID is then still 0 and must not be
    // used.
    std::optional<Reply> refusal;
};

// Checks the session and the form of the ID only. Whether the application exists and belongs to
// the user is left to the caller's SQL, which must therefore bind both applyId and uid.
ApplyTarget applyTarget(HandlerContext& context)
{
    ApplyTarget target;
    target.uid = Sessions::liveUid(context);
    // The login check comes first, so a request without a session gets the login refusal whatever
    // its ID looks like.
    if (target.uid == 0) {
        target.refusal = Sessions::noLogin();
        return target;
    }
    auto id = rebateId(context.request.value("apply_id"));
    if (!id)
        target.refusal = Reply::error("申请记录不存在");
    else
        target.applyId = *id;
    return target;
}

// "rebate_apply_info": one application of the user, with what applying again needs.
Reply applyInfo(HandlerContext& context)
{
    const ApplyTarget target = applyTarget(context);
    if (target.refusal)
        return *target.refusal;
    // With the uid in the condition, another user's application gets the same answer as one that
    // does not exist.
    auto rows = context.database.query(std::string("SELECT ") + rebateColumns + "WHERE a.apply_id = ? AND a.uid = ?", { target.applyId, target.uid });
    if (rows.empty())
        return Reply::error("申请记录不存在");
    const auto& row = rows.front();
    Json data;
    data["apply_id"] = Database::text(row, "apply_id");
    data["gameid"] = Database::text(row, "gameid");
    data["gamename"] = Database::text(row, "gamename");
    data["gameicon"] = Database::text(row, "gameicon");
    data["sid"] = Database::text(row, "sid");
    data["xh_username"] = Database::text(row, "xh_username");
    data["xh_showname"] = Database::text(row, "xh_showname");
    data["day_time"] = rebateDay(row);
    data["usable_total"] = Database::text(row, "usable_total");
    // The full amount of the recharge behind the application, while "usable_total" is the amount
    // that was applied for. After applying for 50 of a 200 recharge, the two are "50" and "200".
    data["default_total"] = rebateAmount(row, "default_total");
    data["servername"] = Database::text(row, "servername");
    data["role_name"] = Database::text(row, "role_name");
    data["role_id"] = Database::text(row, "role_id");
    // The game's role-ID label and placeholder, for applying again.
    data["role_id_title"] = Database::text(row, "role_id_title");
    data["role_id_tip"] = Database::text(row, "role_id_tip");
    data["user_beizhu"] = Database::text(row, "user_beizhu");
    data["prop_beizhu"] = Database::text(row, "prop_beizhu");
    // Sent as a JSON number, unlike the IDs and amounts around it, which are strings.
    data["status"] = rebateNumber(row, "status");
    data["remark"] = Database::text(row, "remark");
    data["addtime"] = Database::text(row, "addtime");
    return Reply::ok(rebateDump(data));
}

// "rebate_revoke_remark": the withdrawal reasons.
Reply revokeRemark(HandlerContext& context)
{
    // The reasons are the same for all users, yet the list still needs a live session.
    if (Sessions::liveUid(context) == 0)
        return Sessions::noLogin();
    Json data = Json::array();
    for (const auto& row : context.database.query("SELECT rmk_id, rmk_content FROM rebate_revoke_reasons ORDER BY rmk_id"))
        data.push_back({ { "rmk_id", Database::text(row, "rmk_id") }, { "rmk_content", Database::text(row, "rmk_content") } });
    return Reply::ok(rebateDump(data));
}

// "rebate_apply_revoke": a waiting application of the user becomes withdrawn, with the reason
// when one is named.
Reply applyRevoke(HandlerContext& context)
{
    const ApplyTarget target = applyTarget(context);
    if (target.refusal)
        return *target.refusal;
    // 0 is stored when the request names no reason.
    std::int64_t reason = 0;
    // Leaving "rmk_id" out is allowed, but sending it empty, malformed or unknown is refused and
    // withdraws nothing.
    if (context.request.has("rmk_id")) {
        auto named = rebateId(context.request.value("rmk_id"));
        if (!named || context.database.query("SELECT 1 FROM rebate_revoke_reasons WHERE rmk_id = ?", { *named }).empty())
            return Reply::error("撤回原因不存在");
        reason = *named;
    }
    bool revoked = false;
    context.database.inTransaction([&] {
        // The status test sits inside the update, so checking and changing are one step: an
        // application that has left status 1 matches no row. The reply then turns on whether
        // exactly one row changed. The resulting -1 also makes the recharge day claimable again in
        // the rebate lists.
        revoked = context.database.run("UPDATE rebate_applications SET status = -1, rmk_id = ? WHERE apply_id = ? AND uid = ? AND status = 1",
                      { reason, target.applyId, target.uid })
            == 1;
    });
    // An unknown ID, another user's application and one no longer waiting all end here with the
    // same message.
    if (!revoked)
        return Reply::error("该申请当前无法撤回");
    // The first argument is raw JSON, here an empty string as "data"; the second is the message.
    return Reply::ok("\"\"", "撤回成功");
}

// "rebate_apply_record": the user's applications, newest first; none answers "data" "".
Reply applyRecord(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // The ID breaks ties between applications filed in the same second, which keeps the order
    // stable.
    auto rows = context.database.query(
        std::string("SELECT ") + rebateColumns + "WHERE a.uid = ? ORDER BY a.addtime DESC, a.apply_id DESC LIMIT ?", { uid, rebateRecordLimit });
    if (rows.empty())
        return Reply::envelope("ok", "", "\"\"");
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back({ { "apply_id", Database::text(row, "apply_id") }, { "gameid", Database::text(row, "gameid") },
            { "gamename", Database::text(row, "gamename") }, { "gameicon", Database::text(row, "gameicon") },
            { "day_time", rebateDay(row) }, { "usable_total", Database::text(row, "usable_total") },
            { "xh_showname", Database::text(row, "xh_showname") }, { "status", rebateNumber(row, "status") } });
    return Reply::ok(rebateDump(data));
}

}

// Looks the recharge up by both its ID and the user, then copies game, sub-account and day from
// that row, so the caller supplies only the form's texts and the time. The amount applied for is
// the whole recharge.
std::int64_t RebateApplyActions::file(Server& server, const Application& application)
{
    std::int64_t applyId = 0;
    server.withDatabase([&](Database& database) {
        database.inTransaction([&] {
            auto rows = database.query("SELECT * FROM game_recharges WHERE recharge_id = ? AND uid = ?", { application.rechargeId, application.uid });
            // Leaving the lambda here writes nothing and keeps applyId at 0, which tells the
            // caller that no recharge matched.
            if (rows.empty())
                return;
            const auto& row = rows.front();
            database.run("INSERT INTO rebate_applications (uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, usable_total, "
                         "servername, role_name, role_id, user_beizhu, prop_beizhu, status, addtime) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                { application.uid, application.rechargeId, rebateNumber(row, "gameid"), Database::text(row, "sid"),
                    Database::text(row, "xh_username"), Database::text(row, "xh_showname"), rebateNumber(row, "day_time"),
                    rebateAmount(row, "amount"), application.servername, application.roleName, application.roleId, application.userBeizhu,
                    application.propBeizhu, application.addtime });
            // Read straight after the insert and inside the same transaction, before another
            // insert could change it.
            applyId = database.lastInsertId();
        });
    });
    return applyId;
}

// Runs the update on the server's database and reports whether a row was hit.
bool RebateApplyActions::setStatus(Server& server, std::int64_t applyId, int status, const std::string& remark)
{
    // 1 and -1 are turned away because they belong to other paths: filing or applying again sets
    // 1, and the user's withdrawal sets -1.
    if (status != 2 && status != 10 && status != -2)
        return false;
    bool changed = false;
    server.withDatabase([&](Database& database) {
        database.inTransaction([&] {
            // The remark is kept only for a refusal; moving to 2 or 10 blanks it, even if the
            // caller passed one.
            changed = database.run("UPDATE rebate_applications SET status = ?, remark = ? WHERE apply_id = ?",
                          { std::int64_t { status }, status == -2 ? remark : std::string(), applyId })
                == 1;
        });
    });
    return changed;
}

// The names are the request actions the handlers answer to, so renaming one here changes what
// clients must send.
void registerRebateApplyActions(HandlerTable& table)
{
    table.add("rebate_apply_info", applyInfo);
    table.add("rebate_revoke_remark", revokeRemark);
    table.add("rebate_apply_revoke", applyRevoke);
    table.add("rebate_apply_record", applyRecord);
}

}
