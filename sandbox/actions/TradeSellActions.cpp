/*
 * Serves the seller's side of the trade market, from choosing a game and one of its sub-accounts
 * to publishing a listing and editing it later. Each handler first resolves the session user and
 * limits its queries to that user's rows. Publishing and editing share the same text and picture
 * checks and finish them before they touch the listing. Both leave the listing at status 1, and
 * both write the row before storing new pictures, because storing also sets the listing's cover.
 */
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/Clock.h"
#include "sandbox/actions/AccountActions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/TradeGoods.h"
#include "sandbox/actions/TradeGoodsPictures.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace Sandbox {

namespace {

using SellJson = nlohmann::ordered_json;

// The first four limits are what checkListingTexts hands to UserText::fits. The picture minimum
// has its upper counterpart in TradeGoodsPictures::maxPictures.
constexpr std::size_t sellTitleLimit = 20;
constexpr std::size_t sellDescriptionLimit = 100;
constexpr std::size_t sellPasswordLimit = 100;
constexpr std::size_t sellServerLimit = 12;
constexpr std::size_t sellMinimumPictures = 3;
// A sub-account on one of these listings is not offered again.
constexpr const char* sellLiveStates = "(1, 2, 3, 4, 5, 10)";

// With the replace handler, invalid UTF-8 in a stored name becomes a replacement character; the
// library's default handler would throw instead. The -1 keeps the output on one line, and false
// leaves Chinese text unescaped.
std::string sellDump(const SellJson& value) { return value.dump(-1, ' ', false, SellJson::error_handler_t::replace); }

// A whole decimal number of at most nine digits.
std::optional<std::int64_t> sellId(const std::string& text)
{
    // Nine digits at most means stoll cannot overflow or throw. A sign, a space or a decimal point
    // is refused, while leading zeros pass: "007" gives 7.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// "trade_user_game": the games in which the user recharged with a sub-account.
Reply userChargedGames(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    SellJson games = SellJson::array();
    // The join counts a recharge only while the sub-account still belongs to the same user. IN
    // yields a game once, however many recharges it has. The gameid leaves as a JSON string, the
    // game_type as a number.
    for (const auto& row : context.database.query(
             "SELECT CAST(g.gameid AS TEXT) AS gameid, g.gamename, g.gameicon, g.game_type FROM games g "
             "WHERE g.gameid IN (SELECT r.gameid FROM game_recharges r JOIN sub_accounts s ON s.xh_username = r.xh_username "
             "AND s.uid = r.uid WHERE r.uid = ?) ORDER BY g.gameid",
             { uid }))
        games.push_back({ { "gameid", Database::text(row, "gameid") }, { "gamename", Database::text(row, "gamename") },
            { "gameicon", Database::text(row, "gameicon") }, { "game_type", TradeGoods::number(row, "game_type") } });
    // Hosts are expanded in the finished JSON text, so the rows above carry gameicon just as it is
    // stored.
    return Reply::ok(CatalogueJson::expandHosts(context.database, sellDump(games)));
}

// "trade_user_xhlist": the user's sub-accounts in the game that are kept (not recycled) and on
// no listing, with what each recharged.
Reply userChargedSubAccounts(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto gameid = sellId(context.request.value("gameid"));
    if (!gameid)
        return Reply::error("请先选择游戏");
    SellJson accounts = SellJson::array();
    // COALESCE keeps a sub-account that never recharged in the list, with total 0. One whose only
    // listings are refused (-1) or delisted (-2) is offered again, since those states are not in
    // sellLiveStates.
    for (const auto& row : context.database.query(
             std::string("SELECT s.xh_username, s.xh_showname, COALESCE((SELECT SUM(r.amount) FROM game_recharges r "
                         "WHERE r.uid = s.uid AND r.xh_username = s.xh_username), 0) AS total FROM sub_accounts s "
                         "WHERE s.uid = ? AND s.gameid = ? AND s.recycled = 0 AND NOT EXISTS (SELECT 1 FROM trade_goods t "
                         "WHERE t.xh_username = s.xh_username AND t.status IN ")
                 + sellLiveStates + ") ORDER BY s.created, s.xh_username",
             { uid, *gameid }))
        accounts.push_back({ { "xh_username", Database::text(row, "xh_username") }, { "xh_showname", Database::text(row, "xh_showname") },
            { "total", TradeGoods::real(row, "total") } });
    return Reply::ok(sellDump(accounts));
}

// The texts of a listing both requests send; an error text when one is out of bounds.
std::string checkListingTexts(const DecodedRequest& request, std::int64_t& price)
{
    const std::string server = request.value("server_info");
    const std::string title = request.value("goods_title");
    // A server of "0" counts as not filled in, like an empty one.
    if (server.empty() || server == "0")
        return "请输入正确的区服信息";
    if (auto refused = TradeGoods::priceRefusal(request.value("goods_price")); !refused.empty())
        return refused;
    // The dereference relies on priceRefusal having accepted the same text just before, so the two
    // calls must keep this order and agree on what a valid price is.
    price = *TradeGoods::price(request.value("goods_price"));
    if (title.empty())
        return "请输入标题";
    if (!UserText::fits(server, sellServerLimit) || !UserText::fits(title, sellTitleLimit)
        || !UserText::fits(request.value("goods_description"), sellDescriptionLimit)
        || !UserText::fits(request.value("xh_passwd"), sellPasswordLimit))
        return "内容过长";
    return {};
}

// The texts and the uploaded pictures of a listing; an error text when one is refused.
std::string checkListing(HandlerContext& context, std::int64_t& price, std::vector<const UploadedFile*>& pictures)
{
    // Pictures are looked at only once the texts pass. The vector receives pointers to the
    // request's uploaded parts, not copies, so it must not outlive the request.
    if (auto refused = checkListingTexts(context.request, price); !refused.empty())
        return refused;
    return TradeGoodsPictures::collect(context.files, pictures);
}

// "trade_goods_add": a new listing of the user's own sub-account, confirmed with the user's
// login password ("code"), with three to nine pictures; it waits for review (1).
Reply publishListing(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const auto& request = context.request;
    auto users = database.query("SELECT * FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    // The password is checked before any listing data, so a wrong one gets its own refusal
    // whatever else the request holds.
    if (auto refused = AccountActions::checkPassword(database, users.front(), request.value("code"), context.clock.now()))
        return Reply::error(*refused);
    auto gameid = sellId(request.value("gameid"));
    if (!gameid)
        return Reply::error("请先选择游戏");
    // The name sent by the client counts only if it is this user's sub-account, in this game and
    // not recycled. From here on the stored username is used, not the request's.
    auto accounts = database.query(
        "SELECT xh_username, xh_showname, created FROM sub_accounts WHERE xh_username = ? AND uid = ? AND gameid = ? AND recycled = 0",
        { request.value("xh_username"), uid, *gameid });
    if (accounts.empty())
        return Reply::error("请选择您在该游戏的小号");
    const std::string username = Database::text(accounts.front(), "xh_username");
    // This repeats the chooser's condition, because the sub-account may have been listed since the
    // chooser was loaded.
    if (!database.query(std::string("SELECT 1 FROM trade_goods WHERE xh_username = ? AND status IN ") + sellLiveStates, { username }).empty())
        return Reply::error("该小号已在出售中");
    std::int64_t price = 0;
    std::vector<const UploadedFile*> pictures;
    if (auto refused = checkListing(context, price, pictures); !refused.empty())
        return Reply::error(refused);
    // The picture count is checked here and not in checkListing, because an edit also has to count
    // the pictures it keeps.
    if (pictures.size() < sellMinimumPictures)
        return Reply::error("游戏截图不少于3张");
    if (pictures.size() > TradeGoodsPictures::maxPictures)
        return Reply::error("游戏截图最多9张");

    const std::int64_t now = context.clock.now();
    // The sum is copied into the listing as xh_pay_total, which the market's hot picks sort by.
    // Later recharges do not change it here, nor does an edit.
    auto total = database.query("SELECT COALESCE(SUM(amount), 0) AS total FROM game_recharges WHERE uid = ? AND xh_username = ?",
        { uid, username });
    auto next = database.query("SELECT MAX(gid) AS gid FROM trade_goods");
    // Ids follow the highest one but start no lower than 800: after 1204 comes 1205, after 12
    // comes 800.
    const std::int64_t gid = std::max<std::int64_t>(800, (next.empty() ? 0 : TradeGoods::number(next.front(), "gid")) + 1);
    database.run("INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status, "
                 "xh_username, xh_showname, xh_client, xh_ctime, xh_pay_total, xh_passwd, server_info, goods_description, created) "
                 "VALUES (?, ?, ?, '', ?, ?, ?, 1, ?, ?, 2, ?, ?, ?, ?, ?, ?)",
        { gid, *gameid, request.value("goods_title"), price, now, uid, username, Database::text(accounts.front(), "xh_showname"),
            TradeGoods::number(accounts.front(), "created"), total.empty() ? 0.0 : TradeGoods::real(total.front(), "total"), request.value("xh_passwd"),
            request.value("server_info"), request.value("goods_description"), now });
    // The row was inserted with an empty goods_pic; this call fills the cover in, so it has to
    // follow the insert.
    TradeGoodsPictures::store(database, gid, pictures);
    SellJson data;
    data["gid"] = gid;
    return Reply::ok(sellDump(data), "提交成功");
}

// "trade_goods_edit": the seller's own listing changed (d_pids removes its pictures, new
// pictures are added); it waits for review again (1).
Reply editListing(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const auto& request = context.request;
    // Released before the status is read, so that a lapsed reservation does not block the edit.
    TradeGoods::releaseExpired(database, context.clock.now());
    auto gid = sellId(request.value("gid"));
    if (!gid)
        return Reply::error("商品不存在");
    // Another seller's listing gets the same answer as one that does not exist.
    auto rows = database.query("SELECT status FROM trade_goods WHERE gid = ? AND seller_uid = ?", { *gid, uid });
    if (rows.empty())
        return Reply::error("商品不存在");
    const std::int64_t status = TradeGoods::number(rows.front(), "status");
    // A reserved (4) or sold (10) listing must not change under its buyer, whose order was made at
    // the old price.
    if (status == 4 || status == 5 || status == 10)
        return Reply::error("该商品当前状态无法编辑");
    std::int64_t price = 0;
    std::vector<const UploadedFile*> pictures;
    if (auto refused = checkListing(context, price, pictures); !refused.empty())
        return Reply::error(refused);

    const auto removed = TradeGoodsPictures::named(database, *gid, request.value("d_pids"));
    // The subtraction is unsigned and cannot wrap, because named returns only this listing's own
    // ids, once each. With 5 pictures and "_12_57" naming two of them, 3 are kept: no new picture
    // is needed, 6 new ones reach the limit of 9, and a seventh is refused.
    const auto kept = static_cast<std::size_t>(TradeGoodsPictures::count(database, *gid)) - removed.size();
    if (kept + pictures.size() < sellMinimumPictures)
        return Reply::error("游戏截图不少于3张");
    if (kept + pictures.size() > TradeGoodsPictures::maxPictures)
        return Reply::error("游戏截图最多9张");
    // Nothing is removed until both bounds hold, so a refused edit leaves the pictures as they
    // were. Removing before storing lets store choose the cover from the pictures that remain.
    TradeGoodsPictures::remove(database, removed);
    // The previous review's result is cleared along with the status, and show_time, which orders
    // the on-sale list, moves to now. The game, the sub-account and its recharge total stay as
    // published.
    database.run("UPDATE trade_goods SET goods_title = ?, goods_price = ?, server_info = ?, goods_description = ?, xh_passwd = ?, "
                 "xh_client = 2, status = 1, fail_reason = '', verify_time = 0, show_time = ? WHERE gid = ?",
        { request.value("goods_title"), price, request.value("server_info"), request.value("goods_description"),
            request.value("xh_passwd"), context.clock.now(), *gid });
    TradeGoodsPictures::store(database, *gid, pictures);
    return Reply::ok({}, "提交成功");
}

}

// Selling: the choosers' games and sub-accounts, publishing and editing a listing.
void registerTradeSellActions(HandlerTable& table)
{
    table.add("trade_user_game", userChargedGames);
    table.add("trade_user_xhlist", userChargedSubAccounts);
    table.add("trade_goods_add", publishListing);
    table.add("trade_goods_edit", editListing);
}

}
