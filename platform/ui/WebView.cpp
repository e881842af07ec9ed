/*
 * Runs a web view's navigations and passes input, drawing and scripts to a page engine that is
 * created on the first allowed navigation it can show. Public loads become a Source and go through
 * decide, which asks the navigation delegate; an allowed one reaches engineNavigate or, when no
 * engine can show it, failWithoutEngine, which plays a start and then a failure on a later turn.
 * The engine reports back through the engine... methods, which update address, progress and
 * loading state before they tell the delegate. Callbacks may release the view, so many methods
 * hold a strong reference to it while they run.
 */
#include "platform/ui/WebView.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebAddress.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebUIDelegate.h"

namespace UI {

// A navigation no engine shows, until it fails on a later turn.
struct WebView::Pending {
    // Ties the queued failure block to this navigation; a newer one gets another number and the
    // old block then does nothing.
    std::uint64_t serial { 0 };
    std::string url;
    WebError error;
    // Marks the main run loop busy for as long as this object lives, so dropping the Pending also
    // ends the busy state.
    Fnd::BusyToken busy;
};

std::shared_ptr<WebView> WebView::make(const Gfx::Rect& frame, WebViewConfiguration configuration)
{
    auto view = alloc<WebView>();
    view->m_configuration = std::move(configuration);
    if (!view->m_configuration.userContentController)
        view->m_configuration.userContentController = UserContentController::make();
    // The factory is taken once, here: a later WebPageEngine::setFactory does not change views
    // that exist already.
    view->m_engineFactory = WebPageEngine::factory();
    view->initWithFrame(frame);
    return view;
}

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
}

// The engine goes first because it was given this view as its client. A pending failure is dropped
// without telling the delegate, unlike in cancelPending.
void WebView::dealloc()
{
    m_engine.reset();
    m_engineBusy.end();
    m_pending.reset();
    m_observers.clear();
    View::dealloc();
}

// --- Loading

bool WebView::loadRequest(const WebRequest& request)
{
    // Recorded before the address is checked, so refused addresses are in the list too.
    m_requestedURLs.push_back(request.url);
    Fnd::Url parsed = Fnd::Url::parse(request.url);
    if (!parsed.isValid() || parsed.scheme().empty()) {
        // Page addresses may carry a session token in their query: it is never logged.
        Fnd::log("WebView: not a loadable address: "
            + request.url.substr(0, request.url.find_first_of("?#")).substr(0, 200));
        return false;
    }
    // True means that the address was well formed and the policy was asked; the navigation can
    // still be denied or fail later.
    requestNavigation({ request, false, {} }, NavigationType::Other);
    return true;
}

void WebView::loadHTMLString(std::string html, Fnd::Str baseURL)
{
    Source source;
    // The base address stands in as the request's address, which the policy sees. With isHTML set,
    // showsInEngine accepts it whatever its scheme, so "about:blank" works here even before an
    // engine exists.
    source.request = WebRequest(baseURL.isEmpty() ? std::string("about:blank") : baseURL.utf8());
    source.isHTML = true;
    source.html = std::move(html);
    requestNavigation(std::move(source), NavigationType::Other);
}

void WebView::reload()
{
    // The page on show wins over the last request, which may have been denied or have failed. Only
    // its address goes to the policy; the engine's own reload() does the work.
    if (auto item = m_engine ? m_engine->currentItem() : std::nullopt) {
        requestNavigation({ WebRequest(item->url), false, {} }, NavigationType::Reload);
        return;
    }
    if (m_lastRequested)
        requestNavigation(*m_lastRequested, NavigationType::Reload);
}

bool WebView::canGoBack() const { return m_engine && !m_engine->backList().empty(); }

bool WebView::canGoForward() const { return m_engine && !m_engine->forwardList().empty(); }

// Needs an engine and a non-empty list on that side, which goBack and goForward check first. The
// nearest page is the last of the back list but the first of the forward list: with back pages A,
// B and forward pages D, E around C, the step goes to B or D.
void WebView::requestEngineStep(int step)
{
    auto items = step < 0 ? m_engine->backList() : m_engine->forwardList();
    Source source { WebRequest(step < 0 ? items.back().url : items.front().url), false, {} };
    NavigationAction action { source.request, NavigationType::BackForward, true, false };
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    // The delegate may answer much later, so the view is held weakly and the engine is checked
    // again.
    decide(action, [weak, source, step](NavigationActionPolicy policy) {
        auto self = weak.lock();
        if (self && self->m_engine && policy == NavigationActionPolicy::Allow)
            self->engineNavigate(source, NavigationType::BackForward, step);
    });
}

