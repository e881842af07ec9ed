#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "sandbox/AccountSecrets.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/TradeGoods.h"
#include "sandbox/actions/TradeOrders.h"
#include "sandbox/actions/UserText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

constexpr const char* tradeOrderCashierPackage = "zenthocashier";

bool tradeOrderDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

std::int64_t tradeOrderNumber(const Database::Row& row, const std::string& column)
{
    return std::atoll(Database::text(row, column).c_str());
}

// The currencies the purchase page pays a channel in: yuan on the mainland channels, TWD on
// MyCard and GASH, USD on PayPal, the card lists of Razer Gold and UniPin.
const std::vector<std::string>& tradeOrderCurrencies(const std::string& payType)
{
    static const std::vector<std::string> yuan { "CNY" };
    static const std::vector<std::string> taiwan { "TWD" };
    static const std::vector<std::string> dollar { "USD" };
    static const std::vector<std::string> razerGold { "MYR", "SGD", "USD", "THB", "TWD", "HKD", "VND", "IDR" };
    static const std::vector<std::string> uniPin { "IDR", "PHP", "MYR", "BUK", "SGD", "THB", "USD", "VND", "LAK", "BRL" };
    static const std::vector<std::string> none;
    if (payType == "2" || payType == "3" || payType == "8")
        return yuan;
    if (payType == "4" || payType == "6")
        return taiwan;
    if (payType == "5")
        return dollar;
    if (payType == "7")
        return razerGold;
    if (payType == "51")
        return uniPin;
    return none;
}

