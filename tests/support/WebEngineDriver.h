#pragma once

#include "platform/foundation/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Fnd {
class Environment;
}
namespace UI {
class WebView;
}

namespace TestSupport {

// Web views made from now on in this environment show pages in WebKit, as the client's window
// does (Web::WebEngineInstaller: the host-mapping proxy to the sandbox, only the HTTP client's
// CA trusted, the web process allowed to run without its sandbox). Needs a display: the
// programs of such tests run on one (tests/CMakeLists.txt).
void useWebEngine(Fnd::Environment&);

// Real-time waits on the engine's events, never the virtual clock nor a sleep; false, and
// `what` said on the test's output, after realWait() (tests/support/RealWait.h).
// Turns the main run loop until `done` holds.
bool waitUntil(const std::function<bool()>& done, std::string_view what = "the web page");
// Until the web view has no navigation in flight: the last one finished or failed.
bool waitForPage(UI::WebView&);

// The value of a script run in the page's main frame; nullopt when it throws (or no answer
// came).
std::optional<Fnd::Json> runInPage(UI::WebView&, const std::string& script);
// Clicks, as a person would (the engine's pointer), the centre of the main frame's element
// whose id, else whose text (an input's value), is `key`, scrolled into view first; false when
// the page has none. What the click does happens on later turns: wait for it.
bool tapInPage(UI::WebView&, std::string_view key);
// The main frame's own script posts `body` to the named handler; false when the page has no
// such handler. The message arrives on a later turn: wait for what it does.
bool postFromPage(UI::WebView&, const std::string& handler, const Fnd::Json& body);
// The main frame's document.body.innerText ("" without a page).
std::string pageText(UI::WebView&);

}