bool WebView::goBack()
{
    // False means there is no page to go to; true means the step was put to the policy, not that
    // it happened.
    if (!canGoBack())
        return false;
    requestEngineStep(-1);
    return true;
}

bool WebView::goForward()
{
    if (!canGoForward())
        return false;
    requestEngineStep(1);
    return true;
}

std::vector<BackForwardItem> WebView::backList() const
{
    return m_engine ? m_engine->backList() : std::vector<BackForwardItem>();
}

std::vector<BackForwardItem> WebView::forwardList() const
{
    return m_engine ? m_engine->forwardList() : std::vector<BackForwardItem>();
}

std::optional<BackForwardItem> WebView::currentItem() const
{
    return m_engine ? m_engine->currentItem() : std::nullopt;
}

// Passes the delegate's answer to `then` at most once. The flag is shared because copies of a
// std::function would otherwise each carry their own; a second answer is logged and ignored.
// Without a delegate the navigation is allowed at once, inside this call.
void WebView::decide(const NavigationAction& action, std::function<void(NavigationActionPolicy)> then)
{
    auto answered = std::make_shared<bool>(false);
    auto handler = [answered, then = std::move(then)](NavigationActionPolicy policy) {
        if (*answered) {
            Fnd::log("WebView: a navigation policy was decided twice");
            return;
        }
        *answered = true;
        then(policy);
    };
    if (auto delegate = navigationDelegate())
        delegate->decidePolicyForNavigationAction(*this, action, handler);
    else
        handler(NavigationActionPolicy::Allow);
}

void WebView::requestNavigation(Source source, NavigationType type)
{
    // Kept before the policy answers, so a denied navigation is still what reload() repeats when
    // the engine has no current page.
    m_lastRequested = source;
    NavigationAction action { source.request, type, true, false };
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    decide(action, [weak, source = std::move(source), type](NavigationActionPolicy policy) {
        auto self = weak.lock();
        if (!self || policy != NavigationActionPolicy::Allow)
            return;
        // Whether an engine exists is asked at the time of the answer, not of the request, as one
        // may have been created in between.
        if (showsInEngine(source, self->m_engine != nullptr)) {
            self->engineNavigate(source, type, 0);
        } else if (WebAddress::scheme(source.request.url) == "itms-services") {
            // An install link counts as an interrupted load; that error code is what makes the
            // queued block in failWithoutEngine pass the address to the application.
            self->failWithoutEngine(source.request.url,
                WebError::make(WebError::webKitDomain, WebError::frameLoadInterrupted, "Frame load interrupted"));
        } else {
            self->failWithoutEngine(
                source.request.url, WebError::make(WebError::urlDomain, WebError::unsupportedURL, "unsupported URL"));
        }
    });
}

// Says whether an engine gets this source. An "about" address does not by itself cause an engine
// to be made: "about:blank" goes to an existing one, but otherwise fails as unsupported. HTML text
// passes with any base address.
bool WebView::showsInEngine(const Source& source, bool hasEngine)
{
    std::string scheme = WebAddress::scheme(source.request.url);
    return source.isHTML || scheme == "http" || scheme == "https" || scheme == "file" || scheme == "data"
        || (hasEngine && scheme == "about");
}

