/*
 * Serves the video feed a page at a time. Each feed row is joined to its online game, turned into
 * the catalogue's JSON and then extended with media addresses, coupons, likes and comments for the
 * viewer. The values keep their host placeholders until the finished page is passed through
 * expandHosts as one text.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/VoucherRecords.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Sandbox {

namespace {

    using Json = nlohmann::ordered_json;

    constexpr std::int64_t videoPageSize = 5;
    // The newest comments a feed game carries for its danmaku.
    constexpr std::int64_t videoDanmakuTexts = 30;

    // The last argument turns exceptions off, so text that does not parse yields a discarded value
    // instead of a throw.
    Json videoParsed(const std::string& text) { return Json::parse(text, nullptr, false); }

    // One feed game: the catalogue record with its video and first frame on the video host, the
    // viewer's coupons and like, the like count with every user's likes, and the passed comments.
    Json videoGame(Database& database, const Database::Row& row, std::int64_t uid)
    {
        Json game = videoParsed(CatalogueJson::object(row));
        const std::int64_t gameid = std::get<std::int64_t>(row.at("gameid"));
        game.erase("sort");
        game["gameid"] = std::to_string(gameid);
        game["video_url"] = "{web}/video/" + std::to_string(gameid) + ".mp4";
        game["video_pic"] = "{web}/frame/" + std::to_string(gameid) + ".jpeg";
        game["coupon_list"] = videoParsed(VoucherRecords::couponList(database, gameid, uid));
        // The coupon list carries only the raw threshold, so its wording is added here; a missing
        // "use_amount" reads as empty and gets the any-amount text.
        for (auto& coupon : game["coupon_list"])
            coupon["use_cdt_2"] = VoucherRecords::useCondition(coupon.value("use_amount", std::string()));
        game["is_favorite"]
            = database.query("SELECT 1 FROM game_favorites WHERE uid = ? AND gameid = ?", { uid, gameid }).empty() ? 0
                                                                                                                   : 1;
        auto likes = database.query("SELECT COUNT(*) AS n FROM game_favorites WHERE gameid = ?", { gameid });
        // The stored count is a base to which the users' own likes are added: 120 on record and 3
        // rows in game_favorites give 123.
        game["favorite_count"]
            = std::get<std::int64_t>(row.at("favorite_count")) + std::get<std::int64_t>(likes.at(0).at("n"));
        // comment_id settles the order of comments added in the same second, so the limit cuts at
        // a definite place.
        game["comment_list"] = videoParsed(
            CatalogueJson::array(database.query("SELECT content FROM comments WHERE gameid = ? AND verify_status = 1 "
                                                "ORDER BY add_time DESC, comment_id DESC LIMIT ?",
                { gameid, videoDanmakuTexts })));
        return game;
    }

    // "video_list": the feed, five games a page, in feed order.
    Reply videoList(HandlerContext& context)
    {
        Database& database = context.database;
        const Paging paging = Paging::ofFixedSize(context.request, videoPageSize);
        // The uid is not checked, so the feed is also served without a login.
        const std::int64_t uid = Sessions::liveUid(context);
        // Offline games are filtered before LIMIT applies, so they leave no gaps in a page.
        // Ordering by gameid after sort keeps equal sort values from changing places between
        // pages.
        auto rows = database.query("SELECT g.* FROM video_feed v JOIN games g ON g.gameid = v.gameid "
                                   "WHERE g.is_online = 1 ORDER BY v.sort, v.gameid LIMIT ? OFFSET ?",
            { paging.size, paging.offset });
        Json list = Json::array();
        for (const auto& row : rows)
            list.push_back(videoGame(database, row, uid));
        Json data { { "list", list } };
        return Reply::ok(
            CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }

}

void registerVideoActions(HandlerTable& table) { table.add("video_list", videoList); }

}
