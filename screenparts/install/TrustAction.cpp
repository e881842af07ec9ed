/*
 * Chooses between the settings page and the profile download by the OS version, at each call, and
 * opens the result.
 */
#include "screenparts/install/TrustAction.h"

#include "api/request/ApiFunc.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"

std::string TrustAction::link()
{
    // The OS version's leading number, in single precision.
    float version = static_cast<float>(Fnd::Json(Fnd::Str(Fnd::DeviceProfile::current().systemVersion())).doubleValue());
    // "9.3.5" reads as 9.3 and takes the settings page; "10.0" and later go on to the server's
    // profile.
    if (version < 10)
        return settingsProfileList;
    auto& config = Fnd::Config::shared();
    return ApiFunc::urlManage(config.text("install.repairServer") + "/Wxiufu/Tpl/Public/images/"
        + config.text("install.provisioningProfile", "zentho.mobileprovision"));
}

void TrustAction::open()
{
    Fnd::Application::shared().openURL(link());
}
