#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/GiftRecords.h"
#include "sandbox/actions/OpenServers.h"
#include "sandbox/actions/TaskPages.h"
#include "sandbox/actions/VoucherRecords.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

Json detailParsed(const std::string& text) { return Json::parse(text, nullptr, false); }

std::string detailDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The game id of the request when it is a catalogue game.
std::optional<std::int64_t> requestedGame(Database& database, const DecodedRequest& request)
{
    const std::string text = request.value("gameid");
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t gameid = std::stoll(text);
    if (database.query("SELECT 1 FROM games WHERE gameid = ?", { gameid }).empty())
        return std::nullopt;
    return gameid;
}

// The whole game record of the detail page, with the asking user's favourite flag.
Json gameRecord(Database& database, const Clock& clock, std::int64_t gameid, std::int64_t uid)
{
    auto rows = database.query("SELECT * FROM games WHERE gameid = ?", { gameid });
    Json game = detailParsed(CatalogueJson::object(rows.at(0)));
    game.erase("sort");
    game["gameid"] = std::to_string(gameid);

    auto details = database.query("SELECT * FROM game_details WHERE gameid = ?", { gameid });
    if (!details.empty()) {
        Json extra = detailParsed(CatalogueJson::object(details[0]));
        extra.erase("gameid");
        const Json points = extra["trial_points"];
        extra.erase("trial_points");
        if (extra["benefit_content"].is_null())
            extra.erase("benefit_content");
        // A NULL downline time: the record carries no such key.
        if (extra["game_downline_time"].is_null())
            extra.erase("game_downline_time");
        if (extra["flash_discount_endtime"] == "")
            extra.erase("flash_discount_endtime");
        for (auto& [key, value] : extra.items())
            game[key] = value;
        auto trials = database.query("SELECT tid FROM trials WHERE gameid = ? ORDER BY sort, tid LIMIT 1", { gameid });
        if (points.is_number_integer() && !trials.empty())
            game["trial_info"] = { { "tid", std::to_string(std::get<std::int64_t>(trials[0].at("tid"))) },
                { "total", std::to_string(points.get<std::int64_t>()) } };
    }
    game["activity"] = detailParsed(CatalogueJson::array(database.query(
        "SELECT CAST(id AS TEXT) AS id, title, title2, is_newest, url FROM game_activities WHERE gameid = ? ORDER BY sort, id",
        { gameid })));
    game["strategy"] = Json::array();
    auto openTime = OpenServers::openTimeSql(clock);
    game["serverlist"] = detailParsed(CatalogueJson::array(database.query(
        "SELECT servername, CAST(" + openTime + " AS TEXT) AS begintime FROM game_servers WHERE gameid = ? ORDER BY " + openTime + ", id",
        { gameid })));
    game["cardlist"] = detailParsed(GiftRecords::cardlist(database, gameid, uid));
    game["coupon_list"] = detailParsed(VoucherRecords::couponList(database, gameid, uid));
    game["is_favorite"] = database.query("SELECT 1 FROM game_favorites WHERE uid = ? AND gameid = ?", { uid, gameid }).empty() ? 0 : 1;
    return game;
}

// A handler for logged-in users only: "no_login" without a live session.
Handler userOnly(Reply (*handler)(HandlerContext&))
{
    return [handler](HandlerContext& context) { return Sessions::liveUid(context) == 0 ? Sessions::noLogin() : handler(context); };
}

// The user's footprint on the game, the newest 100 kept.
void recordTrack(Database& database, std::int64_t uid, std::int64_t gameid, std::int64_t now)
{
    database.run("INSERT OR REPLACE INTO game_tracks (uid, gameid, opened) VALUES (?, ?, ?)", { uid, gameid, now });
    database.run("DELETE FROM game_tracks WHERE uid = ? AND gameid NOT IN "
                 "(SELECT gameid FROM game_tracks WHERE uid = ? ORDER BY opened DESC, rowid DESC LIMIT 100)",
        { uid, uid });
}

// The text percent-encoded but for the unreserved characters.
std::string detailQueryValue(const std::string& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

// "gameinfo": the game's record. A logged-in user's H5 game address carries their session
// after its path ("...index.html&token=..&uid=.."), the form the game's page reads.
Reply gameInfo(HandlerContext& context)
{
    auto gameid = requestedGame(context.database, context.request);
    if (!gameid)
        return Reply::error("游戏不存在");
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid != 0)
        recordTrack(context.database, uid, *gameid, context.clock.now());
    Json game = gameRecord(context.database, context.clock, *gameid, uid);
    Json& address = game["game_download_url"];
    if (uid != 0 && game["game_type"] == 3 && address.is_string() && !address.get<std::string>().empty())
        address = address.get<std::string>() + "&token=" + detailQueryValue(context.request.value("token")) + "&uid=" + std::to_string(uid);
    return Reply::ok(CatalogueJson::expandHosts(context.database, detailDump(game)));
}

