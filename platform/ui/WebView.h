#pragma once

#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationAction.h"
#include "platform/ui/View.h"
#include "platform/ui/WebError.h"
#include "platform/ui/WebPageEngineClient.h"
#include "platform/ui/WebViewConfiguration.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

class WebPageEngine;
class WebNavigationDelegate;
class WebUIDelegate;

// One page of a web view's back-forward list.
struct BackForwardItem {
    // The address shown (after redirects).
    std::string url;
    // The address first asked for.
    std::string initialURL;
    Fnd::Str title;
};

// A view showing web pages in the environment's page engine (WebPageEngine::setFactory; the
// client's window and the tour install WebKit), made at the first navigation that shows a page:
// an http(s), file or data address, or an HTML string. The engine runs the page's scripts,
// loads its frames, draws it into this view and takes its input.
//
// Every navigation (loads, links, back and forward, reloads, redirects, frames, any scheme)
// asks the navigation delegate's policy first, with the target frame's main-frame flag and
// address; a cancelled one leaves no trace. An allowed one starts (isLoading, URL), commits
// (title, back-forward list) and finishes (estimatedProgress 1.0), or fails; a newer one
// cancels the one in flight, which fails with NSURLErrorCancelled. "itms-services" addresses
// are handed to the application (the system's install prompt) and the navigation ends
// interrupted; any other address no engine shows fails as an unsupported URL. Without a page
// engine (no factory, or it cannot start) an allowed navigation fails provisionally ("the web
// engine cannot start"). While a page loads the run loop is busy. Main thread only;
// completions run on the main run loop.
class WebView : public View, private WebPageEngineClient {
public:
    UI_OBJECT_IDENTITY(WebView, View, "WKWebView")

    static std::shared_ptr<WebView> make(const Gfx::Rect& frame = {}, WebViewConfiguration configuration = {});

    WebView();
    ~WebView() override;
    void dealloc() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    const WebViewConfiguration& configuration() const { return m_configuration; }

    // Delegates (weak).
    std::shared_ptr<WebNavigationDelegate> navigationDelegate() const { return m_navigationDelegate.lock(); }
    void setNavigationDelegate(std::weak_ptr<WebNavigationDelegate> delegate)
    {
        m_navigationDelegate = std::move(delegate);
    }
    std::shared_ptr<WebUIDelegate> uiDelegate() const { return m_uiDelegate.lock(); }
    void setUIDelegate(std::weak_ptr<WebUIDelegate> delegate) { m_uiDelegate = std::move(delegate); }

    // --- Loading. An address that does not parse as an absolute URL loads nothing (false).
    bool loadRequest(const WebRequest& request);
    bool loadRequest(const std::string& url) { return loadRequest(WebRequest(url)); }
    // Shows the HTML as if it came from baseURL ("about:blank" when nil): its links resolve
    // against it and it is the page's URL.
    void loadHTMLString(std::string html, Fnd::Str baseURL = {});
    // Loads the current page again (the page asked for when none has committed yet).
    void reload();
    bool canGoBack() const;
    bool canGoForward() const;
    bool goBack();
    bool goForward();
    // The back-forward list: the pages before the current one (oldest first), the current
    // one, and the pages after it (nearest first).
    std::vector<BackForwardItem> backList() const;
    std::vector<BackForwardItem> forwardList() const;
    std::optional<BackForwardItem> currentItem() const;

    // Every address loadRequest was given, in order, loadable or not (a hidden install web
    // view's record of what it was asked to load; url() forgets an address whose load failed).
    const std::vector<std::string>& requestedURLs() const { return m_requestedURLs; }

    // --- State.
    // The page's address: the one being loaded once a navigation starts, the committed one
    // otherwise; nil before any.
    const Fnd::Str& url() const { return m_url; }
    // The committed page's title ("" for a page without one); nil before any page.
    const Fnd::Str& title() const { return m_title; }
    double estimatedProgress() const { return m_progress; }
    bool isLoading() const { return m_loading; }
    // Loading, or an allowed navigation was handed to the page engine, which has not started it.
    bool isNavigating() const { return m_loading || m_engineAwaitsStart; }

    // --- Observation (the kit's key-value observing of "title", "estimatedProgress",
    // "loading"): each callback runs synchronously on a change of value.
    using ObservationId = std::uint64_t;
    ObservationId observeTitle(std::function<void(WebView&, const Fnd::Str& newTitle)> callback);
    ObservationId observeEstimatedProgress(std::function<void(WebView&, double newValue, double oldValue)> callback);
    ObservationId observeLoading(std::function<void(WebView&, bool loading)> callback);
    void removeObservation(ObservationId id);

