#pragma once

#include <memory>
#include <string>

namespace Svc {

class PushClientDelegate;

// The push-notification service client: started with the app's id, key and secret, it
// registers the device and gets a client id, then delivers the server's transparent
// payloads to its delegate on the main run loop.
class PushClient {
public:
    virtual ~PushClient() = default;

    static PushClient& shared();

    virtual void startSdk(const std::string& appId, const std::string& appKey, const std::string& appSecret,
        std::weak_ptr<PushClientDelegate> delegate) = 0;
    virtual void runBackgroundEnable(bool enable) = 0;
    virtual void lbsLocationEnable(bool enable, bool userVerify) = 0;
    // The device token of the system's remote-notification registration.
    virtual void registerDeviceToken(const std::string& deviceToken) = 0;
    // Reports what became of a payload (the client's receipt uses action 90001).
    virtual bool sendFeedbackMessage(int actionId, const std::string& taskId, const std::string& msgId) = 0;
    virtual void setBadge(int badge) = 0;
    virtual void resetBadge() = 0;
    // "" until registered.
    virtual std::string clientId() const = 0;
};

}