// Carries out an allowed navigation: `step` below or above zero moves through history, zero loads
// or reloads.
void WebView::engineNavigate(const Source& source, NavigationType type, int step)
{
    auto self = sharedAs<WebView>();
    // The older navigation's failure is reported before the new one begins; the delegate runs
    // here, hence the strong reference above.
    cancelPending();
    if (!m_engine) {
        // An empty factory and one that returns null end the same way. No engine is kept then, so
        // the next navigation tries again.
        m_engine = m_engineFactory ? m_engineFactory(*this, m_configuration) : nullptr;
        if (!m_engine) {
            failWithoutEngine(source.request.url,
                WebError::make(WebError::urlDomain, WebError::cannotConnectToHost, "the web engine cannot start"));
            return;
        }
        // A new engine learns its size before the first load; later changes arrive through
        // layoutSubviews.
        m_engine->setSize(bounds().size);
    }
    // Set before the engine is called, so that a start reported from inside load() clears it
    // instead of being overwritten afterwards.
    m_engineAwaitsStart = true;
    // When the engine refuses the step, no start will follow and none is awaited.
    if (step < 0)
        m_engineAwaitsStart = m_engine->goBack();
    else if (step > 0)
        m_engineAwaitsStart = m_engine->goForward();
    else if (type == NavigationType::Reload)
        m_engine->reload();
    else if (source.isHTML)
        m_engine->loadHTML(source.html, source.request.url);
    else
        m_engine->load(source.request);
}

// Shows the delegate and observers a navigation that starts now and fails on a later turn, as a
// real one would, though no engine takes part.
void WebView::failWithoutEngine(const std::string& url, WebError error)
{
    auto self = sharedAs<WebView>();
    cancelPending();
    auto pending = std::make_unique<Pending>();
    pending->serial = ++m_serial;
    pending->url = url;
    pending->error = std::move(error);
    pending->busy = Fnd::RunLoop::main().beginBusy(Fnd::BusyKind::Transfer, "web view load");
    std::uint64_t serial = pending->serial;
    // Stored before the notices go out, so a callback that starts another navigation finds this
    // one and cancels it.
    m_pending = std::move(pending);
    m_url = Fnd::Str(url);
    setLoading(true);
    setProgress(0.1);
    if (auto delegate = navigationDelegate())
        delegate->didStartProvisionalNavigation(*this);
    std::weak_ptr<WebView> weak = self;
    // Queued, so the caller returns before the failure is heard. The block acts only if the view
    // lives and this same navigation is still pending.
    Fnd::RunLoop::main().dispatchAsync([weak, serial] {
        auto view = weak.lock();
        if (!view || !view->m_pending || view->m_pending->serial != serial)
            return;
        // The system takes install links; the page itself stays.
        if (view->m_pending->error.code == WebError::frameLoadInterrupted && Fnd::Environment::currentOrNull())
            Fnd::Application::shared().openURL(view->m_pending->url);
        WebError failure = view->m_pending->error;
        view->endPending(failure);
    });
}

// Ends the pending navigation and reports its failure.
void WebView::endPending(const WebError& error)
{
    auto self = sharedAs<WebView>();
    // Taken out of the member first, so a callback that navigates again does not end it twice; the
    // busy token lives on until the delegate has been told.
    auto ended = std::move(m_pending);
    auto shown = currentItem();
    // The address goes back to the page still on show, or becomes empty when there is none.
    m_url = shown ? Fnd::Str(shown->url) : Fnd::Str();
    setProgress(1.0);
    setLoading(false);
    if (auto delegate = navigationDelegate())
        delegate->didFailProvisionalNavigation(*this, error);
}

// Ends a pending navigation as cancelled; does nothing when none is pending.
void WebView::cancelPending()
{
    if (m_pending)
        endPending(WebError::make(WebError::urlDomain, WebError::cancelled, "cancelled"));
}

// --- Observation

void WebView::setTitle(Fnd::Str title)
{
    if (title == m_title)
        return;
    m_title = std::move(title);
    // A copy is walked because a callback may add or remove observations, which would invalidate
    // the loop. One removed during the round can therefore still be called in it. setProgress and
    // setLoading do the same.
    auto observers = m_observers;
    for (auto& observer : observers) {
        if (observer.title)
            observer.title(*this, m_title);
    }
}

void WebView::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    // Observers get both values. An unchanged value stops above, so a repeated 1.0 is not
    // announced again.
    double old = m_progress;
    m_progress = progress;
    auto observers = m_observers;
    for (auto& observer : observers) {
        if (observer.progress)
            observer.progress(*this, progress, old);
    }
}

void WebView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    auto observers = m_observers;
    for (auto& observer : observers) {
        if (observer.loading)
            observer.loading(*this, loading);
    }
}