// "coupon_list": the game's vouchers with the user's state of each (logged out: by stock).
Reply gameVouchers(HandlerContext& context)
{
    auto gameid = requestedGame(context.database, context.request);
    if (!gameid)
        return Reply::error("游戏不存在");
    return Reply::ok(VoucherRecords::cardList(context.database, *gameid, Sessions::liveUid(context)));
}

// "game_favorite": the game joins the user's collection (type 1 and 2 alike); "ok" only when it
// was not there yet.
Reply collectGame(HandlerContext& context)
{
    auto gameid = requestedGame(context.database, context.request);
    if (!gameid)
        return Reply::error("游戏不存在");
    const std::string type = context.request.value("type");
    if (type != "1" && type != "2")
        return Reply::error("参数错误");
    if (context.database.run("INSERT OR IGNORE INTO game_favorites (uid, gameid) VALUES (?, ?)", { Sessions::liveUid(context), *gameid }) != 1)
        return Reply::error("已收藏");
    return Reply::ok({}, "收藏成功");
}

// "game_favorite_cancel": the game leaves the user's collection; "ok" only when it was there.
Reply uncollectGame(HandlerContext& context)
{
    auto gameid = requestedGame(context.database, context.request);
    if (!gameid)
        return Reply::error("游戏不存在");
    if (context.database.run("DELETE FROM game_favorites WHERE uid = ? AND gameid = ?", { Sessions::liveUid(context), *gameid }) != 1)
        return Reply::error("未收藏");
    return Reply::ok({}, "已取消收藏");
}

// "reserve" toggles the user's reservation: "op" "reserve" with the granted voucher, or
// "cancel" when the game was reserved. Only a coming game of the reservation page may be
// reserved; a reservation is cancelled whatever became of its game.
Reply reserveGame(HandlerContext& context)
{
    auto gameid = requestedGame(context.database, context.request);
    if (!gameid)
        return Reply::error("游戏不存在");
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    Json data;
    if (database.run("DELETE FROM game_reservations WHERE uid = ? AND gameid = ?", { uid, *gameid }) > 0) {
        data["op"] = "cancel";
        return Reply::ok(detailDump(data), "已取消预约");
    }
    auto coming = database.query("SELECT launch_day FROM reserve_games WHERE gameid = ?", { *gameid });
    if (coming.empty())
        return Reply::error("该游戏不可预约");
    if (Database::integer(coming.front(), "launch_day") <= 0)
        return Reply::error("游戏已上线");
    database.inTransaction([&] {
        database.run("INSERT INTO game_reservations (uid, gameid) VALUES (?, ?)", { uid, *gameid });
        TaskPages::recordReservation(database, uid, context.clock.now());
    });
    data["op"] = "reserve";
    auto coupons = database.query("SELECT coupon_name FROM reserve_coupons WHERE gameid = ?", { *gameid });
    data["conpon_info"] = coupons.empty() ? Json("") : Json { { "coupon_name", Database::text(coupons[0], "coupon_name") } };
    return Reply::ok(detailDump(data), "预约成功");
}

// "invite_data": the share texts, the link carrying the user's uid as "tgid".
Reply inviteData(HandlerContext& context)
{
    Json data;
    data["invite_info"] = Json::parse(inviteInfoJson(context.database, Sessions::liveUid(context)));
    return Reply::ok(CatalogueJson::expandHosts(context.database, detailDump(data)));
}

}

std::string inviteInfoJson(Database& database, std::int64_t uid)
{
    Json info = Json::object();
    for (const auto& row : database.query("SELECT name, value FROM invite_info ORDER BY name"))
        info[Database::text(row, "name")] = Database::text(row, "value");
    if (info.contains("url"))
        info["url"] = info["url"].get<std::string>() + "?tgid=" + std::to_string(uid);
    return detailDump(info);
}

void registerGameDetailActions(HandlerTable& table)
{
    table.add("gameinfo", gameInfo);
    table.add("coupon_list", gameVouchers);
    table.add("game_favorite", userOnly(collectGame));
    table.add("game_favorite_cancel", userOnly(uncollectGame));
    table.add("reserve", userOnly(reserveGame));
    table.add("invite_data", userOnly(inviteData));
}

}
