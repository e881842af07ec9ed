/*
 * Answers four activity and sharing actions from the database. Two page through a table, ten rows
 * at a time, and need no session; the other two first resolve the caller's live session and refuse
 * when there is none. Replies with data are built as ordered JSON, dumped to text and passed
 * through CatalogueJson::expandHosts last, so that placeholders from any table leave as full
 * addresses. Only "add_invite" writes, and the invitation page does not read its rows: invitees
 * come from user_invites.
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

// Bytes that are not valid UTF-8 are replaced instead of making dump throw, so one bad text cannot
// fail the whole reply.
std::string activityDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Text without a leading number comes out as "0", because atoll returns 0 for it.
std::string activityNumber(const Database::Row& row, const std::string& column) { return std::to_string(std::atoll(Database::text(row, column).c_str())); }

// "huodong_piclist": one page of the activity pictures, newest first, 10 a page.
Reply activityPictures(HandlerContext& context)
{
    const Paging paging = Paging::ofFixedSize(context.request, 10);
    // The id settles the order of rows with the same fabutime, which keeps page edges stable.
    auto rows = context.database.query("SELECT id, gameid, title, title2, pic, url, is_newest, fabutime FROM activities "
                                       "ORDER BY fabutime DESC, id DESC LIMIT ? OFFSET ?",
        { paging.size, paging.offset });
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back({ { "id", activityNumber(row, "id") }, { "gameid", activityNumber(row, "gameid") }, { "title", Database::text(row, "title") },
            { "title2", Database::text(row, "title2") }, { "pic", Database::text(row, "pic") }, { "url", Database::text(row, "url") },
            { "is_newest", activityNumber(row, "is_newest") }, { "fabutime", activityNumber(row, "fabutime") } });
    return Reply::ok(CatalogueJson::expandHosts(context.database, activityDump(data)));
}

// "hd_648": one page of the games of the free-648 activity, 10 a page.
Reply freeCardGames(HandlerContext& context)
{
    const Paging paging = Paging::ofFixedSize(context.request, 10);
    // The inner join drops an activity game that has no games row before LIMIT counts, so pages
    // stay full.
    auto rows = context.database.query("SELECT g.gameid, g.gamename, g.gameicon, g.game_type, h.intro FROM hd648_games h "
                                       "JOIN games g ON g.gameid = h.gameid ORDER BY h.sort, h.gameid LIMIT ? OFFSET ?",
        { paging.size, paging.offset });
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back({ { "gameid", activityNumber(row, "gameid") }, { "gamename", Database::text(row, "gamename") },
            { "gameicon", Database::text(row, "gameicon") }, { "game_type", activityNumber(row, "game_type") }, { "intro", Database::text(row, "intro") } });
    return Reply::ok(CatalogueJson::expandHosts(context.database, activityDump(data)));
}

// "user_invite_page": the user's invitation link (their uid as "tgid"), the rule, and their
// invitees with the points each brought.
Reply invitePage(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Json data;
    data["invite_info"] = Json::parse(inviteInfoJson(context.database, uid));
    // A row here may replace invite_info, but the three fields assigned after the loop win over
    // rows of the same name.
    for (const auto& row : context.database.query("SELECT name, value FROM invite_page"))
        data[Database::text(row, "name")] = Database::text(row, "value");
    Json list = Json::array();
    std::int64_t total = 0;
    // The limit also bounds the figures: invite_count and reward_total cover just the newest 100
    // invitees.
    for (const auto& row : context.database.query("SELECT invitee, reward, addtime FROM user_invites WHERE uid = ? ORDER BY addtime DESC LIMIT 100", { uid })) {
        total += std::atoll(Database::text(row, "reward").c_str());
        list.push_back({ { "nickname", Database::text(row, "invitee") }, { "reward", activityNumber(row, "reward") },
            { "addtime", activityNumber(row, "addtime") } });
    }
    // Must be read before the list is moved into data below.
    data["invite_count"] = std::to_string(list.size());
    data["reward_total"] = std::to_string(total);
    data["invite_list"] = std::move(list);
    return Reply::ok(CatalogueJson::expandHosts(context.database, activityDump(data)));
}

// "add_invite": a finished share of a known game (type 1 to 4).
Reply shareDone(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string gameid = context.request.value("gameid");
    const std::string type = context.request.value("type");
    if (type.size() != 1 || type[0] < '1' || type[0] > '4')
        return Reply::error("分享类型错误");
    // The order matters: the emptiness, length and digit checks keep std::stoll from throwing, as
    // 12 digits always fit 64 bits, and only then is the game looked up.
    if (gameid.empty() || gameid.size() > 12 || gameid.find_first_not_of("0123456789") != std::string::npos
        || context.database.query("SELECT 1 FROM games WHERE gameid = ?", { std::stoll(gameid) }).empty())
        return Reply::error("游戏不存在");
    // One row per user, game and type: sharing the same game again the same way only renews
    // addtime. The type is stored as a number, '3' as 3.
    context.database.run("INSERT INTO game_shares (uid, gameid, type, addtime) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (uid, gameid, type) DO UPDATE SET addtime = excluded.addtime",
        { uid, std::stoll(gameid), static_cast<std::int64_t>(type[0] - '0'), context.clock.now() });
    return Reply::ok();
}

}

void registerActivityActions(HandlerTable& table)
{
    table.add("huodong_piclist", activityPictures);
    table.add("hd_648", freeCardGames);
    table.add("user_invite_page", invitePage);
    table.add("add_invite", shareDone);
}

}
