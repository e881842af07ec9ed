#pragma once

#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Forward.h"

#include <memory>
#include <string>
#include <string_view>

namespace Fnd {
class Timer;
}

// The shell's part of the application delegate: the launch sequence, the life cycle, incoming
// URLs and WeChat responses, push and the signed-package poll. One per process
// (`env.get<AppDelegateShell>()`); it installs itself into AppDelegate when made, and the
// platform's calls reach it through AppDelegate. Main thread only.
class AppDelegateShell : public AppDelegate::Shell, public std::enable_shared_from_this<AppDelegateShell> {
public:
    explicit AppDelegateShell(Fnd::Environment&);
    ~AppDelegateShell() override;
    AppDelegateShell(const AppDelegateShell&) = delete;
    AppDelegateShell& operator=(const AppDelegateShell&) = delete;

    // --- Launch and life cycle.
    static constexpr const char* userFirstTimeKey = "userFirstTime";
    static constexpr const char* baseURLKey = "UrlManageBaseURL";
    static constexpr const char* baseCentralURLKey = "UrlManageBaseCentralURL";
    static constexpr const char* baseHeadURLKey = "UrlManageBaseHeadURL";
    static constexpr const char* appBackToForegroundNotification = "appBackToForeground";

    // The launch sequence; always true.
    bool didFinishLaunching(Fnd::Application&, const Fnd::Json& launchOptions) override;
    void didEnterBackground(Fnd::Application&) override;
    void willEnterForeground(Fnd::Application&) override;
    void didBecomeActive(Fnd::Application&) override;

    // Stores the device id under "userFirstTime" unless a valid one is there.
    void makeDeviceId();
    // Hands the stored (else the configured default) endpoint and domain word to TempData.
    void setupEndpoint();

    // After a failed start: rebuilds the UI once, when the network becomes reachable.
    void isNetworking() override;
    // A new root tab bar with AppDelegate as its delegate, as the window's root.
    void resetAppUI();
    // Re-reads the language choice, then resetAppUI.
    void resetLanguageManage() override;
    void sendAttributionEventWithString(const std::string& text) override;

    // The tab selection rule of the root tab bar.
    bool tabBarControllerShouldSelect(UI::TabBarController&, UI::ViewController&) override;

    // --- Incoming URLs and WeChat responses.
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str& sourceApplication, const Fnd::Json& annotation) override;
    void onResp(const Svc::WeChatResponse& response) override;

    // --- Push.
    static constexpr const char* clientIdKey = "clientId";
    static constexpr const char* messageType2Key = "message_type2";
    static constexpr int pushFeedbackAction = 90001;
    void startSdkWith(const std::string& appId, const std::string& appKey, const std::string& appSecret);
    void registerRemoteNotification();
    void didRegisterForRemoteNotifications(Fnd::Application&, const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(Fnd::Application&, const std::string& error) override;
    void pushClientDidRegisterClient(const std::string& clientId) override;
    void pushClientDidReceivePayloadData(const std::string& payload, const std::string& taskId,
        const std::string& msgId, bool offLine, const std::string& appId) override;

    // --- Signed-package poll of AppDelegate's queue.
    static constexpr double vipDownRequestInterval = 5;
    void vipDownRequestTimerAdd();
    void vipDownRequestTimerRemove();
    void vipDownRequestTimerRun();
    void getPersonalUrl(const std::string& gameId) override;
    const std::shared_ptr<Fnd::Timer>& vipDownRequestTimer() const { return m_vipDownTimer; }

private:
    void handlePersonalUrlReply(const Fnd::Json& reply);

    Fnd::Environment& m_environment;
    AppDelegate& m_app;
    std::string m_channelId;
    std::shared_ptr<Fnd::Timer> m_vipDownTimer;
    bool m_monitoringReachability { false };
};
