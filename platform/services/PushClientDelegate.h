/*
 * Declares one callback per push event with an empty default body, so a receiver overrides just
 * the events it wants; the casts to void keep compilers quiet about unused parameters.
 */
#pragma once

#include <string>

namespace Svc {

// The receiver of the push client's events (held weakly); every method is optional.
class PushClientDelegate {
public:
    virtual ~PushClientDelegate() = default;
    virtual void pushClientDidRegisterClient(const std::string& clientId) { (void)clientId; }
    // PushStandIn passes the appId that its latest startSdk call stored.
    virtual void pushClientDidReceivePayloadData(const std::string& payload, const std::string& taskId,
        const std::string& msgId, bool offLine, const std::string& appId)
    {
        (void)payload, (void)taskId, (void)msgId, (void)offLine, (void)appId;
    }
    virtual void pushClientDidSendMessage(const std::string& messageId, int result) { (void)messageId, (void)result; }
    virtual void pushClientDidOccurError(int code, const std::string& message) { (void)code, (void)message; }
};

}
