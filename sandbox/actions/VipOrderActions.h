#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

// The membership orders (data/58-vip-orders.sql). The helpers run on the server thread through
// Server::withDatabase.
class VipOrderActions {
public:
    VipOrderActions() = delete;

    struct Order {
        std::string outTradeNo;
        std::int64_t uid { 0 };
        int term { 0 };
        std::string paytype;
        std::string currencyCode;
        bool paid { false };
    };

    // The pay channels and currencies an order may name.
    static bool knownPaytype(const std::string& paytype);
    static bool knownCurrency(const std::string& currency);

    // An order's "data": where to pay it, the Alipay client's "pay_str" (paytype 2), the cashier
    // app's "package", "wx_url" and "wx_plug_url" (3), else a "pay_url" to the web host's
    // cashier page `page` ("vip" or "coupon").
    static std::string payData(Database&, const std::string& order, const std::string& paytype, const std::string& total,
        const std::string& subject, const std::string& page);

    // The newest order of `uid`.
    static std::optional<Order> lastOrder(Server&, std::int64_t uid);
    // The test switch standing for the provider's notice: marks the order paid once, moves its
    // user's membership dates on by the term (from now when they are past) and adds a purchase
    // record. False when there is no such unpaid order.
    static bool markPaid(Server&, const std::string& outTradeNo);
    // The same on the server thread, at `now`.
    static bool markPaid(Database&, std::int64_t now, const std::string& outTradeNo);
    // Moves the membership of `uid` on by `seconds`, both its end and its PLUS period's end, each
    // from `now` when it is past (a new member starts now). Call it inside a transaction.
    static void extendMembership(Database&, std::int64_t uid, std::int64_t now, std::int64_t seconds);
};

}
