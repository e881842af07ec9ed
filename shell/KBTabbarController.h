#pragma once

#include "shell/RechargeSocketDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "kernel/startup/RootTabBar.h"

#include <memory>
#include <string>
#include <vector>

namespace Fnd {
class Timer;
}
namespace Gfx {
class Image;
}
namespace UI {
class Label;
class View;
class WebView;
}
class AppCenterView;
class BaseNavVC;
class KBTabbar;
class RechargeSocket;

// The window's root: five tabs (Home, Discover, Video, the recharge slot, Me), each a
// BaseNavVC. It shows the start pop-up (privacy consent until agreed, then the server's
// pop-up window), the no-network view, the message red dot, and keeps the recharge WebSocket
// with its success banner while the recharge page is open.
class KBTabbarController : public RootTabBar, public RechargeSocketDelegate {
public:
    static constexpr size_t rechargeIndex = 3;
    static constexpr size_t maxRechargeOrders = 50;
    static constexpr double pingInterval = 20;

    UI_OBJECT(KBTabbarController, RootTabBar)

    // The root tab bar of this Environment: the last one whose view loaded, while it lives.
    static std::shared_ptr<KBTabbarController> kbVC();

    // The selection rule the application delegate answers with: the recharge slot is never
    // selected; a tap on Home while Home is selected posts "homeTabbarClick" and does not
    // re-select; everything else selects.
    static bool shouldSelectViewController(UI::TabBarController& tabs, UI::ViewController& controller);

    KBTabbarController();
    ~KBTabbarController() override;
    void viewDidLoad() override;
    void dealloc() override;

    // Wraps the root in a new BaseNavVC (the last argument is ignored) with the tab's title,
    // the named images (UI::Image::named) drawn in their own colours and title colours 0x288DFF / 0x777777.
    std::shared_ptr<BaseNavVC> addChildController(const std::shared_ptr<UI::ViewController>& childVc,
        const Fnd::Str& title, std::shared_ptr<const Gfx::Image> image, std::shared_ptr<const Gfx::Image> selectedImage,
        const char* navVc = nullptr);

    // Any thread: hides the dot when count < 1, shows it otherwise (on the main queue).
    void setRedDotLabel(int count) override;
    void tabBarDidSelectItem(UI::TabBar& bar, UI::TabBarItem& item) override;

    void getAppPopWindow();
    void getVersion();
    void networkTipViewAdd();
    void addAppCommonPopWindow(const Fnd::Json&) { }
    void setCustomtabbar() { }
    // Lays the centre pop-up over this view and fades its background in.
    void centerBtnClick();

    // --- App-wide notifications.
    // "certificationSuccessNotification": the coupon pop-up with the amount, when it is a valid text.
    void certificationSuccess(const Fnd::Json& userInfo);
    // "popSignViewNotification": the steady-signed edition offer (not in the VIP edition).
    void popSignView(const Fnd::Json& userInfo);
    // "vipUserGetCouponViewNotification": the VIP edition's coupon pop-up, once.
    void vipUserGetCouponView();
    // "vipDownRequestGameId": opens "down_url" in an invisible web view, which starts the install.
    // Only install links on the platform's hosts are opened (PlatformHosts::isAcceptedInstallLink).
    void getPersonalUrl(const Fnd::Json& userInfo);

    // --- Recharge WebSocket and banner.
    void connectWebSocket() override;
    void unConnectWebSocket() override;
    void addRechargeOrder(const std::string& orderNumber) override;
    void showRechargeSuccessBannerView();

    void webSocketDidOpen(RechargeSocket&) override;
    void webSocketDidFail(RechargeSocket&, const std::string& error) override;
    void webSocketDidClose(RechargeSocket&, int code, const std::string& reason, bool wasClean) override;
    void webSocketDidReceivePong(RechargeSocket&) override;
    void webSocketDidReceiveMessage(RechargeSocket&, const std::string& text) override;

    // --- State.
    const std::shared_ptr<BaseNavVC>& homeNav() const { return m_homeNav; }
    const std::shared_ptr<UI::Label>& redDot() const { return m_redDot; }
    const std::shared_ptr<UI::View>& noNetworkView() const { return m_noNetworkView; }
    // The server pop-up entries in display order; missing until requested.
    const Fnd::Json& popWindowList() const { return m_popWindowList; }
    const std::shared_ptr<RechargeSocket>& webSocket() const { return m_webSocket; }
    const std::shared_ptr<Fnd::Timer>& pingTimer() const { return m_pingTimer; }
    const std::shared_ptr<UI::WebView>& installWebView() const { return m_installWebView; }
    std::shared_ptr<KBTabbar> kbTabbar;
    std::shared_ptr<AppCenterView> cView;

    // The endpoint from the configuration ("ws.url").
    static std::string webSocketURL();

private:
    void applyTitleStyles();
    void observeNotifications();
    void showStartPopUp();
    void handlePopWindowReply(const Fnd::Json& reply);
    void networkTip(const Fnd::Json& userInfo);
    int currentUid() const;
    std::string today() const;

    std::shared_ptr<BaseNavVC> m_homeNav;
    std::shared_ptr<BaseNavVC> m_discoverNav;
    std::shared_ptr<BaseNavVC> m_videoNav;
    std::shared_ptr<BaseNavVC> m_rechargeNav;
    std::shared_ptr<BaseNavVC> m_userCenterNav;
    std::shared_ptr<UI::Label> m_redDot;
    std::shared_ptr<UI::View> m_noNetworkView;
    Fnd::Json m_popWindowList { Fnd::Json::missing() };
    std::shared_ptr<RechargeSocket> m_webSocket;
    std::shared_ptr<Fnd::Timer> m_pingTimer;
    std::shared_ptr<UI::WebView> m_installWebView;
};
