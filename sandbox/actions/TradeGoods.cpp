/*
 * Holds the rules applied to a trade listing: reading a typed price, ending overdue reservations
 * and shaping a row into what one viewer may see. The record takes its status from the row as
 * passed and does not end reservations itself, so releaseExpired has to run before the row is
 * selected. Database values go through two number helpers that turn unusable columns into 0.
 */
#include "sandbox/actions/TradeGoods.h"

#include "sandbox/actions/CatalogueJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <variant>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Real values are cut toward zero, so 12.9 becomes 12. Text and null count as 0.
std::int64_t tradeNumber(const Database::Row& row, const std::string& column)
{
    const auto found = row.find(column);
    if (found == row.end())
        return 0;
    if (std::holds_alternative<std::int64_t>(found->second))
        return std::get<std::int64_t>(found->second);
    if (std::holds_alternative<double>(found->second))
        return static_cast<std::int64_t>(std::get<double>(found->second));
    return 0;
}

// An amount stored as an integer is not a double in the row, so it falls through to the
// whole-number reader.
double tradeReal(const Database::Row& row, const std::string& column)
{
    const auto found = row.find(column);
    if (found != row.end() && std::holds_alternative<double>(found->second))
        return std::get<double>(found->second);
    return static_cast<double>(tradeNumber(row, column));
}

}

std::optional<std::int64_t> TradeGoods::price(const std::string& text)
{
    // Without a point, substr takes the whole text and the decimals stay empty. "12.50" splits
    // into "12" and "50" and yields 12.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Five digits at most keeps the later conversion far from overflow. ".5" fails for its empty
    // whole part and "6." for its point without decimals.
    if (whole.empty() || whole.size() > 5 || whole.find_first_not_of("0123456789") != std::string::npos
        || decimals.size() > 2 || decimals.find_first_not_of("0123456789") != std::string::npos
        || (point != std::string::npos && decimals.empty()))
        return std::nullopt;
    return std::stoll(whole);
}

std::string TradeGoods::priceRefusal(const std::string& text)
{
    const auto yuan = price(text);
    if (!yuan)
        return "请输入正确的出售价";
    // The comparison sees whole yuan, so "5.99" counts as 5 and is refused, while "6.00" passes.
    if (*yuan < minimumPrice)
        return "出售价不低于6元";
    return {};
}

void TradeGoods::releaseExpired(Database& database, std::int64_t now)
{
    database.inTransaction([&] {
        // Listings must be updated first: the subquery finds them through orders that are still
        // 'unpaid', and the second update removes that mark. The transaction keeps a listing from
        // going back on sale while its order stays unpaid. Status 4 in the condition leaves
        // listings in other states alone.
        database.run("UPDATE trade_goods SET status = 3 WHERE status = 4 AND gid IN "
                     "(SELECT gid FROM trade_orders WHERE state = 'unpaid' AND expires <= ?)",
            { now });
        database.run("UPDATE trade_orders SET state = 'expired' WHERE state = 'unpaid' AND expires <= ?", { now });
    });
}

std::int64_t TradeGoods::remaining(Database& database, std::int64_t gid, std::int64_t now)
{
    auto rows = database.query("SELECT MAX(expires) AS expires FROM trade_orders WHERE gid = ? AND state = 'unpaid'", { gid });
    if (rows.empty())
        return 0;
    // MAX over no orders gives a row holding null, which reads as 0, and the clamp turns the
    // negative difference into 0. An expiry of 1900 at time 1000 leaves 900 seconds.
    return std::max<std::int64_t>(0, tradeNumber(rows.front(), "expires") - now);
}

