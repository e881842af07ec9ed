/*
 * Drives a page in the web engine from a test: a script goes in, the main run loop turns until its
 * callback answers, and the result comes back as JSON. Tapping, posting and reading text all rest
 * on runInPage, and the waits here go through waitUntil, which bounds them by realWait().
 */
#include "tests/support/WebEngineDriver.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebView.h"
#include "platform/web/WebEngineInstaller.h"
#include "tests/support/RealWait.h"

namespace TestSupport {

void useWebEngine(Fnd::Environment& environment) { Web::WebEngineInstaller::install(environment, true); }

bool waitUntil(const std::function<bool()>& done, std::string_view what)
{
    if (Fnd::RunLoop::main().runUntil(done, realWait()))
        return true;
    reportRunOut(what, realWait());
    return false;
}

bool waitForPage(UI::WebView& webView)
{
    return waitUntil([&] { return !webView.isNavigating(); }, "the web view's navigation to end");
}

std::optional<Fnd::Json> runInPage(UI::WebView& webView, const std::string& script)
{
    // Shared with the callback, which may still run after the wait has run out and this frame is
    // gone. The outer optional says that an answer came; the inner one is empty when the script
    // failed.
    auto answer = std::make_shared<std::optional<std::optional<Fnd::Json>>>();
    webView.evaluateJavaScript(script, [answer](const Fnd::Json& result, const std::optional<UI::WebError>& error) {
        *answer = error ? std::nullopt : std::optional<Fnd::Json>(result);
    });
    if (!waitUntil([&] { return answer->has_value(); }, "the answer to a script run in the page"))
        return std::nullopt;
    return **answer;
}

bool tapInPage(UI::WebView& webView, std::string_view key)
{
    if (!webView.engine())
        return false;
    // The element by id, else the first whose text is the key, narrowed to its innermost such
    // element.
    std::string script = "(function (key) {"
                         "  var element = document.getElementById(key);"
                         "  if (!element && document.body) {"
                         "    var all = document.body.querySelectorAll('*');"
                         "    for (var i = 0; i < all.length; i++) {"
                         "      var text = (all[i].innerText || all[i].value || '').trim();"
                         "      if (text === key && (!element || element.contains(all[i]))) element = all[i];"
                         "    }"
                         "  }"
                         "  if (!element) return null;"
                         "  element.scrollIntoView({ block: 'center', inline: 'center' });"
                         "  var box = element.getBoundingClientRect();"
                         "  return [box.left + box.width / 2, box.top + box.height / 2];"
                         "})("
        + Fnd::Json(std::string(key)).dump() + ")";
    // The search goes in document order and moves on only to an element inside the one found: for
    // a div holding a b, both reading "OK", it ends on the b. The answer is the centre, so a box
    // at left 100 and 40 wide gives x 120, or null without a match.
    auto centre = runInPage(webView, script);
    if (!centre || !centre->isArray() || centre->size() != 2)
        return false;
    Gfx::Point point { (*centre)[0].doubleValue(), (*centre)[1].doubleValue() };
    webView.engine()->pointerDown(point);
    webView.engine()->pointerUp(point);
    return true;
}

bool postFromPage(UI::WebView& webView, const std::string& handler, const Fnd::Json& body)
{
    // Both values go in as JSON, so quotes in them cannot end the expression early. An unknown
    // handler makes the script throw before its closing `true`, and the empty answer then reads as
    // false.
    auto posted = runInPage(webView,
        "window.webkit.messageHandlers[" + Fnd::Json(handler).dump() + "].postMessage(" + body.dump() + "); true");
    return posted && posted->isBool() && posted->boolValue();
}

std::string pageText(UI::WebView& webView)
{
    auto text = runInPage(webView, "document.body ? document.body.innerText : ''");
    // A failed script and an empty page both read as "".
    return text && text->isText() ? text->text() : std::string();
}

}