WebView::ObservationId WebView::observeTitle(std::function<void(WebView&, const Fnd::Str&)> callback)
{
    // One Observer record serves the three kinds: the callbacks left empty are skipped when
    // notices go out. Ids come from a single counter, so removeObservation needs no kind.
    m_observers.push_back({ m_nextObservation, std::move(callback), {}, {} });
    return m_nextObservation++;
}

WebView::ObservationId WebView::observeEstimatedProgress(std::function<void(WebView&, double, double)> callback)
{
    m_observers.push_back({ m_nextObservation, {}, std::move(callback), {} });
    return m_nextObservation++;
}

WebView::ObservationId WebView::observeLoading(std::function<void(WebView&, bool)> callback)
{
    m_observers.push_back({ m_nextObservation, {}, {}, std::move(callback) });
    return m_nextObservation++;
}

void WebView::removeObservation(ObservationId id)
{
    // An unknown id, or one removed before, changes nothing.
    std::erase_if(m_observers, [id](const Observer& observer) { return observer.id == id; });
}

// --- Scripts

void WebView::evaluateJavaScript(std::string script, ScriptCompletion completion)
{
    // Recorded whether or not an engine is there to run it.
    m_evaluatedScripts.push_back(script);
    if (m_engine) {
        m_engine->evaluateJavaScript(script, std::move(completion));
        return;
    }
    if (!completion)
        return;
    // A strong reference, unlike the weak ones for navigations: the view stays alive until the
    // completion has been called with its error, on a later turn.
    auto self = sharedAs<WebView>();
    Fnd::RunLoop::main().dispatchAsync([self, completion = std::move(completion)] {
        completion(Fnd::Json(), WebError::make(WebError::webKitDomain, WebError::javaScriptError, "no page is shown"));
    });
}

// --- Drawing and input

void WebView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    if (m_engine)
        m_engine->draw(painter, bounds());
}

// Without an engine the view must not claim to cover what lies behind its content.
bool WebView::isOpaqueContent() const { return m_engine && m_engine->coversOpaque(bounds().size); }

void WebView::touchesEnded(const TouchSet& touches, Event* event)
{
    // The engine has a single pointer, so the first touch of the set drives it; without an engine
    // the touch takes the usual path of a View.
    if (m_engine && !touches.empty()) {
        m_engine->pointerUp(touches.front()->locationInView(this));
        return;
    }
    View::touchesEnded(touches, event);
}

void WebView::layoutSubviews()
{
    View::layoutSubviews();
    // Sent on every layout pass, even when the size is the same as before.
    if (m_engine)
        m_engine->setSize(bounds().size);
}

void WebView::touchesBegan(const TouchSet& touches, Event* event)
{
    if (m_engine && !touches.empty()) {
        // Takes the focus before the page hears of the press.
        becomeFirstResponder();
        m_engine->pointerDown(touches.front()->locationInView(this));
        return;
    }
    View::touchesBegan(touches, event);
}

void WebView::touchesMoved(const TouchSet& touches, Event* event)
{
    if (m_engine && !touches.empty()) {
        m_engine->pointerMove(touches.front()->locationInView(this));
        return;
    }
    View::touchesMoved(touches, event);
}

bool WebView::scrollWheel(Gfx::Point point, double dx, double dy)
{
    // False tells the caller that no page took the input; insertText and pressKey answer the same
    // way.
    if (!m_engine)
        return false;
    m_engine->wheel(point, dx, dy);
    return true;
}

bool WebView::insertText(const std::string& text)
{
    if (!m_engine)
        return false;
    m_engine->insertText(text);
    return true;
}

bool WebView::pressKey(unsigned keySymbol)
{
    if (!m_engine)
        return false;
    m_engine->pressKey(keySymbol);
    return true;
}

// --- What the page engine reports

void WebView::engineDecidePolicy(const NavigationAction& action, std::function<void(NavigationActionPolicy)> handler)
{
    // Navigations that the page itself begins share the delegate and the answer-once guard with
    // those asked of the view.
    decide(action, std::move(handler));
}

void WebView::engineHandToApplication(const std::string& url)
{
    if (Fnd::Environment::currentOrNull())
        Fnd::Application::shared().openURL(url);
}

