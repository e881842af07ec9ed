#pragma once

#include "platform/ui/NavigationAction.h"

#include <functional>
#include <memory>
#include <string>

namespace UI {

class WebView;
struct WebViewConfiguration;

// Page dialogs and new windows, asked of the web view's UI delegate (held weakly). A
// delegate that does not answer (the defaults) leaves them unshown: no window opens, an
// alert completes at once without being shown.
class WebUIDelegate {
public:
    virtual ~WebUIDelegate() = default;
    // A link or script asks for a new window; return the web view to load it in, or null.
    virtual std::shared_ptr<WebView> createWebView(WebView&, const WebViewConfiguration&, const NavigationAction&)
    {
        return nullptr;
    }
    // A script alert. Return true when the delegate shows it (it then calls completion once);
    // false: not shown, the web view completes it.
    virtual bool runJavaScriptAlertPanel(WebView&, const std::string& /*message*/, std::function<void()> /*completion*/)
    {
        return false;
    }
};

}
