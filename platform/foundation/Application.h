#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/foundation/UserNotificationSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

class ApplicationDelegate;
class Environment;
class LinkOpener;
class NotificationCenter;

// The application (env singleton): its life-cycle state, its delegate, URLs in and out,
// the badge and remote-notification registration. Every call is recorded and the outside
// world's answers are given by the test or the demo. Main thread only.
//
// Life cycle: launch() goes NotRunning -> Inactive (delegate didFinishLaunching, then
// didFinishLaunchingNotification) -> Active. The transitions pass through the states in
// between: enterBackground() from Active resigns first; becomeActive() from Background
// enters the foreground first; terminate() from Active resigns and enters the background
// first. Each step calls the delegate, then posts its notification (object: none).
class Application {
public:
    enum class State { NotRunning, Inactive, Active, Background };

    static constexpr const char* didFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
    static constexpr const char* willResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* didEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* willEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* willTerminateNotification = "UIApplicationWillTerminateNotification";

    explicit Application(Environment&);
    ~Application();

    static Application& shared();

    // The delegate lives as long as the application holds it.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);
    ApplicationDelegate* delegate() const { return m_delegate.get(); }

    State state() const { return m_state; }

    // --- Life cycle (the platform's launch, the test driver and the desktop window call these).
    // Returns the delegate's launch answer; does nothing but log when already running.
    bool launch(const Json& launchOptions = Json());
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    // Ends the process at once with `status` (the handler, std::exit unless replaced). Tests
    // replace the handler, so a screen that quits does not end the test runner.
    using ExitHandler = std::function<void(int status)>;
    void exitProcess(int status);
    void setExitHandler(ExitHandler handler);

    // --- Incoming URL: hands it to the delegate; returns its answer (false without one).
    bool handleOpenURL(const std::string& url, const Str& sourceApplication = Str(), const Json& annotation = Json());

    // --- Outgoing URLs. Schemes with an installed handler (by default http, https and
    // itms-services) can be opened; scheme comparison ignores case.
    bool canOpenURL(std::string_view url) const;
    // Records the URL and returns whether a handler took it. With a link opener (the desktop
    // window's), http and https links are the opener's to open or refuse.
    bool openURL(const std::string& url);
    void setLinkOpener(std::shared_ptr<LinkOpener> opener) { m_linkOpener = std::move(opener); }
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }
    void addInstalledScheme(std::string scheme);
    void removeInstalledScheme(std::string_view scheme);
    // Another app on the device (a stand-in) that opens a scheme: its URLs can be opened, and
    // openURL hands each to it. An empty handler removes the app.
    using AppHandler = std::function<void(const std::string& url)>;
    void setAppForScheme(std::string_view scheme, AppHandler handler);

    // --- Badge.
    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number) { m_badge = number; }

    // --- Remote notifications. Registration is recorded; the test answers it.
    void registerForRemoteNotifications() { ++m_remoteRegistrations; }
    int remoteNotificationRegistrations() const { return m_remoteRegistrations; }
    void registerUserNotificationSettings(UserNotificationSettings settings) { m_notificationSettings = std::move(settings); }
    const std::optional<UserNotificationSettings>& userNotificationSettings() const { return m_notificationSettings; }
    // Answers of the system, delivered to the delegate.
    void answerRemoteNotificationRegistration(const std::string& deviceToken);
    void failRemoteNotificationRegistration(const std::string& error);
    void deliverRemoteNotification(const Json& payload);

    // The scheme of a URL in lower case ("" when it has none).
    static std::string schemeOf(std::string_view url);

private:
    void step(State to, void (ApplicationDelegate::*call)(Application&), const char* notification);

    NotificationCenter& m_center;
    std::shared_ptr<ApplicationDelegate> m_delegate;
    State m_state { State::NotRunning };
    std::set<std::string> m_installedSchemes { "http", "https", "itms-services" };
    std::vector<std::string> m_openedURLs;
    std::map<std::string, AppHandler> m_apps;
    std::shared_ptr<LinkOpener> m_linkOpener;
    int m_badge { 0 };
    int m_remoteRegistrations { 0 };
    std::optional<UserNotificationSettings> m_notificationSettings;
    ExitHandler m_exitHandler;
};

}
