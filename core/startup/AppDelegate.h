#pragma once

#include "core/Forward.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/services/PushClientDelegate.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/TabBarControllerDelegate.h"

#include <memory>
#include <string>
#include <vector>

class KBTabbarController;

namespace Fnd {
class Timer;
}
namespace UI {
class Window;
}

// The application delegate: one per process (`env.get<AppDelegate>()`, `AppDelegate::shared()`).
// It carries the server-driven global settings for the life of the process. Screens read and
// change them in place through the delegate; nothing is persisted, each start begins from the
// defaults. Texts are mutable texts, lists are Json arrays (entries as the server sent them).
// Main thread only.
//
// It is also the application's delegate (launch, life cycle, incoming URLs, remote
// notifications), the root tab bar's delegate, the WeChat client's responder and the push
// client's delegate, and it keeps the signed-package queue and its poll timer.
class AppDelegate : public Fnd::ApplicationDelegate,
                    public UI::TabBarControllerDelegate,
                    public Svc::WeChatResponder,
                    public Svc::PushClientDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    explicit AppDelegate(Fnd::Environment&);
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    static AppDelegate& shared();

    static constexpr const char* commendGameAnimateNotification = "commendGameAnimateNotification";

    // Gives every setting its launch default, in the order of the settings table.
    void setDefaultSettings();

    // Recomputes the five type positions from frameAry.
    void updateTypeIndex();

    // Adds delta to popWindowCount (+1 when a pop-up shows, -1 when it closes). The count never
    // drops below 0; "commendGameAnimateNotification" is posted when it goes from above 0 to 0.
    void popWindowCountManage(int delta);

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

    enum InterfaceOrientationMask : unsigned {
        OrientationPortrait = 1u << 1,
        OrientationLandscapeLeft = 1u << 4,
        OrientationLandscapeRight = 1u << 3,
        OrientationPortraitUpsideDown = 1u << 2,
    };
    unsigned supportedInterfaceOrientationsForWindow() const;

    // After a failed start: rebuilds the UI once, when the network becomes reachable.
    void isNetworking();
    // A new root tab bar with this delegate, as the window's root.
    void resetAppUI();
    // Re-reads the language choice, then resetAppUI.
    void resetLanguageManage();
    // The registration-complete event of the attribution client ("aa4" channels only).
    void sendAttributionEventWithString(const std::string& text);

    // The tab selection rule of the root tab bar.
    bool tabBarControllerShouldSelect(UI::TabBarController&, UI::ViewController&) override;

    // --- Incoming URLs and WeChat responses.
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str& sourceApplication, const Fnd::Json& annotation) override;
    void onResp(const Svc::WeChatResponse& response) override;
    // 40 hexadecimal digits, or 8 + "-" + 16.
    static bool isDeviceUdidForm(std::string_view text);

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

    // --- Signed-package poll.
    static constexpr const char* vipDownRequestGameIdKey = "vipDownRequestGameId";
    static constexpr double vipDownRequestInterval = 5;
    // True (with a toast) when the id is already queued; else queues it, asks at once, false.
    bool personalGameAdd(const std::string& gameId);
    void vipDownRequestTimerAdd();
    void vipDownRequestTimerRemove();
    void vipDownRequestTimerRun();
    void getPersonalUrl(const std::string& gameId);
    const std::vector<std::string>& vipDownQueue() const { return m_vipDownQueue; }
    const std::shared_ptr<Fnd::Timer>& vipDownRequestTimer() const { return m_vipDownTimer; }

    std::shared_ptr<UI::Window> window;
    std::shared_ptr<KBTabbarController> kbVC;
    bool allowOrentitaionRotation { false };

    // --- Global settings, in the order of their defaults.
    Fnd::Json frameAry { Fnd::Json::array() };
    int typeIndexTJ { 0 };
    int typeIndexBT { 0 };
    int typeIndexZK { 0 };
    int typeIndexH5 { 0 };
    int typeIndexZKAsLow4 { 0 };
    bool isNetwork { false };
    int popWindowCount { 0 };
    std::string unlogin_download_open;
    LanguageManage* languageManage { nullptr };
    // The session key of the process; nil until first made.
    Fnd::Str aesRandomStr;
    Fnd::Json tradePaySort { Fnd::Json::array() };
    std::string video_open;
    std::string personalShow;
    std::string personalHaveState;
    std::string game_sign_type;
    std::string installUrlTestFightApp;
    std::string installUrlPersonSignApp;
    std::string installUrlVipPopCancel;
    std::string isHaveCouponTestFightApp;
    std::string isHaveCouponPersonSignApp;
    Fnd::Json vipPopCouponArr { Fnd::Json::array() };

    // Exchange rates, decimal texts. X_CNY: yuan per unit of X; CNY_X: units of X per yuan.
    std::string rate_BRL_CNY;
    std::string rate_BUK_CNY;
    std::string rate_LAK_CNY;
    std::string rate_PHP_CNY;
    std::string rate_TWD_CNY;
    std::string rate_USD_CNY;
    std::string rate_MYR_CNY;
    std::string rate_SGD_CNY;
    std::string rate_THB_CNY;
    std::string rate_VND_CNY;
    std::string rate_IDR_CNY;
    std::string rate_HKD_CNY;
    std::string rate_CNY_HKD;
    std::string rate_CNY_IDR;
    std::string rate_CNY_MYR;
    std::string rate_CNY_SGD;
    std::string rate_CNY_THB;
    std::string rate_CNY_TWD;
    std::string rate_CNY_USD;
    std::string rate_CNY_VND;

    Fnd::Json menu_extendArray { Fnd::Json::array() };
    std::string min_amount;
    std::string min_reg_time;
    Fnd::Json bankCardList { Fnd::Json::array() };
    Fnd::Json rechargeAdList { Fnd::Json::array() };
    std::string userRecallUrl;
    std::string wx_pay_type;
    std::string ali_pay_type;
    std::string is_cn_ip;
    std::string user_today_signed;
    Fnd::Json couponMallData { Fnd::Json::array() };
    std::string module_line_num;
    Fnd::Json versionInfoArray { Fnd::Json::array() };
    std::string versionNewUrl1;
    int versionNumberNew { 0 };

private:
    void restoreVipDownQueue();
    void saveVipDownQueue();
    void handlePersonalUrlReply(const Fnd::Json& reply);

    Fnd::Environment& m_environment;
    std::string m_channelId;
    std::vector<std::string> m_vipDownQueue;
    std::shared_ptr<Fnd::Timer> m_vipDownTimer;
    bool m_monitoringReachability { false };
};
