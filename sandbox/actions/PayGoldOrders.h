#pragma once

#include "sandbox/Forward.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

// The platform-coin orders of "pay_gold": what the cashier page and the tests do with them.
class PayGoldOrders {
public:
    PayGoldOrders() = delete;

    // Marks the order paid and credits its coins to its user, once; the user's uid, or
    // nothing when there is no such order.
    static std::optional<std::int64_t> markPaid(Database&, const Clock&, const std::string& orderid);
    // The test switch: marks the order paid and announces it on the recharge WebSocket of its
    // user ({"msg": orderid}); how many sockets it reached (0 when there is no such order).
    static std::size_t payAndAnnounce(Server&, const std::string& orderid);
    // The orders of a user as "<orderid> <paytype> <amount> <currency> <mode> <paid>", oldest first.
    static std::vector<std::string> ordersOf(Server&, std::int64_t uid);
};

}
