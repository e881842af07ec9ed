/*
 * Answers the cashier's questions about a trade order and settles its payment. A caller tells
 * trade orders by their prefix, reads the key digest and sum, then marks the order paid, which
 * moves order and listing together in one transaction.
 */
#include "sandbox/actions/TradeOrders.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/actions/TradeGoods.h"

#include <cstdlib>

namespace Sandbox {

bool TradeOrders::isTradeOrder(const std::string& orderid) { return orderid.starts_with(numberPrefix); }

std::optional<TradeOrders::CashierOrder> TradeOrders::cashierOrder(Database& database, const std::string& orderid)
{
    // The cast and printf drop any decimal part, so a stored 12.0 in USD reads "12 USD".
    auto rows = database.query("SELECT pay_key, printf('%d', CAST(amount AS INTEGER)) AS sum, currency_code FROM trade_orders WHERE out_trade_no = ?",
        { orderid });
    if (rows.empty())
        return std::nullopt;
    return CashierOrder { Database::text(rows.front(), "pay_key"),
        Database::text(rows.front(), "sum") + " " + Database::text(rows.front(), "currency_code") };
}

bool TradeOrders::markPaid(Database& database, const Clock& clock, const std::string& orderid)
{
    const std::int64_t now = clock.now();
    TradeGoods::releaseExpired(database, now);
    bool paid = false;
    database.inTransaction([&] {
        // An order whose expiry equals the clock's time no longer matches, so it cannot be paid.
        auto rows = database.query(
            "SELECT gid, buyer_uid FROM trade_orders WHERE out_trade_no = ? AND state = 'unpaid' AND expires > ?", { orderid, now });
        if (rows.empty())
            return;
        const std::int64_t gid = std::atoll(Database::text(rows.front(), "gid").c_str());
        const std::int64_t buyer = std::atoll(Database::text(rows.front(), "buyer_uid").c_str());
        // The listing goes first and must still be reserved (4); otherwise the lambda returns
        // before the order changes, and the order stays unpaid.
        if (database.run("UPDATE trade_goods SET status = 10, buyer_uid = ?, trade_time = ? WHERE gid = ? AND status = 4",
                { buyer, now, gid })
            != 1)
            return;
        database.run("UPDATE trade_orders SET state = 'paid' WHERE out_trade_no = ?", { orderid });
        paid = true;
    });
    return paid;
}

}
