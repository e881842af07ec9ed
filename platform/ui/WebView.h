#pragma once

#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Json.h"
#include "platform/ui/HtmlDocument.h"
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

class WebFetcher;
class WebPageEngine;
class WebNavigationDelegate;
class WebUIDelegate;
struct WebResponse;

// One page of a web view's back-forward list.
struct BackForwardItem {
    // The address shown (after redirects).
    std::string url;
    // The address first asked for.
    std::string initialURL;
    Fnd::Str title;
};

// A view showing web pages. Pages are fetched through a WebFetcher (by default the
// platform's HTTP stack, files and data addresses) and shown as their text; HTML is parsed
// with a real parser for the title, the text and the tappable elements. There is no script
// engine: evaluateJavaScript is recorded and answered by a settable responder, and pages
// post script messages from elements marked with data-message-handler (and
// data-message-body) when they are tapped.
//
// Embedded frames (<iframe src> of the committed page, one level deep) load after the page
// commits, each asking the navigation policy with targetFrameIsMainFrame false; their
// elements are tapped like the page's, and their messages carry the frame's address and a
// main-frame flag of false.
//
// Every navigation (loads, links, back and forward, reloads, redirects, any scheme) asks
// the navigation delegate's policy first; a cancelled one leaves no trace. An allowed one
// starts (isLoading, estimatedProgress 0.1, URL), fetches, follows redirects (asking again
// for each), commits (document, title, back-forward list) and finishes (estimatedProgress
// 1.0), or fails (estimatedProgress 1.0). A newer allowed navigation cancels the one in
// flight, which fails with NSURLErrorCancelled. Pages are parsed on the work queue (the
// run loop stays busy meanwhile); HtmlDocument's limits apply. "itms-services" addresses are handed to the
// application (the system's install prompt) and the navigation ends interrupted. While a
// load is in flight the run loop is busy. Completions run on the main run loop.
//
// When the environment has a page engine (WebPageEngine::setFactory), an allowed navigation to
// an http(s), file or data page, or an HTML string, is shown by the engine instead, made at the
// first such navigation: a real page with its scripts, frames and input. The policy, delegates,
// observers, script messages and back-forward list work the same; `document()` and the
// test hooks then act on the page reader's state only.
class WebView : public View, private WebPageEngineClient {
public:
    UI_OBJECT_IDENTITY(WebView, View, "WKWebView")

    static std::shared_ptr<WebView> make(const Gfx::Rect& frame = {}, WebViewConfiguration configuration = {});

    WebView();
    ~WebView() override;
    void dealloc() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    const WebViewConfiguration& configuration() const { return m_configuration; }
    void setConfiguration(WebViewConfiguration configuration) { m_configuration = std::move(configuration); }

    // Delegates (weak).
    std::shared_ptr<WebNavigationDelegate> navigationDelegate() const { return m_navigationDelegate.lock(); }
    void setNavigationDelegate(std::weak_ptr<WebNavigationDelegate> delegate)
    {
        m_navigationDelegate = std::move(delegate);
    }
    std::shared_ptr<WebUIDelegate> uiDelegate() const { return m_uiDelegate.lock(); }
    void setUIDelegate(std::weak_ptr<WebUIDelegate> delegate) { m_uiDelegate = std::move(delegate); }

    // The fetcher of this web view (by default WebFetcher::current() when the view is made).
    const std::shared_ptr<WebFetcher>& fetcher() const { return m_fetcher; }
    void setFetcher(std::shared_ptr<WebFetcher> fetcher) { m_fetcher = std::move(fetcher); }

    // --- Loading. An address that does not parse as an absolute URL loads nothing (false).
    bool loadRequest(const WebRequest& request);
    bool loadRequest(const std::string& url) { return loadRequest(WebRequest(url)); }
    // Shows the HTML as if it came from baseURL ("about:blank" when nil): its links resolve
    // against it and it is the page's URL.
    void loadHTMLString(std::string html, Fnd::Str baseURL = {});
    // Loads the current page again (the page asked for when none has committed yet).
    void reload();
    // Cancels the navigation in flight (it fails with NSURLErrorCancelled).
    void stopLoading();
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
    // The committed page.
    const HtmlDocument& document() const { return m_document; }

    // An embedded frame of the committed page: its address (resolved, after redirects) and,
    // once loaded, its page.
    struct SubFrame {
        Fnd::Str id;
        std::string url;
        bool loaded { false };
        HtmlDocument document;
    };
    const std::vector<SubFrame>& subFrames() const { return m_subFrames; }
    // At most this many frames of a page are loaded.
    static constexpr size_t maxSubFrames = 8;

    // --- Observation (the kit's key-value observing of "title", "estimatedProgress",
    // "loading"): each callback runs synchronously on a change of value.
    using ObservationId = std::uint64_t;
    ObservationId observeTitle(std::function<void(WebView&, const Fnd::Str& newTitle)> callback);
    ObservationId observeEstimatedProgress(std::function<void(WebView&, double newValue, double oldValue)> callback);
    ObservationId observeLoading(std::function<void(WebView&, bool loading)> callback);
    void removeObservation(ObservationId id);

