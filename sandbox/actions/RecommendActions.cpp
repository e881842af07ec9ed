#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/CentreVouchers.h"
#include "sandbox/actions/LedgerActions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The columns of a game record in the recommend page's lists.
constexpr const char* recommendGameColumns
    = "gameid, game_type, gamename, gameicon, pic, genre_str, label_name, game_label, game_labels, top_labels, first_label, "
      "discount, flash_discount, is_flash, flash_discount_endtime, client_size, game_summary, coupon_amount, coupon_num, "
      "has_coupon, play_count, download_url, game_download_url";

Json parsed(const std::string& text) { return Json::parse(text, nullptr, false); }

Json rowsJson(const std::vector<Database::Row>& rows) { return parsed(CatalogueJson::array(rows)); }

std::string recommendSetting(Database& database, const std::string& name)
{
    auto rows = database.query("SELECT value FROM recommend_settings WHERE name = ?", { name });
    return rows.empty() ? std::string() : Database::text(rows[0], "value");
}

// One game record with its vouchers ("coupon_list"); null when the catalogue has no such game.
Json recommendGame(Database& database, std::int64_t gameid)
{
    auto rows = database.query(std::string("SELECT ") + recommendGameColumns + " FROM games WHERE gameid = ?", { gameid });
    if (rows.empty())
        return nullptr;
    Json game = parsed(CatalogueJson::object(rows[0]));
    game["coupon_list"] = rowsJson(database.query(
        "SELECT coupon_id, title, amount, use_amount FROM vouchers WHERE gameid = ? AND zone <> 'mall' ORDER BY coupon_id", { gameid }));
    return game;
}

// The games named by a comma-separated list of ids, in that order; unknown ids are left out.
Json recommendGames(Database& database, const std::string& ids)
{
    Json games = Json::array();
    std::stringstream stream(ids);
    std::string id;
    while (std::getline(stream, id, ',')) {
        if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        Json game = recommendGame(database, std::stoll(id));
        if (!game.is_null())
            games.push_back(std::move(game));
    }
    return games;
}

Json recommendModules(Database& database)
{
    Json modules = Json::array();
    for (const auto& row : database.query(
             "SELECT style_id, alias, title, genre_id, extend_endtime, gameids FROM recommend_modules ORDER BY sort, id")) {
        Json module;
        module["alias"] = Database::text(row, "alias");
        module["style_id"] = Database::text(row, "style_id");
        module["title"] = Database::text(row, "title");
        module["extend_endtime"] = Database::text(row, "extend_endtime");
        module["param"] = { { "genre_id", Database::text(row, "genre_id") } };
        module["list"] = recommendGames(database, Database::text(row, "gameids"));
        modules.push_back(std::move(module));
    }
    return modules;
}

Json recommendPlaques(Database& database)
{
    Json plaques = Json::object();
    for (const auto& row : database.query("SELECT number, gameid, tp_type, pic, title, title2, title2_color, labels, page_type, "
                                          "param FROM recommend_plaques ORDER BY number")) {
        Json game = recommendGame(database, std::get<std::int64_t>(row.at("gameid")));
        if (game.is_null())
            continue;
        // The ad's own layout, picture, texts and jump over its game's record.
        game["tp_type"] = std::get<std::int64_t>(row.at("tp_type"));
        for (const char* column : { "pic", "title", "title2", "title2_color", "labels", "page_type" })
            game[column] = Database::text(row, column);
        Json param = parsed(Database::text(row, "param"));
        game["param"] = param.is_object() ? param : Json::object();
        plaques["table_plaque_" + std::to_string(std::get<std::int64_t>(row.at("number")))] = std::move(game);
    }
    return plaques;
}

Json recommendTrades(Database& database)
{
    Json goods = rowsJson(database.query(
        "SELECT t.gid, t.gameid, g.gamename, t.goods_title, t.goods_pic, t.goods_price, t.show_time "
        "FROM trade_goods t JOIN games g ON g.gameid = t.gameid WHERE t.sort > 0 AND t.status = 3 "
        "ORDER BY t.sort, t.gid"));
    // Game ids travel as texts in the goods records.
    for (auto& item : goods)
        item["gameid"] = std::to_string(item["gameid"].get<std::int64_t>());
    return goods;
}

