#pragma once

#include "platform/foundation/Json.h"
#include "platform/services/PushClient.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records the calls. startSdk is answered per the outcome: success registers the client id
// (outcome data "clientId", else assignedClientId()) with the delegate; failure reports the
// error; cancel stays unregistered. Tests and the demo push payloads with deliverPayload.
class PushStandIn : public PushClient, public ServiceStandIn {
public:
    explicit PushStandIn(Fnd::Environment&);

    static PushStandIn& shared();

    void startSdk(const std::string& appId, const std::string& appKey, const std::string& appSecret,
        std::weak_ptr<PushClientDelegate> delegate) override;
    void runBackgroundEnable(bool enable) override;
    void lbsLocationEnable(bool enable, bool userVerify) override;
    void registerDeviceToken(const std::string& deviceToken) override;
    bool sendFeedbackMessage(int actionId, const std::string& taskId, const std::string& msgId) override;
    void setBadge(int badge) override;
    void resetBadge() override;
    std::string clientId() const override { return m_clientId; }

    const std::string& assignedClientId() const { return m_assignedClientId; }
    void setAssignedClientId(std::string clientId) { m_assignedClientId = std::move(clientId); }
    int badge() const { return m_badge; }

    // The service delivers a payload on a later loop turn (after `delay`); logged and dropped
    // when the client was not started.
    void deliverPayload(std::string payload, std::string taskId, std::string msgId, bool offLine = false, double delay = 0);
    void deliverPayload(const Fnd::Json& payload, std::string taskId, std::string msgId, bool offLine = false, double delay = 0);

private:
    std::weak_ptr<PushClientDelegate> m_delegate;
    std::string m_appId;
    std::string m_clientId;
    std::string m_assignedClientId { "5c0e1d2a8f3b4e6a9d7c0b1a2e3f4d5c" };
    int m_badge { 0 };
    bool m_started { false };
};

}
