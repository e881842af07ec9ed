#pragma once

#include <string>

// The trust action of the install help: below OS 10 the settings page that lists the
// installed profiles, else the provisioning profile on the repair host
// ("install.repairServer" + "/Wxiufu/Tpl/Public/images/" + "install.provisioningProfile").
// The link is built here from settings and opened as built with the system.
class TrustAction {
public:
    TrustAction() = delete;

    static constexpr const char* settingsProfileList = "prefs:root=General&path=ManagedConfigurationList";

    // The link for the device's OS version.
    static std::string link();
    static void open();
};
