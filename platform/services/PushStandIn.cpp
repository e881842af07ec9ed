/*
 * Plays the push service in memory: each call of the client is recorded, and startSdk and
 * deliverPayload call back into the delegate on a later turn of the run loop. startSdk has to come
 * first, because it stores the delegate and app id that deliverPayload relies on and sets the flag
 * that lets payloads through. The delegate is held weakly throughout, so a receiver that has gone
 * away is skipped.
 */
#include "platform/services/PushStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/services/PushClientDelegate.h"

namespace Svc {

PushClient& PushClient::shared()
{
    return PushStandIn::shared();
}

PushStandIn::PushStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "Push")
{
}

PushStandIn& PushStandIn::shared()
{
    return Fnd::Environment::current().get<PushStandIn>();
}

void PushStandIn::startSdk(const std::string& appId, const std::string& appKey, const std::string& appSecret,
    std::weak_ptr<PushClientDelegate> delegate)
{
    auto call = record("startSdk",
        Fnd::Json::object({ { "appId", appId }, { "appKey", appKey }, { "appSecret", appSecret },
            { "hasDelegate", !delegate.expired() } }));
    m_appId = appId;
    m_delegate = delegate;
    // Set before the outcome is known, so payloads and feedback are accepted even while
    // registration is pending, or after it failed or was cancelled.
    m_started = true;
    answer(call, [this, delegate](const Outcome& outcome) {
        // Locked when the answer arrives, not when it is requested. Without a receiver a success
        // still stores the client id; a cancel matches neither branch and changes nothing.
        auto receiver = delegate.lock();
        if (outcome.isSuccess()) {
            auto& given = outcome.data["clientId"];
            m_clientId = given.isText() ? given.text() : m_assignedClientId;
            if (receiver)
                receiver->pushClientDidRegisterClient(m_clientId);
        } else if (outcome.isFailure() && receiver) {
            receiver->pushClientDidOccurError(outcome.code, outcome.message);
        }
    });
}

void PushStandIn::runBackgroundEnable(bool enable)
{
    record("runBackgroundEnable", Fnd::Json::object({ { "enable", enable } }));
}

void PushStandIn::lbsLocationEnable(bool enable, bool userVerify)
{
    record("lbsLocationEnable", Fnd::Json::object({ { "enable", enable }, { "userVerify", userVerify } }));
}

void PushStandIn::registerDeviceToken(const std::string& deviceToken)
{
    record("registerDeviceToken", Fnd::Json::object({ { "deviceToken", deviceToken } }));
}

bool PushStandIn::sendFeedbackMessage(int actionId, const std::string& taskId, const std::string& msgId)
{
    record("sendFeedbackMessage", Fnd::Json::object({ { "actionId", actionId }, { "taskId", taskId }, { "msgId", msgId } }));
    return m_started;
}

void PushStandIn::setBadge(int badge)
{
    record("setBadge", Fnd::Json::object({ { "badge", badge } }));
    m_badge = badge;
}

void PushStandIn::resetBadge()
{
    record("resetBadge");
    m_badge = 0;
}

void PushStandIn::deliverPayload(std::string payload, std::string taskId, std::string msgId, bool offLine, double delay)
{
    if (!m_started) {
        Fnd::log("Push: payload dropped, the client was not started");
        return;
    }
    later(delay, [this, payload = std::move(payload), taskId = std::move(taskId), msgId = std::move(msgId), offLine] {
        if (auto receiver = m_delegate.lock())
            receiver->pushClientDidReceivePayloadData(payload, taskId, msgId, offLine, m_appId);
    });
}

void PushStandIn::deliverPayload(const Fnd::Json& payload, std::string taskId, std::string msgId, bool offLine, double delay)
{
    deliverPayload(payload.dump(), std::move(taskId), std::move(msgId), offLine, delay);
}

}