// A yuan price in whole units of a currency worth `yuanPerUnit`, rounded up as the purchase
// page shows it; nothing for a rate that gives no sensible amount.
std::optional<std::int64_t> tradeOrderAmount(std::int64_t price, double yuanPerUnit)
{
    const double whole = std::ceil(static_cast<double>(price) / yuanPerUnit);
    if (!(whole >= 0 && whole <= 2147483647.0))
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

// "trade_goods_order": the buyer's order of a listing on sale. It reserves the listing (status
// 4) for the reservation time; the buyer who holds the reservation may order again (another
// channel or currency): the new order replaces the unpaid one and keeps its expiry. Everybody
// else is refused on a reserved or sold listing, and so is the seller. The order asks the price
// in the channel's currency as the purchase page shows it; a currency the channel does not pay
// in is refused. Every reply carries the order number; the web channels pay on the sandbox's
// web cashier.
Reply tradeGoodsOrder(HandlerContext& context)
{
    auto& database = context.database;
    const auto& request = context.request;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    if (auto refused = UserText::refuseLong(request, { "currency_code", "pay_type", "gid" }))
        return *refused;
    const std::string gidText = request.value("gid");
    const std::string payType = request.value("pay_type");
    const std::string currency = request.value("currency_code");
    if (currency.empty())
        return Reply::error("请选择货币类型");
    if (!tradeOrderDigits(gidText) || !tradeOrderDigits(payType))
        return Reply::error("参数错误");
    const auto& currencies = tradeOrderCurrencies(payType);
    auto rates = database.query("SELECT yuan_per_unit FROM pay_gold_rates WHERE currency_code = ?", { currency });
    if (std::find(currencies.begin(), currencies.end(), currency) == currencies.end() || rates.empty())
        return Reply::error("该支付方式不支持此币种");
    const double yuanPerUnit = TradeGoods::real(rates.front(), "yuan_per_unit");
    const std::int64_t gid = std::atoll(gidText.c_str());
    const std::int64_t now = context.clock.now();
    TradeGoods::releaseExpired(database, now);

    std::optional<Reply> refusal;
    std::string orderid;
    std::string secret = AccountSecrets::randomHex(16);
    database.inTransaction([&] {
        auto goods = database.query("SELECT seller_uid, status, goods_price FROM trade_goods WHERE gid = ?", { gid });
        if (goods.empty()) {
            refusal = Reply::error("商品不存在");
            return;
        }
        if (tradeOrderNumber(goods.front(), "seller_uid") == uid) {
            refusal = Reply::error("不能购买自己出售的商品");
            return;
        }
        const auto amount = tradeOrderAmount(tradeOrderNumber(goods.front(), "goods_price"), yuanPerUnit);
        if (!amount) {
            refusal = Reply::error("该支付方式不支持此币种");
            return;
        }
        const std::int64_t status = tradeOrderNumber(goods.front(), "status");
        std::int64_t expires = now + TradeGoods::reservationSeconds;
        if (status == 4) {
            auto held = database.query(
                "SELECT buyer_uid, expires FROM trade_orders WHERE gid = ? AND state = 'unpaid' ORDER BY created DESC LIMIT 1", { gid });
            if (held.empty() || tradeOrderNumber(held.front(), "buyer_uid") != uid) {
                refusal = Reply::error("该商品已被他人预订，请稍后再试");
                return;
            }
            // The reservation's time keeps running for the replacing order.
            expires = tradeOrderNumber(held.front(), "expires");
            database.run("UPDATE trade_orders SET state = 'replaced' WHERE gid = ? AND buyer_uid = ? AND state = 'unpaid'", { gid, uid });
        } else if (status != 3) {
            refusal = Reply::error("该商品已下架或已出售");
            return;
        }
        database.run("INSERT INTO trade_orders (out_trade_no, gid, buyer_uid, pay_type, currency_code, amount, created, expires, pay_key) "
                     "SELECT printf('TO%08d', n), ?, ?, ?, ?, ?, ?, ?, ? FROM (SELECT COALESCE(MAX(rowid), 0) + 1 AS n FROM trade_orders)",
            { gid, uid, payType, currency, *amount, now, expires, AccountSecrets::digest(secret) });
        orderid = Fnd::format("TO%08lld", static_cast<long long>(database.lastInsertId()));
        database.run("UPDATE trade_goods SET status = 4 WHERE gid = ?", { gid });
    });
    if (refusal)
        return *refusal;

    const std::string web = CatalogueJson::hostRoot(database, "web");
    const std::string cashier = web + "/cashier/" + orderid + "/" + secret;
    Fnd::Json data = Fnd::Json::object();
    data.set("out_trade_no", orderid);
    if (payType == "2") {
        data.set("pay_str", "app_id=2021000000000001&biz_content={\"out_trade_no\":\"" + orderid + "\",\"subject\":\"账号交易\"}&sign=sandbox");
    } else if (payType == "3") {
        data.set("package", tradeOrderCashierPackage);
        data.set("wx_url", cashier);
        data.set("wx_plug_url", "itms-services://?action=download-manifest&url=" + web + "/download/manifest.plist");
    } else {
        data.set("pay_url", cashier + "?paytype=" + payType);
    }
    return Reply::ok(data.dump());
}

// "trade_pay_cancel": the buyer cancels an unpaid order of their own by its number; its listing
// goes back on sale.
Reply tradePayCancel(HandlerContext& context)
{
    auto& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    if (auto refused = UserText::refuseLong(context.request, { "orderid" }))
        return *refused;
    const std::string orderid = context.request.value("orderid");
    TradeGoods::releaseExpired(database, context.clock.now());
    bool cancelled = false;
    database.inTransaction([&] {
        auto rows = database.query(
            "SELECT gid FROM trade_orders WHERE out_trade_no = ? AND buyer_uid = ? AND state = 'unpaid'", { orderid, uid });
        if (rows.empty())
            return;
        database.run("UPDATE trade_orders SET state = 'cancelled' WHERE out_trade_no = ?", { orderid });
        database.run("UPDATE trade_goods SET status = 3 WHERE gid = ? AND status = 4", { tradeOrderNumber(rows.front(), "gid") });
        cancelled = true;
    });
    if (!cancelled)
        return Reply::error("订单不存在或已失效");
    return Reply::ok();
}

}

void registerTradeOrderActions(HandlerTable& table)
{
    table.add("trade_goods_order", tradeGoodsOrder);
    table.add("trade_pay_cancel", tradePayCancel);
}

}
