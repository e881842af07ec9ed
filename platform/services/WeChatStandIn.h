#pragma once

#include "platform/services/ServiceStandIn.h"
#include "platform/services/WeChatClient.h"

namespace Svc {

// Records the calls; answers a share (and a pay result returned by the cashier) as the WeChat
// app does: by opening "<app id>://share?errCode=N" ("pay" for pay results) in the
// application, which hands it back to handleOpenURL. Success is 0, cancel -2, failure the
// outcome's code (-1 when 0).
class WeChatStandIn : public WeChatClient, public ServiceStandIn {
public:
    explicit WeChatStandIn(Fnd::Environment&);

    static WeChatStandIn& shared();

    bool registerApp(const std::string& appId) override;
    bool sendShare(const WeChatShareRequest& request) override;
    bool handleOpenURL(const std::string& url, WeChatResponder* responder) override;

    // The WeChat app returns a pay result to the client (the outcome's delay applies).
    void returnPayResult(const Outcome& outcome);
    // The return URL of a response.
    std::string responseURL(WeChatResponse::Type type, const Outcome& outcome) const;

private:
    std::string m_appId;
};

}