    // --- Scripts.
    // A script's value, or its error.
    struct ScriptResult {
        Fnd::Json result;
        std::optional<WebError> error;
    };
    using ScriptCompletion = std::function<void(const Fnd::Json& result, const std::optional<WebError>& error)>;
    // Runs the script in the page's main frame; its completion runs on a later turn with the
    // script's value, or its error (a JavaScript error too when no page is shown).
    void evaluateJavaScript(std::string script, ScriptCompletion completion = {});
    // Every script given to evaluateJavaScript, in order.
    const std::vector<std::string>& evaluatedScripts() const { return m_evaluatedScripts; }

    // --- The page engine (null until it shows a page).
    WebPageEngine* engine() const { return m_engine.get(); }
    // How many times the engine has reported a new picture of the page.
    std::uint64_t engineFrames() const { return m_engineFrames; }
    // The wheel over the page; true when the engine took it.
    bool scrollWheel(Gfx::Point point, double dx, double dy);
    // Text and keys (X11 key symbols) for the page; false without an engine.
    bool insertText(const std::string& text);
    bool pressKey(unsigned keySymbol);
    // A page in an engine takes the keyboard once tapped.
    bool canBecomeFirstResponder() const override { return m_engine != nullptr; }
    // The desktop's back keys (Escape, Alt+Left) never reach the page: they leave the screen
    // even while the page has the keyboard. Off by default (a page takes Escape).
    bool keepsBackKeys() const { return m_keepsBackKeys; }
    void setKeepsBackKeys(bool keeps) { m_keepsBackKeys = keeps; }

    // --- View.
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;
    // While the engine's picture of the page covers the bounds; before it the background shows.
    bool isOpaqueContent() const override;
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;

private:
    // WebPageEngineClient.
    void engineDecidePolicy(const NavigationAction& action, std::function<void(NavigationActionPolicy)> handler) override;
    void engineHandToApplication(const std::string& url) override;
    void engineDidStart(const std::string& url) override;
    void engineDidRedirect(const std::string& url) override;
    void engineDidCommit(const std::string& url) override;
    void engineDidFinish() override;
    void engineDidFail(const WebError& error, bool provisional) override;
    void engineTitleChanged(const std::string& title) override;
    void engineProgressChanged(double progress) override;
    void engineScriptMessage(const ScriptMessage& message) override;
    bool engineAlert(const std::string& message, std::function<void()> completion) override;
    void engineOpenWindow(const NavigationAction& action) override;
    void engineProcessTerminated() override;
    void engineNeedsDisplay(const Gfx::Rect& area) override;

    struct Source {
        WebRequest request;
        bool isHTML { false };
        std::string html;
    };
    struct Pending;

    void requestNavigation(Source source, NavigationType type);
    // Whether the page engine shows this page.
    static bool showsInEngine(const Source& source, bool hasEngine);
    // An allowed navigation for the engine: `step` -1 back, 1 forward, 0 otherwise.
    void engineNavigate(const Source& source, NavigationType type, int step);
    void requestEngineStep(int step);
    void decide(const NavigationAction& action, std::function<void(NavigationActionPolicy)> then);
    // An allowed navigation no engine shows: it starts and, on a later turn, fails with `error`
    // (an install link first goes to the application).
    void failWithoutEngine(const std::string& url, WebError error);
    void endPending(const WebError& error);
    void cancelPending();

    void setTitle(Fnd::Str title);
    void setProgress(double progress);
    void setLoading(bool loading);

    WebViewConfiguration m_configuration;
    std::weak_ptr<WebNavigationDelegate> m_navigationDelegate;
    std::weak_ptr<WebUIDelegate> m_uiDelegate;

    std::optional<Source> m_lastRequested;
    std::unique_ptr<Pending> m_pending;
    std::uint64_t m_serial { 0 };

    Fnd::Str m_url;
    std::vector<std::string> m_requestedURLs;
    Fnd::Str m_title;
    double m_progress { 0 };
    bool m_loading { false };

    struct Observer {
        ObservationId id;
        std::function<void(WebView&, const Fnd::Str&)> title;
        std::function<void(WebView&, double, double)> progress;
        std::function<void(WebView&, bool)> loading;
    };
    std::vector<Observer> m_observers;
    ObservationId m_nextObservation { 1 };

    std::vector<std::string> m_evaluatedScripts;

    std::function<std::unique_ptr<WebPageEngine>(WebPageEngineClient&, const WebViewConfiguration&)> m_engineFactory;
    std::unique_ptr<WebPageEngine> m_engine;
    std::uint64_t m_engineFrames { 0 };
    bool m_engineAwaitsStart { false };
    bool m_keepsBackKeys { false };
    Fnd::BusyToken m_engineBusy;
};

}
