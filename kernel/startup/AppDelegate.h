#pragma once

#include "kernel/Forward.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/services/PushClientDelegate.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/TabBarControllerDelegate.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RootTabBar;

namespace UI {
class Window;
}

// The application delegate: one per process (`env.get<AppDelegate>()`, `AppDelegate::shared()`).
// It carries the server-driven global settings for the life of the process. Screens read and
// change them in place through the delegate; nothing is persisted, each start begins from the
// defaults. Texts are mutable texts, lists are Json arrays (entries as the server sent them).
// Main thread only.
//
// It is also the application's delegate, the root tab bar's delegate, the WeChat client's
// responder and the push client's delegate: those calls go on to the shell's part of the
// delegate (launch, life cycle, incoming URLs, push, the signed-package poll), which installs
// itself when it is made (AppDelegateShell); until then they do nothing.
class AppDelegate : public Fnd::ApplicationDelegate,
                    public UI::TabBarControllerDelegate,
                    public Svc::WeChatResponder,
                    public Svc::PushClientDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // What the shell does for the delegate.
    class Shell : public Fnd::ApplicationDelegate,
                  public UI::TabBarControllerDelegate,
                  public Svc::WeChatResponder,
                  public Svc::PushClientDelegate {
    public:
        // Asks the server for the signed package of a queued game.
        virtual void getPersonalUrl(const std::string& gameId) = 0;
        virtual void sendAttributionEventWithString(const std::string& text) = 0;
        // Watches reachability until the network is back, then rebuilds the tab bar.
        virtual void isNetworking() = 0;
        // Re-reads the language choice and rebuilds the root tab bar in it.
        virtual void resetLanguageManage() = 0;
    };

    explicit AppDelegate(Fnd::Environment&);
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    static AppDelegate& shared();

    // Installed by the shell's part; null uninstalls.
    void setShell(Shell* shell) { m_shell = shell; }
    Shell* shell() const { return m_shell; }

    static constexpr const char* commendGameAnimateNotification = "commendGameAnimateNotification";

    // Gives every setting its launch default, in the order of the settings table.
    void setDefaultSettings();

    // Recomputes the five type positions from frameAry.
    void updateTypeIndex();

    // Adds delta to popWindowCount (+1 when a pop-up shows, -1 when it closes). The count never
    // drops below 0; "commendGameAnimateNotification" is posted when it goes from above 0 to 0.
    void popWindowCountManage(int delta);
    // For a pop-up counted while it is in a view tree: from its didMoveToSuperview, with whether
    // it has a superview. `counted` is the pop-up's own flag, so each showing counts once.
    void countPopWindow(bool shown, bool& counted);

    enum InterfaceOrientationMask : unsigned {
        OrientationPortrait = UI::InterfaceOrientation::portrait,
        OrientationLandscapeLeft = UI::InterfaceOrientation::landscapeLeft,
        OrientationLandscapeRight = UI::InterfaceOrientation::landscapeRight,
        OrientationPortraitUpsideDown = UI::InterfaceOrientation::portraitUpsideDown,
    };
    unsigned supportedInterfaceOrientationsForWindow() const;

    // Asks the shell to watch reachability (nothing without a shell).
    void isNetworking();

    // The registration-complete event of the attribution client ("aa4" channels only).
    void sendAttributionEventWithString(const std::string& text);

    // --- The platform's calls, passed on to the shell's part.
    bool didFinishLaunching(Fnd::Application&, const Fnd::Json& launchOptions) override;
    void willResignActive(Fnd::Application&) override;
    void didEnterBackground(Fnd::Application&) override;
    void willEnterForeground(Fnd::Application&) override;
    void didBecomeActive(Fnd::Application&) override;
    void willTerminate(Fnd::Application&) override;
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str& sourceApplication, const Fnd::Json& annotation) override;
    void didRegisterForRemoteNotifications(Fnd::Application&, const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(Fnd::Application&, const std::string& error) override;
    void didReceiveRemoteNotification(Fnd::Application&, const Fnd::Json& payload) override;
    bool tabBarControllerShouldSelect(UI::TabBarController&, UI::ViewController&) override;
    void tabBarControllerDidSelect(UI::TabBarController&, UI::ViewController&) override;
    void onResp(const Svc::WeChatResponse& response) override;
    void pushClientDidRegisterClient(const std::string& clientId) override;
    void pushClientDidReceivePayloadData(const std::string& payload, const std::string& taskId,
        const std::string& msgId, bool offLine, const std::string& appId) override;
    void pushClientDidSendMessage(const std::string& messageId, int result) override;
    void pushClientDidOccurError(int code, const std::string& message) override;

    // --- The signed-package queue, kept under "vipDownRequestGameId".
    static constexpr const char* vipDownRequestGameIdKey = "vipDownRequestGameId";
    // True (with a toast) when the id is already queued; else queues it, asks at once, false.
    bool personalGameAdd(const std::string& gameId);
    const std::vector<std::string>& vipDownQueue() const { return m_vipDownQueue; }
    // Takes a game off the queue (when its package is ready) and stores the queue.
    void vipDownQueueRemove(const std::string& gameId);

    std::shared_ptr<UI::Window> window;
    std::shared_ptr<RootTabBar> kbVC;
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
    // The rate text named "X_CNY" or "CNY_X"; null for any other name.
    std::string* rateNamed(std::string_view name);
    // Copies the rates a reply's "rate_arr" names; a missing, null, "" or "(null)" value leaves
    // its rate.
    void takeRates(const Fnd::Json& rates);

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

    Fnd::Environment& m_environment;
    Shell* m_shell { nullptr };
    std::vector<std::string> m_vipDownQueue;
};
