#pragma once

#include "platform/ui/NavigationAction.h"
#include "platform/ui/WebError.h"

#include <functional>

namespace UI {

class WebView;

// What a web view tells its navigation delegate (held weakly). Every method is optional:
// the default policy allows every navigation, the notices do nothing.
class WebNavigationDelegate {
public:
    using DecisionHandler = std::function<void(NavigationActionPolicy)>;

    virtual ~WebNavigationDelegate() = default;
    // Asked before every navigation (loads, links, back and forward, reloads, redirects, any
    // scheme). Call decisionHandler once, now or later.
    virtual void decidePolicyForNavigationAction(WebView&, const NavigationAction&, DecisionHandler decisionHandler)
    {
        decisionHandler(NavigationActionPolicy::Allow);
    }
    virtual void didStartProvisionalNavigation(WebView&) { }
    virtual void didReceiveServerRedirectForProvisionalNavigation(WebView&) { }
    virtual void didFailProvisionalNavigation(WebView&, const WebError&) { }
    virtual void didCommitNavigation(WebView&) { }
    virtual void didFinishNavigation(WebView&) { }
    virtual void didFailNavigation(WebView&, const WebError&) { }
    // The page's process ended (crashed or was killed); the page shows nothing until loaded again.
    virtual void webContentProcessDidTerminate(WebView&) { }
};

}
