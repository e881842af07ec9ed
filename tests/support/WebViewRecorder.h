#pragma once

#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebUIDelegate.h"
#include "platform/ui/WebView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Records what a web view tells its delegates and script message handlers, in order: "allow
// <url>" / "cancel <url>" (cancelled when `refuse` says so), "start", "redirect <url>",
// "commit", "finish", "fail <code>". A new window is asked of `window` (null: none).
class WebViewRecorder : public UI::WebNavigationDelegate, public UI::WebUIDelegate, public UI::ScriptMessageHandler {
public:
    std::vector<std::string> events;
    std::vector<UI::NavigationAction> actions;
    std::vector<UI::WebError> failures;
    std::vector<UI::ScriptMessage> messages;
    std::vector<std::string> alerts;
    std::vector<std::string> windowsAsked;
    std::shared_ptr<UI::WebView> window;
    std::function<bool(const UI::NavigationAction&)> refuse;

    void decidePolicyForNavigationAction(UI::WebView&, const UI::NavigationAction& action, DecisionHandler handler) override;
    void didStartProvisionalNavigation(UI::WebView&) override;
    void didReceiveServerRedirectForProvisionalNavigation(UI::WebView& view) override;
    void didFailProvisionalNavigation(UI::WebView&, const UI::WebError& error) override;
    void didCommitNavigation(UI::WebView&) override;
    void didFinishNavigation(UI::WebView&) override;
    void didFailNavigation(UI::WebView&, const UI::WebError& error) override;
    std::shared_ptr<UI::WebView> createWebView(
        UI::WebView&, const UI::WebViewConfiguration&, const UI::NavigationAction& action) override;
    bool runJavaScriptAlertPanel(UI::WebView&, const std::string& message, std::function<void()> completion) override;
    void didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message) override;
};

}
