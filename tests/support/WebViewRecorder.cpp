/*
 * Appends each delegate callback to a list and answers the web view at once, so a test can compare
 * the whole sequence afterwards. The navigation steps share `events`, while their details go to
 * the other lists. Both failure callbacks write the same "fail" entry; a "commit" before it tells
 * a late failure from a provisional one.
 */
#include "tests/support/WebViewRecorder.h"

namespace TestSupport {

void WebViewRecorder::decidePolicyForNavigationAction(UI::WebView&, const UI::NavigationAction& action, DecisionHandler handler)
{
    actions.push_back(action);
    bool cancel = refuse && refuse(action);
    // Recorded before the handler is called, so whatever the answer sets off at once is listed
    // after it.
    events.push_back(std::string(cancel ? "cancel " : "allow ") + action.request.url);
    handler(cancel ? UI::NavigationActionPolicy::Cancel : UI::NavigationActionPolicy::Allow);
}

void WebViewRecorder::didStartProvisionalNavigation(UI::WebView&) { events.push_back("start"); }

void WebViewRecorder::didReceiveServerRedirectForProvisionalNavigation(UI::WebView& view)
{
    events.push_back("redirect " + view.url().utf8());
}

void WebViewRecorder::didFailProvisionalNavigation(UI::WebView&, const UI::WebError& error)
{
    failures.push_back(error);
    events.push_back("fail " + std::to_string(error.code));
}

void WebViewRecorder::didCommitNavigation(UI::WebView&) { events.push_back("commit"); }

void WebViewRecorder::didFinishNavigation(UI::WebView&) { events.push_back("finish"); }

void WebViewRecorder::didFailNavigation(UI::WebView&, const UI::WebError& error)
{
    failures.push_back(error);
    events.push_back("fail " + std::to_string(error.code));
}

std::shared_ptr<UI::WebView> WebViewRecorder::createWebView(
    UI::WebView&, const UI::WebViewConfiguration&, const UI::NavigationAction& action)
{
    // The request is noted even when `window` is null and no view is given.
    windowsAsked.push_back(action.request.url);
    return window;
}

bool WebViewRecorder::runJavaScriptAlertPanel(UI::WebView&, const std::string& message, std::function<void()> completion)
{
    alerts.push_back(message);
    // No panel is shown; completing at once keeps the alert from waiting for a person.
    completion();
    return true;
}

void WebViewRecorder::didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message)
{
    messages.push_back(message);
}

}