    // --- Scripts.
    struct ScriptResult {
        Fnd::Json result;
        std::optional<WebError> error;
    };
    using ScriptCompletion = std::function<void(const Fnd::Json& result, const std::optional<WebError>& error)>;
    using ScriptResponder = std::function<ScriptResult(WebView&, const std::string& script)>;
    // Records the script; its completion runs on a later turn with the responder's answer
    // (default: a null result and no error).
    void evaluateJavaScript(std::string script, ScriptCompletion completion = {});
    const std::vector<std::string>& evaluatedScripts() const { return m_evaluatedScripts; }
    void setScriptResponder(ScriptResponder responder) { m_scriptResponder = std::move(responder); }

    // --- What a person (or the test driver) does on the page.
    // Taps the element whose id, else whose text, is `key`: a message element posts its
    // message; a link navigates (a "_blank" link asks the UI delegate for a window). False
    // when the page has no such element.
    bool tapElement(std::string_view key);
    // The page posts a message to the named handler, from its main frame; false when no
    // handler of that name takes it.
    bool simulateScriptMessage(std::string name, Fnd::Json body);
    // The same from an embedded frame at `frameURL` (main-frame flag false).
    bool simulateFrameScriptMessage(std::string name, Fnd::Json body, std::string frameURL);
    // The page runs alert(message); true when the UI delegate showed it.
    bool simulateScriptAlert(const std::string& message);
    // The tappable element under a point of the view's bounds; null when none.
    const HtmlDocument::Element* elementAtPoint(Gfx::Point point);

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

    // --- View.
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    // The height of the laid-out page at the view's width.
    double contentHeight();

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
    void engineNeedsDisplay() override;

    struct Source {
        WebRequest request;
        bool isHTML { false };
        std::string html;
        // The page a link was followed from: the Referer is made from it for every address
        // of the navigation (redirects included). Empty: the request's own headers go.
        std::string referringPage;
    };
    struct HistoryEntry {
        Source source;
        std::string initialURL;
        std::string url;
        Fnd::Str title;
    };
    struct Pending;
    struct BlockFrame {
        Gfx::Rect frame;
        size_t block { 0 };
    };

    void requestNavigation(Source source, NavigationType type, int targetIndex);
    // Whether the page engine shows this page.
    bool usesEngine(const Source& source) const;
    // An allowed navigation for the engine: `step` -1 back, 1 forward, 0 otherwise.
    void engineNavigate(const Source& source, NavigationType type, int step);
    void requestEngineStep(int step);
    void decide(const NavigationAction& action, std::function<void(NavigationActionPolicy)> then);
    void beginNavigation(Source source, NavigationType type, int targetIndex);
    void fetchPending(std::uint64_t serial);
    void receive(std::uint64_t serial, WebResponse response);
    // Parses the page on the work queue, then commits it on the main loop.
    void commit(std::uint64_t serial, std::string body, std::string mimeType, std::string finalURL);
    void commitDocument(std::uint64_t serial, HtmlDocument document, const std::string& finalURL);
    void failProvisional(std::uint64_t serial, const WebError& error);
    void cancelPending();
    bool isCurrent(std::uint64_t serial) const;
    void followLink(const HtmlDocument::Element& element);
    void postElementMessage(const HtmlDocument::Element& element, const SubFrame* frame);
    void loadSubFrames();
    void loadSubFrame(size_t index, WebRequest request);

    void setTitle(Fnd::Str title);
    void setProgress(double progress);
    void setLoading(bool loading);
    const std::vector<BlockFrame>& layoutBlocks();

    WebViewConfiguration m_configuration;
    std::weak_ptr<WebNavigationDelegate> m_navigationDelegate;
    std::weak_ptr<WebUIDelegate> m_uiDelegate;
    std::shared_ptr<WebFetcher> m_fetcher;

    std::vector<HistoryEntry> m_history;
    int m_current { -1 };
    std::optional<Source> m_lastRequested;
    std::unique_ptr<Pending> m_pending;
    std::uint64_t m_serial { 0 };

    Fnd::Str m_url;
    std::vector<std::string> m_requestedURLs;
    Fnd::Str m_title;
    double m_progress { 0 };
    bool m_loading { false };
    HtmlDocument m_document;
    std::vector<SubFrame> m_subFrames;
    // Counts commits: a frame load of an earlier page is dropped.
    std::uint64_t m_frameGeneration { 0 };
    // Cancels the frame loads in flight.
    std::vector<std::function<void()>> m_subFrameCancels;
    void cancelSubFrameLoads();

    struct Observer {
        ObservationId id;
        std::function<void(WebView&, const Fnd::Str&)> title;
        std::function<void(WebView&, double, double)> progress;
        std::function<void(WebView&, bool)> loading;
    };
    std::vector<Observer> m_observers;
    ObservationId m_nextObservation { 1 };

    std::vector<std::string> m_evaluatedScripts;
    ScriptResponder m_scriptResponder;

    std::function<std::unique_ptr<WebPageEngine>(WebPageEngineClient&, const WebViewConfiguration&)> m_engineFactory;
    std::unique_ptr<WebPageEngine> m_engine;
    std::uint64_t m_engineFrames { 0 };
    bool m_engineAwaitsStart { false };
    Fnd::BusyToken m_engineBusy;

    std::vector<BlockFrame> m_blockFrames;
    double m_layoutWidth { -1 };
    double m_contentHeight { 0 };
};

}
