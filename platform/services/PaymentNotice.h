#pragma once

#include "platform/foundation/Forward.h"

#include <functional>
#include <string>

namespace Svc {

// The payment company's server-to-server notice of an order it has paid, as the stand-in
// payment apps send it: a form post of "out_trade_no", "total_amount" and the notice key to the
// address of the setting "pay.noticeURL" (key "pay.noticeKey"). Without an address, or without
// an order or amount, no notice is sent.
class PaymentNotice {
public:
    PaymentNotice() = delete;

    // Whether the environment names a notice address.
    static bool configured(Fnd::Environment&);
    // Sends the notice; `done` gets whether the server acknowledged it (a 2xx reply), on a later
    // turn of the main run loop. False, and `done` is not called, when nothing was sent.
    static bool send(Fnd::Environment&, const std::string& order, const std::string& amount, std::function<void(bool acknowledged)> done);
};

}
