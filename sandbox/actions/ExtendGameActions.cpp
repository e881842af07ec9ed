/*
 * Answers one extended game list: its pictures, its end time and up to 50 games in their set
 * order. The rows become JSON text through CatalogueJson and are parsed back, so that the games
 * can be nested in the reply and, for the new-game list, given their vouchers. No live session is
 * demanded; the user matters only for the state of those vouchers.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/VoucherRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

using ExtendJson = nlohmann::ordered_json;

// The fields of a game in an extended list.
constexpr const char* extendGameColumns
    = "g.gameid, g.game_type, g.gamename, g.gameicon, g.pic, g.genre_str, g.label_name, g.game_labels, g.first_label, "
      "g.discount, COALESCE(e.flash_discount, g.flash_discount) AS flash_discount, g.is_flash, g.hide_discount_label, "
      "g.client_size, g.game_summary, g.coupon_amount, g.has_coupon, g.game_download_url, g.game_online_time AS online_time";

// The list the new-game collection shows: its games carry their vouchers.
constexpr std::int64_t newGameListId = 29;

// A game's vouchers with the user's state of each, and the condition line the cards show.
ExtendJson extendVouchers(Database& database, std::int64_t gameid, std::int64_t uid)
{
    // Text that does not parse gives a discarded value instead of an exception, and the game then
    // gets an empty voucher list.
    ExtendJson vouchers = ExtendJson::parse(VoucherRecords::couponList(database, gameid, uid), nullptr, false);
    if (!vouchers.is_array())
        return ExtendJson::array();
    // A voucher without use_amount passes an empty text on. Where the key exists it must hold a
    // string, since value() with a string default throws on a number.
    for (auto& voucher : vouchers)
        voucher["use_cdt_2"] = VoucherRecords::useCondition(voucher.value("use_amount", std::string()));
    return vouchers;
}

// One extended list by "eid": its banner, its end (relative to the clock) and its games.
Reply extendGameList(HandlerContext& context)
{
    Database& database = context.database;
    const std::string eidText = context.request.value("eid");
    // Digits only, and at most 18 of them, keep std::stoll within 64 bits; 19 digits could
    // overflow and throw.
    if (eidText.empty() || eidText.size() > 18 || eidText.find_first_not_of("0123456789") != std::string::npos)
        return Reply::error("活动不存在");
    const std::int64_t eid = std::stoll(eidText);
    auto lists = database.query("SELECT pic_url, banner_pic, ends_in, endtime FROM extend_lists WHERE eid = ?", { eid });
    if (lists.empty())
        return Reply::error("活动不存在");
    const auto& list = lists[0];

    ExtendJson data;
    data["pic_url"] = Database::text(list, "pic_url");
    data["banner_pic"] = Database::text(list, "banner_pic");
    // An integer ends_in wins and is added to the current time, so with the clock at 1000 and
    // ends_in 600 the reply says 1600, and the end moves on with each request. Otherwise endtime
    // is sent as stored, as text. With both null the key is left out.
    if (const auto* endsIn = std::get_if<std::int64_t>(&list.at("ends_in")))
        data["extend_endtime"] = context.clock.now() + *endsIn;
    else if (!std::holds_alternative<std::nullptr_t>(list.at("endtime")))
        data["extend_endtime"] = Database::text(list, "endtime");

    // A flash_discount set on the list entry overrides the game's own, through the COALESCE in the
    // columns. Games with equal sort are ordered by gameid.
    auto games = ExtendJson::parse(CatalogueJson::array(database.query(std::string("SELECT ") + extendGameColumns
                                           + " FROM extend_list_games e JOIN games g ON g.gameid = e.gameid WHERE e.eid = ? "
                                             "ORDER BY e.sort, e.gameid LIMIT 50",
                                       { eid })),
        nullptr, false);
    if (!games.is_array())
        games = ExtendJson::array();
    // The vouchers are looked up game by game, so this list costs up to 50 extra lookups; other
    // lists skip both them and the session check.
    if (eid == newGameListId) {
        const std::int64_t uid = Sessions::liveUid(context);
        for (auto& game : games)
            game["coupon_list"] = extendVouchers(database, game.value("gameid", std::int64_t { 0 }), uid);
    }
    data["list"] = std::move(games);
    // Hosts are expanded last, over the whole text, so one pass covers the banner, the games and
    // the vouchers added above.
    return Reply::ok(CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, ExtendJson::error_handler_t::replace)));
}

}

void registerExtendGameActions(HandlerTable& table)
{
    table.add("get_extend_game_list", extendGameList);
}

}
