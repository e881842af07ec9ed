#pragma once

#include "platform/services/AlipayClient.h"
#include "platform/services/ServiceStandIn.h"

#include <optional>
#include <string>

namespace Svc {

// Records the pay calls and answers them per the configured outcome: success "9000",
// cancel "6001", failure the outcome's code as text ("4000" when 0) with its message as
// "memo". A paid order string ("biz_content" with "out_trade_no" and "total_amount") is told to
// the server first (PaymentNotice), as Alipay's notice would. Web addresses are taken over when their host ends with one of the intercepted hosts
// (default "alipay.com"); outcome data "returnUrl" gives the address handed back.
class AlipayStandIn : public AlipayClient, public ServiceStandIn {
public:
    explicit AlipayStandIn(Fnd::Environment&);

    static AlipayStandIn& shared();

    void payOrder(const std::string& orderString, const std::string& fromScheme, ResultBlock callback) override;
    void processOrderWithPaymentResult(const std::string& url, ResultBlock callback) override;
    bool payInterceptorWithUrl(const std::string& url, const std::string& fromScheme, ResultBlock callback) override;

    void setInterceptedHosts(std::vector<std::string> hosts) { m_interceptedHosts = std::move(hosts); }

    // The result dictionary an outcome gives.
    static Fnd::Json resultFor(const Outcome& outcome);

    struct PaidOrder {
        std::string order;
        std::string amount;
    };
    // The order number and amount of an order string's "biz_content" (JSON, percent-encoded or
    // not); nothing when it names none.
    static std::optional<PaidOrder> orderOf(const std::string& orderString);

private:
    std::vector<std::string> m_interceptedHosts { "alipay.com" };
};

}