std::string TradeGoods::record(Database& database, const Database::Row& row, std::int64_t viewer, std::int64_t now, bool withPictures)
{
    const std::int64_t gid = tradeNumber(row, "gid");
    const std::int64_t seller = tradeNumber(row, "seller_uid");
    const std::int64_t buyer = tradeNumber(row, "buyer_uid");
    std::int64_t status = tradeNumber(row, "status");
    // Fixed before the status is rewritten for the buyer, because the password rule and show_time
    // below still need to know that the listing was sold.
    const bool dealt = status == 10;
    if (dealt && viewer != 0 && viewer == buyer)
        status = 5;
    // A viewer of 0 is not signed in. Without the first test it would equal a buyer or seller
    // column that reads as 0.
    const bool seesPassword = viewer != 0 && (viewer == seller || (dealt && viewer == buyer));
    const std::int64_t created = tradeNumber(row, "xh_ctime");

    Json goods;
    goods["uid"] = seller;
    goods["gid"] = gid;
    goods["goods_status"] = status;
    goods["show_time"] = dealt ? tradeNumber(row, "trade_time") : tradeNumber(row, "show_time");
    // Full days since creation: 200000 seconds divided by 86400 gives 2. An unset or future
    // creation time gives 0.
    goods["cdays"] = created > 0 && now > created ? (now - created) / 86400 : 0;
    goods["xh_ctime"] = created;
    goods["game_is_close"] = tradeNumber(row, "game_is_close");
    goods["game_type"] = tradeNumber(row, "game_type");
    goods["is_seller"] = viewer != 0 && viewer == seller ? 1 : 0;
    goods["xh_client"] = tradeNumber(row, "xh_client");
    goods["goods_price"] = tradeNumber(row, "goods_price");
    goods["client_type"] = tradeNumber(row, "client_type");
    goods["verify_time"] = tradeNumber(row, "verify_time");
    goods["trade_time"] = tradeNumber(row, "trade_time");
    // The order lookup runs only for a reserved listing; other states need no countdown.
    goods["count_down"] = status == 4 ? remaining(database, gid, now) : 0;
    // Every viewer learns whether a second password exists, though its text further down is
    // limited to those allowed to see it.
    goods["has_xh_passwd"] = Database::text(row, "xh_passwd").empty() ? 0 : 1;
    goods["xh_pay_total"] = tradeReal(row, "xh_pay_total");
    goods["gameid"] = std::to_string(tradeNumber(row, "gameid"));
    goods["gamename"] = Database::text(row, "gamename");
    goods["goods_title"] = Database::text(row, "goods_title");
    goods["goods_pic"] = Database::text(row, "goods_pic");
    goods["fail_reason"] = Database::text(row, "fail_reason");
    // The account name goes to the seller alone; unlike the second password, the buyer of a sold
    // listing does not get it here.
    goods["xh_username"] = viewer != 0 && viewer == seller ? Database::text(row, "xh_username") : "";
    goods["xh_showname"] = Database::text(row, "xh_showname");
    goods["server_info"] = Database::text(row, "server_info");
    goods["goods_description"] = Database::text(row, "goods_description");
    goods["gameicon"] = Database::text(row, "gameicon");
    goods["package_size"] = Database::text(row, "client_size");
    goods["genre_list"] = Database::text(row, "genre_str");
    goods["xh_passwd"] = seesPassword ? Database::text(row, "xh_passwd") : "";
    if (withPictures) {
        Json pictures = Json::array();
        for (const auto& picture : database.query(
                 "SELECT pid, pic_path, pic_width, pic_height FROM trade_goods_pics WHERE gid = ? ORDER BY sort, pid", { gid }))
            pictures.push_back({ { "pid", tradeNumber(picture, "pid") }, { "pic_path", Database::text(picture, "pic_path") },
                { "pic_width", tradeNumber(picture, "pic_width") }, { "pic_height", tradeNumber(picture, "pic_height") } });
        goods["pic_list"] = std::move(pictures);
    }
    // Expansion works on the whole dumped text, so the icon and picture paths are covered in one
    // pass.
    return CatalogueJson::expandHosts(database, goods.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::int64_t TradeGoods::number(const Database::Row& row, const std::string& column) { return tradeNumber(row, column); }

double TradeGoods::real(const Database::Row& row, const std::string& column) { return tradeReal(row, column); }

}
