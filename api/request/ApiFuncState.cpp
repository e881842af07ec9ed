/*
 * Collects the fields shared by requests from the current Environment, the defaults and the user
 * data, and feeds them with the salt and the session key into the longer overloads of dicTurnToAry
 * and dicTurnToAryWithUser. The session key lives in the AppDelegate, so successive requests reuse
 * it. Reading the common fields can also ask for tracking permission, whose answer affects later
 * calls rather than the current one.
 */
#include "api/request/ApiFunc.h"

#include "api/request/ApiTrackingState.h"
#include "api/request/RequestEnvelope.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// "device_id" as the tracking rules allow it now; asking never waits for the answer.
Fnd::Str apiFuncDeviceId(Fnd::Environment& environment)
{
    auto& device = environment.get<Fnd::DeviceProfile>();
    if (device.systemMajorVersion() >= 14) {
        auto& state = environment.get<ApiTrackingState>();
        Fnd::Str deviceId;
        // The flag is read before the request below is made, so a call made before an authorized
        // answer has arrived leaves the id unset. Once the callback has set the flag, later calls
        // read the advertising identifier.
        if (state.authorizedAnswerArrived)
            deviceId = device.advertisingIdentifier();
        // The callback holds the Environment by reference, so the Environment must outlive a
        // pending answer. A refusal is only logged and does not clear a flag set earlier.
        device.requestTrackingAuthorization([&environment](Fnd::TrackingAuthorization answer) {
            if (answer == Fnd::TrackingAuthorization::Authorized)
                environment.get<ApiTrackingState>().authorizedAnswerArrived = true;
            else
                Fnd::log("请在设置-隐私-跟踪中允许App请求跟踪");
        });
        return deviceId;
    }
    // Below version 14 the setting can be read directly, so the answer is known within this call.
    if (!device.isAdvertisingTrackingEnabled()) {
        Fnd::log("请在设置-隐私-广告中打开广告跟踪功能");
        return {};
    }
    std::string identifier = device.advertisingIdentifier();
    Fnd::log("device_id " + identifier);
    return identifier;
}

}

ApiCommonFields ApiFunc::commonFields()
{
    auto& environment = Fnd::Environment::current();
    auto& defaults = environment.get<Fnd::UserDefaults>();

    ApiCommonFields fields;
    fields.clientVersion = environment.get<Fnd::DeviceProfile>().systemVersion();
    fields.version = environment.get<Fnd::Bundle>().buildVersion();
    fields.deviceId = apiFuncDeviceId(environment);
    fields.domain = defaults.stringForKey("UrlManageBaseCentralURL");
    // Without user data, fields.user keeps its default.
    if (auto user = TempData::getuserdata())
        fields.user = ApiUserFields { user->uid, user->token, user->is_special };
    fields.isCnIp = environment.get<AppDelegate>().is_cn_ip;
    fields.clientId = defaults.stringForKey("clientId");
    fields.tgid = gettgid();
    return fields;
}

std::string ApiFunc::sessionKey()
{
    auto& delegate = AppDelegate::shared();
    // A text of 15 bytes or fewer, the empty one included, is replaced by a fresh key.
    // makeSessionKey() gives 16 characters, so the new key passes this check next time and stays
    // in use.
    if (delegate.aesRandomStr.utf8().size() <= 15)
        delegate.aesRandomStr = RequestEnvelope::makeSessionKey();
    return delegate.aesRandomStr.utf8();
}

std::string ApiFunc::salt()
{
    return Fnd::Config::shared().text("api.salt");
}

std::string ApiFunc::dicTurnToAry(ApiParams& params)
{
    return dicTurnToAry(params, commonFields(), salt(), sessionKey());
}

std::string ApiFunc::dicTurnToAryWithUser(ApiParams& params)
{
    return dicTurnToAryWithUser(params, commonFields(), salt(), sessionKey());
}
