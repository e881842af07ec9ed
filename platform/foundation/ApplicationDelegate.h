#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <string>

namespace Fnd {

class Application;

// What the application tells its delegate (the client's AppDelegate). Every method has an
// empty default.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate();

    virtual bool didFinishLaunching(Application&, const Json& launchOptions) { return true; }
    virtual void willResignActive(Application&) { }
    virtual void didEnterBackground(Application&) { }
    virtual void willEnterForeground(Application&) { }
    virtual void didBecomeActive(Application&) { }
    virtual void willTerminate(Application&) { }

    // An incoming URL, with the bundle id of the application that opened it (nil when the
    // system does not say). Returns whether it was handled.
    virtual bool openURL(Application&, const std::string& url, const Str& sourceApplication, const Json& annotation)
    {
        return false;
    }

    // The device token as the platform describes data: "<" hex groups of 4 bytes ">".
    virtual void didRegisterForRemoteNotifications(Application&, const std::string& deviceToken) { }
    virtual void didFailToRegisterForRemoteNotifications(Application&, const std::string& error) { }
    virtual void didReceiveRemoteNotification(Application&, const Json& payload) { }
};

}
