#pragma once

#include "sandbox/Forward.h"

#include <optional>
#include <string>

namespace Sandbox {

// The purchase orders of trade listings as the web cashier sees them.
class TradeOrders {
public:
    TradeOrders() = delete;

    // Numbers of trade orders begin so; the cashier tells them from recharge orders by it.
    static constexpr const char* numberPrefix = "TO";

    struct CashierOrder {
        std::string payKey; // digest of the pay_url's secret
        std::string sum;    // "<whole units> <currency>" as the cashier shows it
    };

    static bool isTradeOrder(const std::string& orderid);
    static std::optional<CashierOrder> cashierOrder(Database&, const std::string& orderid);
    // Pays the order when it is still its listing's unpaid order at the clock's time: the order
    // 'paid', the listing sold to its buyer (status 10, buyer_uid, trade_time). Whether it did.
    static bool markPaid(Database&, const Clock&, const std::string& orderid);
};

}