void WebView::engineDidStart(const std::string& url)
{
    // The awaited navigation has begun, so the mark set in engineNavigate goes.
    m_engineAwaitsStart = false;
    auto self = sharedView();
    // A second start before the first load ended keeps the running token.
    if (!m_engineBusy.isActive())
        m_engineBusy = Fnd::RunLoop::main().beginBusy(Fnd::BusyKind::Transfer, "web page load");
    m_url = Fnd::Str(url);
    setLoading(true);
    if (auto delegate = navigationDelegate())
        delegate->didStartProvisionalNavigation(*this);
}

void WebView::engineDidRedirect(const std::string& url)
{
    auto self = sharedView();
    // The address follows the redirect before the delegate hears of it, so the delegate reads the
    // new one.
    m_url = Fnd::Str(url);
    if (auto delegate = navigationDelegate())
        delegate->didReceiveServerRedirectForProvisionalNavigation(*this);
}

void WebView::engineDidCommit(const std::string& url)
{
    auto self = sharedView();
    m_url = Fnd::Str(url);
    if (auto delegate = navigationDelegate())
        delegate->didCommitNavigation(*this);
}

void WebView::engineDidFinish()
{
    m_engineAwaitsStart = false;
    auto self = sharedView();
    // Ended before the observers and the delegate run; a load they start then takes a token of its
    // own.
    m_engineBusy.end();
    setProgress(1.0);
    setLoading(false);
    if (auto delegate = navigationDelegate())
        delegate->didFinishNavigation(*this);
}

void WebView::engineDidFail(const WebError& error, bool provisional)
{
    // A navigation cancelled by a newer one: the newer one may not have started yet.
    if (error.code != WebError::cancelled)
        m_engineAwaitsStart = false;
    auto self = sharedView();
    m_engineBusy.end();
    // Before the commit the former page is still the one shown, so its address comes back; after
    // it, the address of the failed page stays.
    if (provisional) {
        auto item = m_engine ? m_engine->currentItem() : std::nullopt;
        m_url = item ? Fnd::Str(item->url) : Fnd::Str();
    }
    // Progress ends at 1.0 on failure too, and before loading turns false, so an observer of
    // loading finds it complete.
    setProgress(1.0);
    setLoading(false);
    if (auto delegate = navigationDelegate()) {
        if (provisional)
            delegate->didFailProvisionalNavigation(*this, error);
        else
            delegate->didFailNavigation(*this, error);
    }
}

void WebView::engineTitleChanged(const std::string& title) { setTitle(Fnd::Str(title)); }

void WebView::engineProgressChanged(double progress) { setProgress(progress); }

void WebView::engineScriptMessage(const ScriptMessage& message)
{
    auto self = sharedView();
    if (auto controller = m_configuration.userContentController)
        controller->deliver(message);
}

bool WebView::engineAlert(const std::string& message, std::function<void()> completion)
{
    auto self = sharedView();
    auto delegate = uiDelegate();
    // The delegate gets a copy of the completion, so the original can still be called below when
    // it declines.
    if (delegate && delegate->runJavaScriptAlertPanel(*this, message, completion))
        return true;
    // Not shown: the page goes on at once.
    completion();
    return false;
}

void WebView::engineOpenWindow(const NavigationAction& action)
{
    auto self = sharedView();
    if (auto delegate = uiDelegate()) {
        // The new view loads the request itself and so asks its own navigation delegate. Null from
        // the delegate opens nothing.
        if (auto window = delegate->createWebView(*this, m_configuration, action))
            window->loadRequest(action.request);
    }
}

void WebView::engineProcessTerminated()
{
    m_engineAwaitsStart = false;
    auto self = sharedView();
    m_engineBusy.end();
    // A process that ends while the page is idle leaves progress and loading untouched; the
    // delegate is told in both cases.
    if (m_loading) {
        setProgress(1.0);
        setLoading(false);
    }
    if (auto delegate = navigationDelegate())
        delegate->webContentProcessDidTerminate(*this);
}

void WebView::engineNeedsDisplay(const Gfx::Rect& area)
{
    // Counts the pictures reported by the engine. An area at (5, 5) with bounds starting at (0,
    // 20) is redrawn at (5, 25).
    ++m_engineFrames;
    // The page is drawn at the bounds' origin.
    setNeedsDisplayInRect(area.offsetBy(bounds().x(), bounds().y()));
}

}
