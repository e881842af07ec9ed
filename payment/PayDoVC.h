#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/payment/SDKPayDoVCDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebUIDelegate.h"

#include <memory>

namespace UI {
class View;
class WebView;
}

// The web cashier: shows the cashier page at `webURL` and reports the result that the page's
// script posts as the message "payCallBack" (JSON text) to its delegate's payData:, then pops.
// A result counts only from the main frame on an https page of a platform host or of the host
// of `webURL`; any other is ignored with a log line.
// Its back action reports {"state":"675545345"}; the navigation controller's own back button
// pops it without a result. Local mode (empty address and isUseLocalURL) shows the saved
// cashier page of the read-only resources folder instead.
class PayDoVC : public BaseVC,
                public UI::ScriptMessageHandler,
                public UI::WebNavigationDelegate,
                public UI::WebUIDelegate {
public:
    UI_OBJECT(PayDoVC, BaseVC)

    static constexpr const char* messageName = "payCallBack";
    static constexpr const char* backState = "675545345";
    // The saved cashier page of local mode, under the resources folder.
    static constexpr const char* localPageFile = "pay/ZEREPay.html";

    PayDoVC();
    ~PayDoVC() override;

    void setDelegate(std::weak_ptr<SDKPayDoVCDelegate> value) { delegate = std::move(value); }
    void setWebURL(const Fnd::Str& url) { webURL = url; }
    void setIsUseLocalURL(bool value) { isUseLocalURL = value; }
    void setTitleString(const Fnd::Str& title) { titleString = title; }

    Fnd::Str webURL;
    bool isUseLocalURL { false };
    Fnd::Str titleString;
    std::weak_ptr<SDKPayDoVCDelegate> delegate;
    Fnd::Str currentURL;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // Hands the result to the delegate, then leaves the stack: popped (animated) when on top,
    // else taken out from under the screens over it.
    void payCallBack(const Fnd::Json& result);
    // Reports {"state":"675545345"}, then closes (dismissed when backFlag is "1").
    void back() override;
    void reLoadWeb();
    void closeVC();
    // Hides the busy indicator 0.2 s later.
    void dismiss();
    void addFailedView();

    const std::shared_ptr<UI::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<UI::WebView>& localWebView() const { return m_localWebView; }
    const std::shared_ptr<UI::View>& failedView() const { return m_failedView; }

    void didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message) override;
    void decidePolicyForNavigationAction(
        UI::WebView&, const UI::NavigationAction& action, DecisionHandler decisionHandler) override;
    void didStartProvisionalNavigation(UI::WebView&) override;
    void didFailProvisionalNavigation(UI::WebView&, const UI::WebError&) override;
    void didCommitNavigation(UI::WebView&) override;
    void didFinishNavigation(UI::WebView&) override;
    void didFailNavigation(UI::WebView&, const UI::WebError&) override;
    void webContentProcessDidTerminate(UI::WebView&) override;

private:
    std::shared_ptr<UI::WebView> m_webView;
    std::shared_ptr<UI::WebView> m_localWebView;
    std::shared_ptr<UI::View> m_failedView;
};
