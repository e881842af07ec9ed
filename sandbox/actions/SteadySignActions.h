#pragma once

#include "sandbox/Forward.h"

#include <optional>
#include <string>

namespace Sandbox {

// The stable edition's purchase (data/50-steadysign.sql): the offer, the orders, and whether a
// user holds the edition. The helpers run on the server thread through Server::withDatabase.
class SteadySignActions {
public:
    SteadySignActions() = delete;

    struct Order {
        std::string outTradeNo;
        int uid { 0 };
        std::string paytype;
        std::string currencyCode;
        std::string amount;
        bool paid { false };
    };

    // The newest order of `uid`.
    static std::optional<Order> lastOrder(Server&, int uid);
    // Stands for the payment provider's notice: the order is paid, so its user holds the
    // edition. False when no such order exists.
    static bool markPaid(Server&, const std::string& outTradeNo);
};

}
