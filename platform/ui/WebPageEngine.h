#pragma once

#include "platform/foundation/Json.h"
#include "platform/render/Geometry.h"
#include "platform/ui/NavigationAction.h"
#include "platform/ui/WebError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gfx {
class Painter;
}

namespace UI {

class WebPageEngineClient;
struct BackForwardItem;
struct WebViewConfiguration;

// A page engine behind a web view: loads and shows pages, runs their scripts and reports what
// happens to its client (the web view). The web view asks the navigation policy before it
// calls load, reload, goBack or goForward; the engine asks its client for every other
// navigation (links, scripts, redirects, frames); the main-frame navigation it was asked
// for is not asked again. Main thread only.
class WebPageEngine {
public:
    using ScriptCompletion = std::function<void(const Fnd::Json& result, const std::optional<WebError>& error)>;
    // Makes the engine of one web view; null when the engine cannot start (the reason is logged).
    using Factory = std::function<std::unique_ptr<WebPageEngine>(WebPageEngineClient&, const WebViewConfiguration&)>;

    virtual ~WebPageEngine() = default;

    virtual void load(const WebRequest& request) = 0;
    virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool goBack() = 0;
    virtual bool goForward() = 0;
    virtual std::vector<BackForwardItem> backList() const = 0;
    virtual std::vector<BackForwardItem> forwardList() const = 0;
    virtual std::optional<BackForwardItem> currentItem() const = 0;

    virtual void evaluateJavaScript(const std::string& script, ScriptCompletion completion) = 0;

    // The page's size in points; draws the last frame the page made.
    virtual void setSize(Gfx::Size size) = 0;
    virtual void draw(Gfx::Painter& painter, const Gfx::Rect& bounds) = 0;
    // Whether draw() paints every pixel of bounds of that size opaque: a picture of the page
    // is there and covers them. False by default.
    virtual bool coversOpaque(Gfx::Size size) const
    {
        (void)size;
        return false;
    }

    // Input at a point of the view's bounds.
    virtual void pointerDown(Gfx::Point point) = 0;
    virtual void pointerMove(Gfx::Point point) = 0;
    virtual void pointerUp(Gfx::Point point) = 0;
    virtual void wheel(Gfx::Point point, double dx, double dy) = 0;
    virtual void insertText(const std::string& text) = 0;
    // An X11 key symbol (return, backspace, arrows, escape).
    virtual void pressKey(unsigned keySymbol) = 0;
    // The composition an input method shows before it commits (insertText); "" ends it.
    // `cursor` counts characters into `text`.
    virtual void setMarkedText(const std::string& text, int cursor)
    {
        (void)text;
        (void)cursor;
    }
    // The pointer over the page with no button down, and the cursor the page asks for there.
    enum class Cursor { Arrow, Hand, Text };
    virtual void pointerHover(Gfx::Point point) { (void)point; }
    virtual Cursor cursor() const { return Cursor::Arrow; }

    // Ends the page's process (as a crash would); the client hears processTerminated.
    virtual void terminateProcess() = 0;

    // The environment's factory; none (the default): web views show no pages (an allowed
    // navigation fails provisionally).
    static Factory factory();
    static void setFactory(Factory factory);
};

}
