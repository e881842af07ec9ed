#pragma once

#include "platform/services/QQClient.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records the calls; answers a share as the QQ app does: by opening
// "tencent<app id>://response_from_qq?error=N" in the application. Success is 0, cancel -4,
// failure the outcome's code (-1 when 0).
class QQStandIn : public QQClient, public ServiceStandIn {
public:
    explicit QQStandIn(Fnd::Environment&);

    static QQStandIn& shared();

    void registerApp(const std::string& appId) override;
    int sendShare(const QQShareRequest& request) override;
    bool handleOpenURL(const std::string& url, QQResponder* responder) override;

    std::string scheme() const { return "tencent" + m_appId; }
    std::string responseURL(const Outcome& outcome) const;

private:
    std::string m_appId;
};

}
