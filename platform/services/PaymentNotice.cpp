/*
 * Posts a paid order as a form to the configured address and reports through a callback whether
 * the server acknowledged it.
 */
#include "platform/services/PaymentNotice.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/HttpResponse.h"
#include "platform/foundation/Log.h"

namespace Svc {

bool PaymentNotice::configured(Fnd::Environment& environment) { return !environment.get<Fnd::Config>().text("pay.noticeURL").empty(); }

bool PaymentNotice::send(Fnd::Environment& environment, const std::string& order, const std::string& amount, std::function<void(bool)> done)
{
    const auto& config = environment.get<Fnd::Config>();
    const std::string address = config.text("pay.noticeURL");
    // Returning here leaves `done` uncalled, so a caller that gets false must carry on by itself.
    if (address.empty() || order.empty() || amount.empty())
        return false;
    auto request = Fnd::HttpRequest::post(address);
    request.setFormFields({ { "out_trade_no", order }, { "total_amount", amount }, { "notify_key", config.text("pay.noticeKey") } });
    // `order` is captured by copy because the reply comes after the caller's string may have gone.
    environment.get<Fnd::HttpClient>().start(std::move(request), [order, done = std::move(done)](const Fnd::HttpResponse& response) {
        const bool acknowledged = response.hasReply() && response.isSuccessStatus();
        // A missing reply and an error status count alike; the log takes at most 200 bytes of the
        // body.
        if (!acknowledged)
            Fnd::log("payment notice of " + order + " not acknowledged: " + response.body.substr(0, 200));
        if (done)
            done(acknowledged);
    });
    return true;
}

}
