#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/NavigationAction.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/WebError.h"

#include <functional>
#include <string>

namespace UI {

// What a page engine tells its web view. Main thread only.
class WebPageEngineClient {
public:
    virtual ~WebPageEngineClient() = default;
    // A navigation the engine is about to make (not one the web view asked it for); the
    // handler is called once.
    virtual void engineDecidePolicy(const NavigationAction& action, std::function<void(NavigationActionPolicy)> handler) = 0;
    // An allowed navigation of the main frame to an address no engine shows ("itms-services").
    virtual void engineHandToApplication(const std::string& url) = 0;
    virtual void engineDidStart(const std::string& url) = 0;
    virtual void engineDidRedirect(const std::string& url) = 0;
    virtual void engineDidCommit(const std::string& url) = 0;
    virtual void engineDidFinish() = 0;
    // A failure before (provisional) or after the commit.
    virtual void engineDidFail(const WebError& error, bool provisional) = 0;
    virtual void engineTitleChanged(const std::string& title) = 0;
    virtual void engineProgressChanged(double progress) = 0;
    virtual void engineScriptMessage(const ScriptMessage& message) = 0;
    // alert(message): completion is called once, when the alert was shown and dismissed, or at
    // once when it is not shown (false).
    virtual bool engineAlert(const std::string& message, std::function<void()> completion) = 0;
    // A script or a link asks for a new window for `action`.
    virtual void engineOpenWindow(const NavigationAction& action) = 0;
    virtual void engineProcessTerminated() = 0;
    // A new picture of the page, changed within `area` (points from the page's top left).
    virtual void engineNeedsDisplay(const Gfx::Rect& area) = 0;
};

}
