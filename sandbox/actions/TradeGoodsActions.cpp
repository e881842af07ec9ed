/*
 * Serves the single-listing actions: viewing, taking off the shelf and changing the price. Each
 * handler first releases expired reservations, then finds the user and loads the listing, so its
 * status checks work on current states. The two changing actions repeat the expected status in
 * their UPDATE, which then skips a row that has moved on since it was read.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/AccountActions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/TradeGoods.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

// A column not held as an integer is read through its text, where atoll gives 0 if no number leads
// it.
std::int64_t goodsInteger(const Database::Row& row, const std::string& column)
{
    const auto found = row.find(column);
    if (found != row.end() && std::holds_alternative<std::int64_t>(found->second))
        return std::get<std::int64_t>(found->second);
    return std::atoll(Database::text(row, column).c_str());
}

// A gid as sent: digits only, else 0 (no listing has it).
std::int64_t goodsGid(const DecodedRequest& request)
{
    const std::string text = request.value("gid");
    // Nine digits at most keeps the value within range. "12a", "-5" and an empty text all become
    // 0.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoll(text.c_str());
}

std::optional<Database::Row> goodsListing(Database& database, std::int64_t gid)
{
    // The columns constant already ends with the FROM and JOIN clauses, so only a WHERE may follow
    // it. A listing whose game is absent from games is not found.
    auto rows = database.query(std::string("SELECT ") + TradeGoods::columns + " WHERE t.gid = ?", { gid });
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// "trade_goods_info": the goods record as its viewer sees it. Listings out of sale (submitted,
// in review, refused, off the shelf) are shown to their seller only. With type "modify" (the
// selling form's edit) only the seller's own listing is given.
Reply goodsInfo(HandlerContext& context)
{
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    // Must precede the select below, or a listing whose reservation has run out would still show
    // as reserved.
    TradeGoods::releaseExpired(database, now);
    const std::int64_t viewer = Sessions::liveUid(context);
    auto listing = goodsListing(database, goodsGid(context.request));
    if (!listing)
        return Reply::error("商品不存在");
    // A visitor without a session has uid 0 and must never pass as the seller.
    const bool seller = viewer != 0 && goodsInteger(*listing, "seller_uid") == viewer;
    if (context.request.value("type") == "modify") {
        if (viewer == 0)
            return Sessions::noLogin();
        if (!seller)
            return Reply::error("只能编辑自己的商品");
    }
    const std::int64_t status = goodsInteger(*listing, "status");
    // Visible to others are 3 (on sale), 4 (reserved by an unpaid order) and 10 (sold). The raw
    // status is tested here; the buyer's 5 appears later, in the record.
    if (!seller && status != 3 && status != 4 && status != 10)
        return Reply::error("商品已下架");
    return Reply::ok(TradeGoods::record(database, *listing, viewer, now, true));
}

// "trade_goods_off": the seller takes a listing that no buyer holds off the shelf.
Reply goodsOff(HandlerContext& context)
{
    auto& database = context.database;
    TradeGoods::releaseExpired(database, context.clock.now());
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto listing = goodsListing(database, goodsGid(context.request));
    // Someone else's listing gets the same answer as one that does not exist.
    if (!listing || goodsInteger(*listing, "seller_uid") != uid)
        return Reply::error("商品不存在");
    const std::int64_t status = goodsInteger(*listing, "status");
    // Status 4 is refused because an unpaid order still holds the listing.
    if (status != 1 && status != 2 && status != 3)
        return Reply::error("当前状态不能下架");
    // If an order reserves the listing after the check, the status no longer matches and the
    // reservation is left intact.
    database.run("UPDATE trade_goods SET status = -2 WHERE gid = ? AND status = ?", { goodsInteger(*listing, "gid"), status });
    return Reply::ok({}, "下架成功");
}

// "trade_modify_goods_price": the seller's new price (6 or more) for a listing on sale, with the
// account's login password as "code".
Reply modifyGoodsPrice(HandlerContext& context)
{
    auto& database = context.database;
    const std::int64_t now = context.clock.now();
    TradeGoods::releaseExpired(database, now);
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // The password check below needs the complete user row, not just the uid.
    auto users = database.query("SELECT * FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    auto listing = goodsListing(database, goodsGid(context.request));
    if (!listing || goodsInteger(*listing, "seller_uid") != uid)
        return Reply::error("商品不存在");
    const std::string priceText = context.request.value("goods_price");
    if (auto refused = TradeGoods::priceRefusal(priceText); !refused.empty())
        return Reply::error(refused);
    // The empty refusal above proves that price can read this text, so the optional holds a value.
    const std::int64_t price = *TradeGoods::price(priceText);
    // Price and status are settled before the password is looked at, so a request that fails on
    // either never reaches the password check.
    if (goodsInteger(*listing, "status") != 3)
        return Reply::error("只有出售中的商品可以改价");
    // Declared outside the lambda to carry the check's outcome past the transaction, where the
    // reply is chosen.
    std::optional<std::string> refused;
    database.inTransaction([&] {
        refused = AccountActions::checkPassword(database, users.front(), context.request.value("code"), now);
        // The price changes only after the password is accepted, and the status condition protects
        // a listing that has left the sale meanwhile.
        if (!refused)
            database.run("UPDATE trade_goods SET goods_price = ? WHERE gid = ? AND status = 3", { price, goodsInteger(*listing, "gid") });
    });
    if (refused)
        return Reply::error(*refused);
    return Reply::ok({}, "改价成功");
}

}

void registerTradeGoodsActions(HandlerTable& table)
{
    table.add("trade_goods_info", goodsInfo);
    table.add("trade_goods_off", goodsOff);
    table.add("trade_modify_goods_price", modifyGoodsPrice);
}

}
