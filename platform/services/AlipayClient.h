#pragma once

#include "platform/foundation/Json.h"

#include <functional>
#include <string>

namespace Svc {

// The payment client of the Alipay service. Results are dictionaries: "resultStatus" is
// "9000" when paid ("6001" cancelled by the person, another code on failure), "memo" the
// message. Callbacks run on the main run loop.
class AlipayClient {
public:
    using ResultBlock = std::function<void(const Fnd::Json& result)>;

    static constexpr const char* paidStatus = "9000";
    static constexpr const char* cancelledStatus = "6001";
    static constexpr const char* failedStatus = "4000";

    virtual ~AlipayClient() = default;

    // The client of the current environment (the stand-in).
    static AlipayClient& shared();

    // Pays the server's order text; the client returns to the app through `fromScheme`.
    virtual void payOrder(const std::string& orderString, const std::string& fromScheme, ResultBlock callback) = 0;
    // A "safepay" return URL handed back by the app.
    virtual void processOrderWithPaymentResult(const std::string& url, ResultBlock callback) = 0;
    // Offers a web page address; returns whether the client takes the payment over. When it
    // does, the callback later gets "resultCode", "isProcessUrlPay" and "returnUrl".
    virtual bool payInterceptorWithUrl(const std::string& url, const std::string& fromScheme, ResultBlock callback) = 0;
};

}
