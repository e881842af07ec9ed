#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebUIDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Fnd {
struct Notification;
}

namespace UI {
class WebView;
}

// Told when the game's page asks for the gift page.
class H5PlayyingVCDelegate {
public:
    virtual ~H5PlayyingVCDelegate() = default;
    virtual void playyingGameToGift() { }
};

// The H5 game player: a full-screen web view on `gameUrl` whose script bridge lets the game
// pay through Alipay or the cashier app (reporting back through the page's `backtogame`),
// open customer service, the gift page or the reward application, and close the player;
// WeChat H5 payments go to the web cashier screen. Presented with backFlag "1" (its close
// then dismisses it), otherwise pushed. Messages are taken from the page's main frame only.
class H5PlayyingVC : public BaseVC,
                     public UI::ScriptMessageHandler,
                     public UI::WebNavigationDelegate,
                     public UI::WebUIDelegate {
public:
    UI_OBJECT(H5PlayyingVC, BaseVC)

    static constexpr std::array<const char*, 6> messageNames { "wxPay", "aliPay", "goToAppKefuCenterPage",
        "goToGiftPage", "goToH5Reward", "h5Goback" };

    H5PlayyingVC();
    ~H5PlayyingVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void dealloc() override;

    void setGameUrl(const Fnd::Str& url) { gameUrl = url; }

    Fnd::Str gameUrl;
    std::weak_ptr<H5PlayyingVCDelegate> delegate;
    // The order number of the last payment started.
    Fnd::Str out_trade_no;
    // The pay route started last: 1 Alipay (or none yet), 0 the cashier app.
    int payType { 1 };

    const std::shared_ptr<UI::WebView>& webView() const { return m_webView; }

    void didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message) override;
    void decidePolicyForNavigationAction(
        UI::WebView&, const UI::NavigationAction& action, DecisionHandler decisionHandler) override;

    void wxPay(const Fnd::Json& body);
    void aliPay(const Fnd::Json& body);
    void to_service();
    void to_gift();
    void to_h5ApplyPrize();
    void backToBTgame();
    void PayResult(const Fnd::Notification& notification);
    // Evaluates backtogame('<json>') in the page.
    void sentResult(const std::string& json);
    // Percent escapes decoded as UTF-8.
    static std::string URLDecodedString(const std::string& text);

    // The result object for the page: {"msg","status","type"} as compact JSON.
    static std::string resultJson(const char* status, const std::string& msg, const char* type);

private:
    void initSubview();
    // Reads a pay message's JSON text: takes the route and the order number and returns its
    // "data" object (missing fields are empty texts); Missing (logged) when it is not JSON.
    Fnd::Json startPayment(const char* name, const Fnd::Json& body, int route);
    // Removes the script handlers and the "PayResult" observer: the player is closed.
    void detachBridge();
    bool isCashierPage(const std::string& url) const;

    std::shared_ptr<UI::WebView> m_webView;
    std::shared_ptr<UI::WebView> m_plugInWebView;
    std::shared_ptr<int> m_observerOwner;
    bool m_detached { false };
};
