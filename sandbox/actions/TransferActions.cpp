/*
 * Lets a user spend points on the reward levels of the games on offer and look back at what was
 * applied for. The handlers first resolve the session's user and answer with the login reply when
 * the uid is 0; numeric ids from the client then pass through transferId, and the finished JSON
 * through transferDump. The recharge total in a game decides whether its levels are open. Only
 * applyDo writes: it stores the application, the new balance and the booking that gameList,
 * applyInfo and pointsRecord later read back.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Bookings a page of the points record holds; the client sends no page size.
constexpr std::int64_t transferRecordRows = 20;
// The longest role text stored, in bytes.
constexpr std::size_t transferFieldLimit = 64;

// Writes compact JSON. The replace handler swaps invalid UTF-8 for the replacement character,
// where the library's default would throw on a badly encoded name.
std::string transferDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Accepts digits only, so "-5", " 7" and "1e3" give nothing while "007" gives 7. Twelve digits fit
// easily in 64 bits, so the conversion cannot overflow or throw.
std::optional<std::int64_t> transferId(const std::string& text)
{
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Goes through the column's text, and atoll turns text without a leading number into 0, so an
// empty column counts as 0.
std::int64_t transferNumber(const Database::Row& row, const std::string& column) { return std::atoll(Database::text(row, column).c_str()); }

// A user without a row simply has 0 points; applyDo creates the row when it first books a balance.
std::int64_t userPoints(Database& database, std::int64_t uid)
{
    auto rows = database.query("SELECT points FROM transfer_points WHERE uid = ?", { uid });
    return rows.empty() ? 0 : transferNumber(rows.front(), "points");
}

double rechargeTotal(Database& database, std::int64_t uid, std::int64_t gameid)
{
    // SUM over no rows is NULL in SQL, so COALESCE makes a user without recharges in this game
    // count as 0.
    auto rows = database.query("SELECT COALESCE(SUM(amount), 0) AS total FROM game_recharges WHERE uid = ? AND gameid = ?", { uid, gameid });
    return rows.empty() ? 0 : std::atof(Database::text(rows.front(), "total").c_str());
}

// The recharge total as text: "430" for a whole amount.
std::string amountText(double amount)
{
    // The round trip through an integer detects a whole amount: 430.0 comes back equal and prints
    // "430", while 430.5 comes back as 430 and prints "430.50".
    if (amount == static_cast<double>(static_cast<std::int64_t>(amount)))
        return std::to_string(static_cast<std::int64_t>(amount));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// The row must carry the game columns that gameList and gameInfo both select; keep the two queries
// in step with the fields read here.
Json gameRecord(Database& database, const Database::Row& row)
{
    Json game;
    game["gameid"] = Database::text(row, "gameid");
    game["gamename"] = Database::text(row, "gamename");
    game["gameicon"] = CatalogueJson::expandHosts(database, Database::text(row, "gameicon"));
    game["genre_str"] = Database::text(row, "genre_str");
    game["game_type"] = transferNumber(row, "game_type");
    // Only discount games carry a discount.
    if (transferNumber(row, "game_type") == 2)
        game["discount"] = Database::text(row, "discount");
    return game;
}

// A level's row joined with its game's name, together with whether the user asking has recharged
// enough for it.
struct Level {
    Database::Row row;
    bool able { false };
};

// Gives nothing for a malformed id, an unknown level or a level whose game is not in games. A
// level that is not yet open is still returned with able false: applyReward shows it regardless,
// and applyDo refuses it.
std::optional<Level> levelOf(Database& database, std::int64_t uid, const std::string& indexText)
{
    auto id = transferId(indexText);
    if (!id)
        return std::nullopt;
    auto rows = database.query("SELECT l.*, g.gamename FROM transfer_levels l JOIN games g ON g.gameid = l.gameid WHERE l.index_id = ?", { *id });
    if (rows.empty())
        return std::nullopt;
    Level level { rows.front(), false };
    // Reaching the threshold exactly is enough: a total of 100 opens a level that needs 100, and
    // 99.5 does not.
    level.able = rechargeTotal(database, uid, transferNumber(level.row, "gameid")) >= std::atof(Database::text(level.row, "need_recharge").c_str());
    return level;
}

// "transfer_gamelist": the user's points, the games on offer and the user's applications
// ("" without any, as a null left by the server).
Reply gameList(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Database& database = context.database;
    Json data;
    data["user_points"] = userPoints(database, uid);
    Json games = Json::array();
    // The inner join leaves out an offer whose game has no row in games, and gameid settles the
    // order of offers with equal sort.
    for (const auto& row : database.query("SELECT g.gameid, g.gamename, g.gameicon, g.genre_str, g.game_type, g.discount FROM transfer_games t "
                                          "JOIN games g ON g.gameid = t.gameid ORDER BY t.sort, t.gameid"))
        games.push_back(gameRecord(database, row));
    data["transfer_reward_list"] = games;
    // Applications made in the same second are ordered by index_id, newest first, and only the
    // latest 100 are sent.
    auto applications = database.query("SELECT a.index_id, a.applytime, a.begintime, a.endtime, a.reward_type, g.gamename, g.gameicon "
                                        "FROM transfer_applications a JOIN games g ON g.gameid = a.gameid WHERE a.uid = ? "
                                        "ORDER BY a.applytime DESC, a.index_id DESC LIMIT 100",
        { uid });
    if (applications.empty()) {
        data["apply_log"] = "";
    } else {
        Json log = Json::array();
        for (const auto& row : applications)
            log.push_back({ { "index_id", Database::text(row, "index_id") }, { "gamename", Database::text(row, "gamename") },
                { "gameicon", CatalogueJson::expandHosts(database, Database::text(row, "gameicon")) },
                { "applytime", transferNumber(row, "applytime") }, { "begintime", transferNumber(row, "begintime") },
                { "endtime", transferNumber(row, "endtime") }, { "reward_type", transferNumber(row, "reward_type") } });
        data["apply_log"] = log;
    }
    return Reply::ok(transferDump(data));
}

// "transfer_gameinfo": one game on offer with its levels; a level is open once the user's
// recharges in the game reach it.
Reply gameInfo(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Database& database = context.database;
    auto gameid = transferId(context.request.value("gameid"));
    if (!gameid)
        return Reply::error("游戏不存在");
    // Starting from transfer_games means that a game which exists but is not on offer also ends in
    // the refusal below.
    auto games = database.query("SELECT g.gameid, g.gamename, g.gameicon, g.genre_str, g.game_type, g.discount FROM transfer_games t "
                                "JOIN games g ON g.gameid = t.gameid WHERE t.gameid = ?",
        { *gameid });
    if (games.empty())
        return Reply::error("该游戏暂不支持转游");
    // Read once before the loop, because the levels listed all belong to this game and compare
    // against the same total.
    const double recharged = rechargeTotal(database, uid, *gameid);
    Json levels = Json::array();
    // Uses the same comparison as levelOf, so the list agrees with what applyDo will accept. With
    // 430 recharged, levels needing 100 and 430 get rewark_able 1 and one needing 648 gets 0.
    for (const auto& row : database.query("SELECT * FROM transfer_levels WHERE gameid = ? ORDER BY sort, index_id", { *gameid }))
        levels.push_back({ { "index_id", Database::text(row, "index_id") }, { "c1", Database::text(row, "c1") },
            { "c2_more", Database::text(row, "c2_more") }, { "reward_content", Database::text(row, "reward_content") },
            { "ex_more", Database::text(row, "ex_more") }, { "reward_type", transferNumber(row, "reward_type") },
            { "rewark_able", recharged >= std::atof(Database::text(row, "need_recharge").c_str()) ? 1 : 0 } });
    Json data;
    data["gameinfo"] = gameRecord(database, games.front());
    data["transfer_reward_list"] = levels;
    data["user_points"] = userPoints(database, uid);
    return Reply::ok(transferDump(data));
}

// "transfer_apply_reward": what a level gives and the user's sub-accounts in its game ("xh_list"
// left out without any).
Reply applyReward(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Database& database = context.database;
    auto level = levelOf(database, uid, context.request.value("index_id"));
    if (!level)
        return Reply::error("奖励档位不存在");
    Json data;
    Json accounts = Json::array();
    // Recycled sub-accounts are left out here and rejected again in applyDo, so the choice offered
    // matches the choice accepted, up to the 50 listed.
    for (const auto& row : database.query("SELECT xh_username, xh_showname FROM sub_accounts WHERE uid = ? AND gameid = ? AND recycled = 0 "
                                          "ORDER BY created, xh_username LIMIT 50",
             { uid, transferNumber(level->row, "gameid") }))
        accounts.push_back({ { "xh_showname", Database::text(row, "xh_showname") }, { "xh_username", Database::text(row, "xh_username") } });
    if (!accounts.empty())
        data["xh_list"] = accounts;
    data["reward_provide"] = Database::text(level->row, "reward_provide");
    data["info"] = { { "gamename", Database::text(level->row, "gamename") }, { "reward_content", Database::text(level->row, "reward_content") },
        { "ex_more", Database::text(level->row, "ex_more") } };
    return Reply::ok(transferDump(data));
}

// "transfer_apply_do": spends the level's points on an application of the user's role; a code
// reward gets its card id at once. Books the cost with the new balance.
Reply applyDo(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Database& database = context.database;
    const DecodedRequest& request = context.request;
    // The level is looked up afresh from the id, so cost, reward type and period come from the
    // database and nothing the client sends can alter them.
    auto level = levelOf(database, uid, request.value("index_id"));
    if (!level)
        return Reply::error("奖励档位不存在");
    const std::int64_t gameid = transferNumber(level->row, "gameid");
    const std::string xhUsername = request.value("xh_username");
    const std::string servername = request.value("servername");
    const std::string rolename = request.value("rolename");
    const std::string roleId = request.value("role_id");
    // The sub-account has to belong to this user and to the level's game, and must not be
    // recycled. An empty name is refused before any query runs.
    if (xhUsername.empty()
        || database.query("SELECT 1 FROM sub_accounts WHERE xh_username = ? AND uid = ? AND gameid = ? AND recycled = 0", { xhUsername, uid, gameid })
               .empty())
        return Reply::error("请选择小号");
    if (servername.empty() || rolename.empty() || roleId.empty())
        return Reply::error("请填写完整的角色信息");
    // The limit counts bytes, not characters: a Chinese character takes three bytes in UTF-8, so
    // 21 of them fit (63) and 22 do not (66).
    if (servername.size() > transferFieldLimit || rolename.size() > transferFieldLimit || roleId.size() > transferFieldLimit)
        return Reply::error("角色信息过长");
    // From here on the checks concern the user's standing. They come before the first write, so a
    // refused request leaves no application and no booking behind.
    if (!level->able)
        return Reply::error("暂未达到申请条件");
    const std::int64_t cost = transferNumber(level->row, "c1");
    const std::int64_t points = userPoints(database, uid);
    // Points equal to the cost are enough and leave a balance of 0.
    if (points < cost)
        return Reply::error("转游点数不足");

    // One reading of the clock serves the application, the card id and the booking, so their times
    // agree.
    const std::int64_t now = context.clock.now();
    const std::int64_t rewardType = transferNumber(level->row, "reward_type");
    // The period starts at the moment of applying: with period_days 7 it ends seven times
    // daySeconds after now.
    const std::int64_t endtime = now + transferNumber(level->row, "period_days") * Clock::daySeconds;
    database.run("INSERT INTO transfer_applications (uid, level_id, gameid, reward_type, xh_username, servername, rolename, role_id, "
                 "applytime, begintime, endtime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        { uid, transferNumber(level->row, "index_id"), gameid, rewardType, xhUsername, servername, rolename, roleId, now, now, endtime });
    // Must be read before the next insert, as the booking further down creates a row of its own
    // and would change the last id.
    const std::int64_t applyId = database.lastInsertId();
    std::string cardId;
    if (rewardType == 2) {
        // The remainder keeps the id at eight digits, from 70000000 to 79999999. For application 1
        // at time 1700000000 the sum is 1700104729, its remainder 104729 and the card id 70104729.
        cardId = std::to_string(70000000 + (applyId * 104729 + now) % 10000000);
        // A second statement is needed because the card id is derived from the row's own id, which
        // exists only after the insert.
        database.run("UPDATE transfer_applications SET card_id = ? WHERE index_id = ?", { cardId, applyId });
    }
    // With 500 points and a cost of 120 the balance becomes 380, and the booking below records
    // -120 next to it.
    const std::int64_t balance = points - cost;
    // Writes the computed balance as an absolute value, not as a difference; the conflict clause
    // turns the insert into an update for a user who already has a row.
    database.run("INSERT INTO transfer_points (uid, points) VALUES (?, ?) ON CONFLICT(uid) DO UPDATE SET points = excluded.points", { uid, balance });
    // A cost is booked as a negative number with type 2, and the application's id is passed as
    // text, the form in which pointsRecord returns it.
    database.run("INSERT INTO transfer_points_log (uid, points, balance, grant_time, gamename, type, apply_id) VALUES (?, ?, ?, ?, ?, 2, ?)",
        { uid, -cost, balance, now, Database::text(level->row, "gamename"), std::to_string(applyId) });
    Json data;
    data["index_id"] = std::to_string(applyId);
    data["user_points"] = balance;
    // The key is present only for reward type 2; for other types the client gets no card_id at
    // all.
    if (!cardId.empty())
        data["card_id"] = cardId;
    return Reply::ok(transferDump(data), "申请成功");
}

// "transfer_apply_info": one application of the user with its level's texts.
Reply applyInfo(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Database& database = context.database;
    auto id = transferId(context.request.value("index_id"));
    if (!id)
        return Reply::error("申请记录不存在");
    // The uid in the condition makes another user's application look the same as one that does not
    // exist.
    auto rows = database.query("SELECT a.*, g.gamename, l.reward_content, l.reward_provide, l.reward_provide2, l.ex_more "
                               "FROM transfer_applications a JOIN games g ON g.gameid = a.gameid "
                               "JOIN transfer_levels l ON l.index_id = a.level_id WHERE a.index_id = ? AND a.uid = ?",
        { *id, uid });
    if (rows.empty())
        return Reply::error("申请记录不存在");
    const auto& row = rows.front();
    const std::int64_t rewardType = transferNumber(row, "reward_type");
    Json data;
    data["index_id"] = Database::text(row, "index_id");
    data["gamename"] = Database::text(row, "gamename");
    data["reward_type"] = rewardType;
    data["card_id"] = Database::text(row, "card_id");
    data["reward_provide"] = Database::text(row, "reward_provide");
    data["reward_provide2"] = Database::text(row, "reward_provide2");
    // Summed anew on each request, so it includes recharges made after the application and can
    // differ from the total that opened the level.
    data["pay_total"] = amountText(rechargeTotal(database, uid, transferNumber(row, "gameid")));
    data["xh_username"] = Database::text(row, "xh_username");
    data["servername"] = Database::text(row, "servername");
    data["rolename"] = Database::text(row, "rolename");
    data["role_id"] = Database::text(row, "role_id");
    data["time_tip"] = "活动时间";
    data["time_between"] = Clock::format(transferNumber(row, "begintime"), "%Y-%m-%d %H:%M") + " ~ "
        + Clock::format(transferNumber(row, "endtime"), "%Y-%m-%d %H:%M");
    data["begintime"] = transferNumber(row, "begintime");
    data["endtime"] = transferNumber(row, "endtime");
    data["reward_content"] = Database::text(row, "reward_content");
    data["ex_more"] = Database::text(row, "ex_more");
    return Reply::ok(transferDump(data));
}

// "transfer_points_record": the user's bookings, newest first, a page of fixed size; a page
// past the end answers "".
Reply pointsRecord(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const Paging paging = Paging::ofFixedSize(context.request, transferRecordRows);
    // Bookings of the same second fall back to log_id, which keeps the order fixed from one page
    // to the next.
    auto rows = context.database.query("SELECT * FROM transfer_points_log WHERE uid = ? ORDER BY grant_time DESC, log_id DESC LIMIT ? OFFSET ?",
        { uid, paging.size, paging.offset });
    // Reply::ok is given finished JSON text, so an empty string has to be passed as its two quote
    // characters.
    if (rows.empty())
        return Reply::ok("\"\"");
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back({ { "points", transferNumber(row, "points") }, { "balance", transferNumber(row, "balance") },
            { "grant_time", transferNumber(row, "grant_time") }, { "gamename", Database::text(row, "gamename") },
            { "type", transferNumber(row, "type") }, { "apply_id", Database::text(row, "apply_id") }, { "remark", Database::text(row, "remark") } });
    return Reply::ok(transferDump(data));
}

}

// The names are the action strings the handlers answer to, so renaming one here changes what a
// client has to send.
void registerTransferActions(HandlerTable& table)
{
    table.add("transfer_gamelist", gameList);
    table.add("transfer_gameinfo", gameInfo);
    table.add("transfer_apply_reward", applyReward);
    table.add("transfer_apply_do", applyDo);
    table.add("transfer_apply_info", applyInfo);
    table.add("transfer_points_record", pointsRecord);
}

}