// The whole recommend page, from the catalogue.
Reply recommendPage(HandlerContext& context)
{
    Database& database = context.database;
    Json data;
    // Shared settings as texts; a setting without a row is left out.
    for (const char* key : { "module_line_num", "user_today_signed", "max_gameid" }) {
        auto rows = database.query("SELECT value FROM recommend_settings WHERE name = ?", { std::string(key) });
        if (rows.empty())
            continue;
        if (std::holds_alternative<std::nullptr_t>(rows[0].at("value")))
            data[key] = nullptr;
        else
            data[key] = Database::text(rows[0], "value");
    }
    data["icon_menu_list"] = { { "list", rowsJson(database.query("SELECT menu_id, title, pic FROM recommend_menu ORDER BY sort")) } };
    data["slider_list"] = rowsJson(database.query(
        "SELECT title, pic, page_type, param FROM recommend_pictures WHERE kind = 'banner' ORDER BY sort, id"));
    data["slider_list_2"] = rowsJson(database.query(
        "SELECT title, pic, page_type, param FROM recommend_pictures WHERE kind = 'ad' ORDER BY sort, id"));
    data["luobogonggao"] = rowsJson(
        database.query("SELECT pic, title, intro, page_type, param FROM recommend_notices ORDER BY sort, id"));
    data["index_page_new"] = { { "list", recommendGames(database, recommendSetting(database, "new_games")) } };
    data["index_page_hot"] = { { "list", recommendGames(database, recommendSetting(database, "hot_games")) } };
    data["trial_list"] = rowsJson(database.query(
        "SELECT t.tid, t.gameid, g.gamename, g.gameicon, t.title, t.pic, t.reward FROM trials t "
        "JOIN games g ON g.gameid = t.gameid ORDER BY t.sort, t.tid"));
    data["table_plaque"] = recommendPlaques(database);
    data["content_34"] = { { "title", recommendSetting(database, "content_34_title") },
        { "extend_endtime", recommendSetting(database, "content_34_endtime") },
        { "game_items", recommendGames(database, recommendSetting(database, "content_34_games")) } };
    data["game_manage_1234"] = recommendModules(database);
    data["strategy_list"] = rowsJson(
        database.query("SELECT news_id, pic, title, title2, xiaobian FROM strategies ORDER BY sort, news_id"));
    data["trade_list"] = recommendTrades(database);
    data["recommend_genre"] = { { "title", recommendSetting(database, "genre_title") },
        { "list", rowsJson(database.query("SELECT genre_id, lb_sort, genre_name, bg_color FROM recommend_genres ORDER BY genre_id")) } };
    // A section whose table is empty is left out of the reply.
    for (const char* key : { "luobogonggao", "trial_list", "strategy_list", "trade_list" }) {
        if (data[key].empty())
            data.erase(key);
    }
    return Reply::ok(CatalogueJson::expandHosts(database, data.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

// The most vouchers one claim may name.
constexpr std::size_t maxClaimedVouchers = 50;

// The ids of "coupon_id": one id or comma-joined ids, a repeated id taken once; empty when any
// part is not an id or there are too many.
std::vector<std::int64_t> claimedIds(const std::string& text)
{
    std::vector<std::int64_t> ids;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        if (part.empty() || part.size() > 18 || part.find_first_not_of("0123456789") != std::string::npos
            || ids.size() == maxClaimedVouchers)
            return {};
        const std::int64_t id = std::stoll(part);
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

// The refusal of one voucher for the user at `now`, "" when it may be claimed: its window, the
// members-only zones, the user's limit and the stock.
std::string claimRefusal(Database& database, const Database::Row& voucher, std::int64_t uid, std::int64_t now)
{
    const CentreVouchers::Window window = CentreVouchers::window(voucher, now);
    if (now < window.begin)
        return "领取时间未到";
    if (now > window.end)
        return "代金券已过期";
    const std::string zone = Database::text(voucher, "zone");
    if ((zone == "week" || zone == "month") && !CentreVouchers::isMember(database, uid, now))
        return "此代金券只有会员可以领取";
    const std::int64_t couponId = Database::integer(voucher, "coupon_id");
    if (CentreVouchers::limitReached(voucher, CentreVouchers::claims(database, uid, couponId)))
        return zone == "mall" ? "兑换次数已达上限" : "您已领取过该代金券";
    if (CentreVouchers::soldOut(voucher))
        return "代金券已领完";
    return {};
}

// Thrown to undo the claims of a request whose points fell short.
struct VoucherUnpaid { };

// Vouchers claimed from a home page, the new-game collection or the coupon centre, one or
// comma-joined: only by a user with a real name on record, inside each voucher's window, the
// members' zones by members only, each up to its user_limit_count (0: no limit) while stock is
// left; a points-mall voucher is exchanged for its integral points, with a row in the points
// ledger. All of them are claimed or none: points short undo them all.
Reply claimVoucher(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    const std::vector<std::int64_t> ids = claimedIds(context.request.value("coupon_id"));
    if (ids.empty())
        return Reply::error("代金券不存在");
    std::vector<Database::Row> vouchers;
    for (std::int64_t couponId : ids) {
        auto rows = database.query(std::string("SELECT ") + CentreVouchers::columns + " FROM vouchers WHERE coupon_id = ?", { couponId });
        if (rows.empty())
            return Reply::error("代金券不存在");
        vouchers.push_back(rows.front());
    }
    if (Database::text(users[0], "real_name").empty())
        return Reply::error("no_idcard");
    const std::int64_t now = context.clock.now();
    for (const auto& voucher : vouchers) {
        const std::string refusal = claimRefusal(database, voucher, uid, now);
        if (!refusal.empty())
            return Reply::error(refusal);
    }
    try {
        database.inTransaction([&] {
            for (const auto& voucher : vouchers) {
                const std::int64_t couponId = Database::integer(voucher, "coupon_id");
                const bool mall = Database::text(voucher, "zone") == "mall";
                database.run("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires, source) VALUES (?, ?, ?, ?, ?)",
                    { uid, couponId, now, now + Database::integer(voucher, "valid_days") * 86400, std::string(mall ? "exchange" : "claim") });
                if (Database::integer(voucher, "total") > 0)
                    database.run("UPDATE vouchers SET remain = remain - 1 WHERE coupon_id = ?", { couponId });
                if (mall && !LedgerActions::movePoints(database, uid, -Database::integer(voucher, "integral"), now, "积分商城兑换",
                        "兑换" + Database::text(voucher, "title")))
                    throw VoucherUnpaid {};
            }
        });
    } catch (const VoucherUnpaid&) {
        return Reply::error("您的积分不足");
    }
    return Reply::ok({}, "领取成功");
}

}

void registerRecommendActions(HandlerTable& table)
{
    table.add("index_page_recommend_v3", recommendPage);
    table.add("get_coupon", claimVoucher);
}

}
