#pragma once

#include "sandbox/DecodedRequest.h"
#include "sandbox/Forward.h"
#include "sandbox/Reply.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// The payment companies' notices of paid orders: a server-to-server form post to `path` from
// the loopback address, with the order ("out_trade_no"), the amount paid ("total_amount") and
// the notice key the company shares with the server ("notify_key"). A notice for a recharge,
// membership or H5 game order that exists, whose amount matches, pays it once; a repeated notice
// of a paid order is acknowledged and changes nothing. The reply is "success", or "fail" with a
// status.
class PaymentNotices {
public:
    PaymentNotices() = delete;

    static constexpr const char* path = "/notify/pay";

    struct Outcome {
        Reply reply;
        // The user of a recharge order this notice paid (0 otherwise): the server announces it
        // on the recharge WebSocket.
        std::int64_t rechargeUid { 0 };
        std::string order;
    };

    // Checks and applies one notice, its writes in one transaction.
    static Outcome receive(Database&, const Clock&, const FieldList& fields, const std::string& key);
    // A notice's plain-text answer.
    static Reply answer(int status, const std::string& body);
    // An amount in cents: digits with at most two decimals; -1 for anything else.
    static std::int64_t cents(const std::string& amount);
};

}
