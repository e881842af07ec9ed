/*
 * Takes an order for a coupon pack and answers the data needed to pay it. The session, goods,
 * payment type and currency are checked before the insert, so a refused request leaves no order
 * behind. The order starts unpaid, and nothing here marks it paid or hands out coupons.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/Handler.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/VipOrderActions.h"

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

// Unpaid coupon orders kept per user; older ones are dropped.
constexpr std::int64_t couponOrderUnpaidCap = 20;

}

// A coupon pack order of the live session's user; the reply names where to pay as a membership
// order's does.
std::optional<Reply> serveCouponPurchasePost(HandlerContext& context, const std::string& path)
{
    // An empty optional means the path is not handled here, which differs from an error reply.
    if (path != "/index.php/Couponpurchase/payDo")
        return std::nullopt;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid <= 0)
        return Sessions::noLogin();
    auto& database = context.database;
    const std::string goodsId = context.request.value("goods_id");
    const std::string paytype = context.request.value("paytype");
    const std::string currency = context.request.value("currency_code");
    auto goods = database.query("SELECT title, total FROM coupon_goods WHERE goods_id = ?", { goodsId });
    if (goods.empty())
        return Reply::error("商品不存在");
    if (!VipOrderActions::knownPaytype(paytype))
        return Reply::error("不支持的支付方式");
    if (!VipOrderActions::knownCurrency(currency))
        return Reply::error("不支持的币种");
    // Price and title come from the coupon_goods row, not from the request. The order stores its
    // own copy of the total.
    const std::string total = Database::text(goods.front(), "total");
    const std::string title = Database::text(goods.front(), "title");

    // The order number is built in SQL from the highest id plus one: after id 41 comes
    // CPN00000042, and COALESCE makes the first one in an empty table CPN00000001.
    database.run("INSERT INTO coupon_orders (out_trade_no, uid, goods_id, paytype, currency_code, total, created) "
                 "SELECT printf('CPN%08d', n), ?, ?, ?, ?, ?, ? FROM (SELECT COALESCE(MAX(id), 0) + 1 AS n FROM coupon_orders)",
        { uid, goodsId, paytype, currency, total, context.clock.now() });
    // Read right after the insert, before another insert can change it; the number generated in
    // SQL is then fetched by this id.
    const std::int64_t id = database.lastInsertId();
    const std::string order
        = Database::text(database.query("SELECT out_trade_no FROM coupon_orders WHERE id = ?", { id }).front(), "out_trade_no");
    // Running after the insert, this counts the new order towards the cap: with 21 unpaid orders
    // the one with the lowest id goes. Paid orders are neither counted nor deleted.
    database.run("DELETE FROM coupon_orders WHERE uid = ? AND paid = 0 AND id NOT IN "
                 "(SELECT id FROM coupon_orders WHERE uid = ? AND paid = 0 ORDER BY id DESC LIMIT ?)",
        { uid, uid, couponOrderUnpaidCap });

    return Reply::ok(VipOrderActions::payData(database, order, paytype, total, title, "coupon"));
}

}
