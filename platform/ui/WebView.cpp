#include "platform/ui/WebView.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebAddress.h"
#include "platform/ui/WebFetcher.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebUIDelegate.h"

#include <algorithm>

namespace UI {

namespace {

constexpr int webViewMaxRedirects = 20;
constexpr double webViewPadding = 8;
constexpr double webViewBlockSpacing = 8;

Gfx::Font webViewBlockFont(const HtmlDocument::Block& block)
{
    if (block.headingLevel > 0)
        return Gfx::Font::boldSystem(std::max(14, 26 - 2 * block.headingLevel));
    return Gfx::Font::system(16);
}

Gfx::Color webViewBlockColor(const HtmlDocument::Block& block)
{
    return block.tappable ? Gfx::Color::rgb(0x0645AD) : Gfx::Color::rgb(0x222222);
}

bool webViewShowsAsHTML(const std::string& mimeType)
{
    return mimeType.empty() || mimeType == "text/html" || mimeType == "application/xhtml+xml";
}

bool webViewShowsAsText(const std::string& mimeType)
{
    return mimeType.starts_with("text/") || mimeType == "application/json" || mimeType == "application/javascript";
}

// The Referer of a request made from a page, by the browsers' default policy.
void webViewSetReferrer(WebRequest& request, const std::string& page)
{
    std::string referrer = WebAddress::referrer(page, request.url);
    if (referrer.empty())
        request.removeHeader("Referer");
    else
        request.setHeader("Referer", std::move(referrer));
}

}

struct WebView::Pending {
    std::uint64_t serial { 0 };
    Source source;
    NavigationType type { NavigationType::Other };
    int targetIndex { -1 };
    int redirects { 0 };
    std::string initialURL;
    WebFetcher::Cancel cancel;
    Fnd::BusyToken busy;
};

std::shared_ptr<WebView> WebView::make(const Gfx::Rect& frame, WebViewConfiguration configuration)
{
    auto view = alloc<WebView>();
    view->m_configuration = std::move(configuration);
    if (!view->m_configuration.userContentController)
        view->m_configuration.userContentController = UserContentController::make();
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
    if (!m_fetcher)
        m_fetcher = WebFetcher::current();
}

void WebView::dealloc()
{
    m_engine.reset();
    m_engineBusy.end();
    if (m_pending && m_pending->cancel)
        m_pending->cancel();
    m_pending.reset();
    cancelSubFrameLoads();
    m_observers.clear();
    View::dealloc();
}

// --- Loading

bool WebView::loadRequest(const WebRequest& request)
{
    m_requestedURLs.push_back(request.url);
    Fnd::Url parsed = Fnd::Url::parse(request.url);
    if (!parsed.isValid() || parsed.scheme().empty()) {
        // Page addresses may carry a session token in their query: it is never logged.
        Fnd::log("WebView: not a loadable address: "
            + request.url.substr(0, request.url.find_first_of("?#")).substr(0, 200));
        return false;
    }
    requestNavigation({ request, false, {} }, NavigationType::Other, -1);
    return true;
}

void WebView::loadHTMLString(std::string html, Fnd::Str baseURL)
{
    Source source;
    source.request = WebRequest(baseURL.isEmpty() ? std::string("about:blank") : baseURL.utf8());
    source.isHTML = true;
    source.html = std::move(html);
    requestNavigation(std::move(source), NavigationType::Other, -1);
}

void WebView::reload()
{
    if (m_engine) {
        if (auto item = m_engine->currentItem()) {
            Source source { WebRequest(item->url), false, {}, {} };
            requestNavigation(std::move(source), NavigationType::Reload, -1);
            return;
        }
    }
    if (m_current >= 0) {
        Source source = m_history[m_current].source;
        if (!source.isHTML)
            source.request.url = m_history[m_current].url;
        requestNavigation(std::move(source), NavigationType::Reload, m_current);
    } else if (m_lastRequested) {
        requestNavigation(*m_lastRequested, NavigationType::Reload, -1);
    }
}

void WebView::stopLoading()
{
    m_engineAwaitsStart = false;
    if (m_engine)
        m_engine->stop();
    if (!m_pending)
        return;
    auto self = sharedView();
    std::uint64_t serial = m_pending->serial;
    failProvisional(serial, WebError::make(WebError::urlDomain, WebError::cancelled, "cancelled"));
}

bool WebView::canGoBack() const { return m_engine ? !m_engine->backList().empty() : m_current > 0; }

bool WebView::canGoForward() const
{
    if (m_engine)
        return !m_engine->forwardList().empty();
    return m_current >= 0 && m_current + 1 < static_cast<int>(m_history.size());
}

void WebView::requestEngineStep(int step)
{
    auto items = step < 0 ? m_engine->backList() : m_engine->forwardList();
    Source source { WebRequest(step < 0 ? items.back().url : items.front().url), false, {}, {} };
    NavigationAction action { source.request, NavigationType::BackForward, true, false };
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    decide(action, [weak, source, step](NavigationActionPolicy policy) {
        auto self = weak.lock();
        if (self && self->m_engine && policy == NavigationActionPolicy::Allow)
            self->engineNavigate(source, NavigationType::BackForward, step);
    });
}

bool WebView::goBack()
{
    if (!canGoBack())
        return false;
    if (m_engine) {
        requestEngineStep(-1);
        return true;
    }
    Source source = m_history[m_current - 1].source;
    if (!source.isHTML)
        source.request.url = m_history[m_current - 1].url;
    requestNavigation(std::move(source), NavigationType::BackForward, m_current - 1);
    return true;
}

bool WebView::goForward()
{
    if (!canGoForward())
        return false;
    if (m_engine) {
        requestEngineStep(1);
        return true;
    }
    Source source = m_history[m_current + 1].source;
    if (!source.isHTML)
        source.request.url = m_history[m_current + 1].url;
    requestNavigation(std::move(source), NavigationType::BackForward, m_current + 1);
    return true;
}

std::vector<BackForwardItem> WebView::backList() const
{
    if (m_engine)
        return m_engine->backList();
    std::vector<BackForwardItem> items;
    for (int i = 0; i < m_current; ++i)
        items.push_back({ m_history[i].url, m_history[i].initialURL, m_history[i].title });
    return items;
}

std::vector<BackForwardItem> WebView::forwardList() const
{
    if (m_engine)
        return m_engine->forwardList();
    std::vector<BackForwardItem> items;
    for (int i = m_current + 1; m_current >= 0 && i < static_cast<int>(m_history.size()); ++i)
        items.push_back({ m_history[i].url, m_history[i].initialURL, m_history[i].title });
    return items;
}

std::optional<BackForwardItem> WebView::currentItem() const
{
    if (m_engine)
        return m_engine->currentItem();
    if (m_current < 0)
        return std::nullopt;
    const auto& entry = m_history[m_current];
    return BackForwardItem { entry.url, entry.initialURL, entry.title };
}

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

void WebView::requestNavigation(Source source, NavigationType type, int targetIndex)
{
    m_lastRequested = source;
    NavigationAction action { source.request, type, true, false };
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    decide(action, [weak, source = std::move(source), type, targetIndex](NavigationActionPolicy policy) mutable {
        auto self = weak.lock();
        if (!self || policy != NavigationActionPolicy::Allow)
            return;
        if (self->usesEngine(source))
            self->engineNavigate(source, type, 0);
        else
            self->beginNavigation(std::move(source), type, targetIndex);
    });
}

bool WebView::usesEngine(const Source& source) const
{
    if (!m_engineFactory)
        return false;
    std::string scheme = WebAddress::scheme(source.request.url);
    return source.isHTML || scheme == "http" || scheme == "https" || scheme == "file" || scheme == "data"
        || (m_engine && scheme == "about");
}

void WebView::engineNavigate(const Source& source, NavigationType type, int step)
{
    auto self = sharedAs<WebView>();
    cancelPending();
    if (!m_engine) {
        m_engine = m_engineFactory(*this, m_configuration);
        if (!m_engine) {
            m_url = Fnd::Str(source.request.url);
            setLoading(true);
            if (auto delegate = navigationDelegate())
                delegate->didStartProvisionalNavigation(*this);
            engineDidFail(
                WebError::make(WebError::urlDomain, WebError::cannotConnectToHost, "the web engine cannot start"), true);
            return;
        }
        m_engine->setSize(bounds().size);
    }
    m_engineAwaitsStart = true;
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

bool WebView::isCurrent(std::uint64_t serial) const { return m_pending && m_pending->serial == serial; }

void WebView::cancelPending()
{
    if (!m_pending)
        return;
    failProvisional(m_pending->serial, WebError::make(WebError::urlDomain, WebError::cancelled, "cancelled"));
}

void WebView::beginNavigation(Source source, NavigationType type, int targetIndex)
{
    auto self = sharedAs<WebView>();
    cancelPending();
    // A history index chosen before a newer commit may have gone.
    if (targetIndex >= static_cast<int>(m_history.size()))
        targetIndex = -1;

    auto pending = std::make_unique<Pending>();
    pending->serial = ++m_serial;
    pending->source = std::move(source);
    pending->type = type;
    pending->targetIndex = targetIndex;
    pending->initialURL = pending->source.request.url;
    pending->busy = Fnd::RunLoop::main().beginBusy(Fnd::BusyKind::Transfer, "web view load");
    std::uint64_t serial = pending->serial;
    std::string address = pending->source.request.url;
    m_pending = std::move(pending);

    m_url = Fnd::Str(address);
    setLoading(true);
    setProgress(0.1);
    if (auto delegate = navigationDelegate()) {
        delegate->didStartProvisionalNavigation(*this);
        if (!isCurrent(serial))
            return;
    }
    fetchPending(serial);
}

void WebView::fetchPending(std::uint64_t serial)
{
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    const Source& source = m_pending->source;
    std::string scheme = WebAddress::scheme(source.request.url);
    if (source.isHTML || scheme == "about") {
        std::string html = source.isHTML ? source.html : std::string();
        std::string address = source.request.url;
        Fnd::RunLoop::main().dispatchAsync([weak, serial, html = std::move(html), address] {
            if (auto self = weak.lock(); self && self->isCurrent(serial))
                self->commit(serial, html, "text/html", address);
        });
        return;
    }
    if (scheme == "itms-services") {
        // The system takes install links; the page itself stays.
        std::string address = source.request.url;
        Fnd::RunLoop::main().dispatchAsync([weak, serial, address] {
            auto self = weak.lock();
            if (!self || !self->isCurrent(serial))
                return;
            if (Fnd::Environment::currentOrNull())
                Fnd::Application::shared().openURL(address);
            self->failProvisional(serial,
                WebError::make(WebError::webKitDomain, WebError::frameLoadInterrupted, "Frame load interrupted"));
        });
        return;
    }
    if (!m_fetcher) {
        Fnd::RunLoop::main().dispatchAsync([weak, serial] {
            if (auto self = weak.lock(); self && self->isCurrent(serial))
                self->failProvisional(
                    serial, WebError::make(WebError::urlDomain, WebError::unsupportedURL, "unsupported URL"));
        });
        return;
    }
    auto cancel = m_fetcher->fetch(source.request, [weak, serial](WebResponse response) {
        if (auto self = weak.lock(); self && self->isCurrent(serial))
            self->receive(serial, std::move(response));
    });
    if (isCurrent(serial))
        m_pending->cancel = std::move(cancel);
}

void WebView::receive(std::uint64_t serial, WebResponse response)
{
    auto self = sharedAs<WebView>();
    m_pending->cancel = nullptr;
    if (response.error) {
        failProvisional(serial, *response.error);
        return;
    }
    if (!response.isRedirect()) {
        commit(serial, std::move(response.body), response.mimeType,
            response.url.empty() ? m_pending->source.request.url : response.url);
        return;
    }
    if (++m_pending->redirects > webViewMaxRedirects) {
        failProvisional(
            serial, WebError::make(WebError::urlDomain, WebError::httpTooManyRedirects, "too many HTTP redirects"));
        return;
    }
    WebRequest next = m_pending->source.request;
    next.url = response.location;
    if (!m_pending->source.referringPage.empty())
        webViewSetReferrer(next, m_pending->source.referringPage);
    if (response.status == 303 || ((response.status == 301 || response.status == 302) && next.method == "POST"))
        next.method = "GET";
    NavigationAction action { next, m_pending->type, true, true };
    std::weak_ptr<WebView> weak = self;
    decide(action, [weak, serial, next](NavigationActionPolicy policy) {
        auto view = weak.lock();
        if (!view || !view->isCurrent(serial))
            return;
        if (policy != NavigationActionPolicy::Allow) {
            view->failProvisional(serial,
                WebError::make(WebError::webKitDomain, WebError::frameLoadInterrupted, "Frame load interrupted"));
            return;
        }
        view->m_pending->source.request = next;
        view->m_url = Fnd::Str(next.url);
        if (auto delegate = view->navigationDelegate()) {
            delegate->didReceiveServerRedirectForProvisionalNavigation(*view);
            if (!view->isCurrent(serial))
                return;
        }
        view->fetchPending(serial);
    });
}

void WebView::commit(std::uint64_t serial, std::string body, std::string mimeType, std::string finalURL)
{
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    Fnd::WorkQueue::shared().submit("web page parse",
        [weak, serial, body = std::move(body), mimeType = std::move(mimeType), finalURL = std::move(finalURL)]() {
            HtmlDocument document;
            if (webViewShowsAsHTML(mimeType))
                document = HtmlDocument::parse(body);
            else if (webViewShowsAsText(mimeType))
                document = HtmlDocument::fromPlainText(body);
            return [weak, serial, document = std::move(document), finalURL]() mutable {
                if (auto self = weak.lock(); self && self->isCurrent(serial))
                    self->commitDocument(serial, std::move(document), finalURL);
            };
        });
}

void WebView::commitDocument(std::uint64_t serial, HtmlDocument document, const std::string& finalURL)
{
    auto self = sharedAs<WebView>();
    Pending& pending = *m_pending;
    m_document = std::move(document);
    m_layoutWidth = -1;

    HistoryEntry entry { pending.source, pending.initialURL, finalURL, Fnd::Str(m_document.title().utf8()) };
    if (pending.targetIndex >= 0) {
        // Back, forward or reload: the list keeps its pages.
        entry.initialURL = m_history[pending.targetIndex].initialURL;
        m_history[pending.targetIndex] = std::move(entry);
        m_current = pending.targetIndex;
    } else {
        if (m_current + 1 < static_cast<int>(m_history.size()))
            m_history.erase(m_history.begin() + (m_current + 1), m_history.end());
        m_history.push_back(std::move(entry));
        m_current = static_cast<int>(m_history.size()) - 1;
    }
    m_url = Fnd::Str(finalURL);
    cancelSubFrameLoads();
    m_subFrames.clear();
    ++m_frameGeneration;
    setNeedsDisplay();

    if (auto delegate = navigationDelegate()) {
        delegate->didCommitNavigation(*this);
        if (!isCurrent(serial))
            return;
    }
    setTitle(Fnd::Str(m_document.title().utf8()));
    if (!isCurrent(serial))
        return;
    auto finished = std::move(m_pending);
    setProgress(1.0);
    setLoading(false);
    if (auto delegate = navigationDelegate())
        delegate->didFinishNavigation(*this);
    if (!m_pending)
        loadSubFrames();
}

// --- Embedded frames

void WebView::loadSubFrames()
{
    const auto& frames = m_document.frames();
    std::string base = m_url.utf8();
    if (!m_document.baseHref().isEmpty())
        base = WebAddress::resolve(base, m_document.baseHref().utf8());
    for (size_t i = 0; i < frames.size() && i < maxSubFrames; ++i) {
        WebRequest request(WebAddress::resolve(base, frames[i].src));
        webViewSetReferrer(request, m_url.utf8());
        m_subFrames.push_back({ frames[i].id, request.url, false, {} });
    }
    for (size_t i = 0; i < m_subFrames.size(); ++i)
        loadSubFrame(i, WebRequest(m_subFrames[i].url));
}

void WebView::loadSubFrame(size_t index, WebRequest request)
{
    webViewSetReferrer(request, m_url.utf8());
    std::string scheme = WebAddress::scheme(request.url);
    if (!m_fetcher || (scheme != "https" && scheme != "http"))
        return;
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    std::uint64_t generation = m_frameGeneration;
    NavigationAction action { request, NavigationType::Other, false, false };
    decide(action, [weak, generation, index, request](NavigationActionPolicy policy) {
        auto self = weak.lock();
        if (!self || policy != NavigationActionPolicy::Allow || self->m_frameGeneration != generation)
            return;
        auto busy = std::make_shared<Fnd::BusyToken>(
            Fnd::RunLoop::main().beginBusy(Fnd::BusyKind::Transfer, "web view frame load"));
        auto cancel = self->m_fetcher->fetch(request, [weak, generation, index, busy](WebResponse response) {
            busy->end();
            auto view = weak.lock();
            if (!view || view->m_frameGeneration != generation || index >= view->m_subFrames.size())
                return;
            // Frames follow no redirect and show only HTML or text.
            if (response.error || response.isRedirect())
                return;
            std::string finalURL = response.url.empty() ? view->m_subFrames[index].url : response.url;
            Fnd::WorkQueue::shared().submit("web frame parse",
                [weak, generation, index, body = std::move(response.body), mimeType = response.mimeType, finalURL]() {
                    HtmlDocument document;
                    if (webViewShowsAsHTML(mimeType))
                        document = HtmlDocument::parse(body);
                    else if (webViewShowsAsText(mimeType))
                        document = HtmlDocument::fromPlainText(body);
                    return [weak, generation, index, document = std::move(document), finalURL]() mutable {
                        auto view = weak.lock();
                        if (!view || view->m_frameGeneration != generation || index >= view->m_subFrames.size())
                            return;
                        SubFrame& frame = view->m_subFrames[index];
                        frame.url = finalURL;
                        frame.document = std::move(document);
                        frame.loaded = true;
                    };
                });
        });
        if (cancel)
            self->m_subFrameCancels.push_back([cancel, busy] {
                cancel();
                busy->end();
            });
    });
}

void WebView::cancelSubFrameLoads()
{
    auto cancels = std::move(m_subFrameCancels);
    m_subFrameCancels.clear();
    for (auto& cancel : cancels)
        cancel();
}

void WebView::failProvisional(std::uint64_t serial, const WebError& error)
{
    if (!isCurrent(serial))
        return;
    auto self = sharedAs<WebView>();
    auto failed = std::move(m_pending);
    if (failed->cancel)
        failed->cancel();
    auto shown = currentItem();
    m_url = shown ? Fnd::Str(shown->url) : Fnd::Str();
    setProgress(1.0);
    setLoading(false);
    if (auto delegate = navigationDelegate())
        delegate->didFailProvisionalNavigation(*this, error);
}

// --- Observation

void WebView::setTitle(Fnd::Str title)
{
    if (title == m_title)
        return;
    m_title = std::move(title);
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
    std::erase_if(m_observers, [id](const Observer& observer) { return observer.id == id; });
}

// --- Scripts

void WebView::evaluateJavaScript(std::string script, ScriptCompletion completion)
{
    m_evaluatedScripts.push_back(script);
    if (m_engine && !m_scriptResponder) {
        m_engine->evaluateJavaScript(script, std::move(completion));
        return;
    }
    ScriptResult answer;
    if (m_scriptResponder)
        answer = m_scriptResponder(*this, script);
    if (!completion)
        return;
    auto self = sharedAs<WebView>();
    Fnd::RunLoop::main().dispatchAsync([self, completion = std::move(completion), answer = std::move(answer)] {
        completion(answer.result, answer.error);
    });
}

// --- Page interaction

bool WebView::simulateScriptMessage(std::string name, Fnd::Json body)
{
    auto controller = m_configuration.userContentController;
    if (!controller)
        return false;
    auto self = sharedView();
    ScriptMessage message { std::move(name), std::move(body), m_url.utf8(), true };
    return controller->deliver(message);
}

bool WebView::simulateFrameScriptMessage(std::string name, Fnd::Json body, std::string frameURL)
{
    auto controller = m_configuration.userContentController;
    if (!controller)
        return false;
    auto self = sharedView();
    ScriptMessage message { std::move(name), std::move(body), std::move(frameURL), false };
    return controller->deliver(message);
}

void WebView::postElementMessage(const HtmlDocument::Element& element, const SubFrame* frame)
{
    Fnd::Json body = element.messageBody.isNil() ? Fnd::Json() : Fnd::Json(element.messageBody.utf8());
    if (frame)
        simulateFrameScriptMessage(element.messageHandler.utf8(), std::move(body), frame->url);
    else
        simulateScriptMessage(element.messageHandler.utf8(), std::move(body));
}

bool WebView::simulateScriptAlert(const std::string& message)
{
    auto delegate = uiDelegate();
    if (!delegate)
        return false;
    auto self = sharedView();
    return delegate->runJavaScriptAlertPanel(*this, message, [] {});
}

bool WebView::tapElement(std::string_view key)
{
    if (const HtmlDocument::Element* element = m_document.findElement(key)) {
        HtmlDocument::Element copy = *element;
        if (!copy.messageHandler.isNil())
            postElementMessage(copy, nullptr);
        else
            followLink(copy);
        return true;
    }
    for (size_t i = 0; i < m_subFrames.size(); ++i) {
        const HtmlDocument::Element* element = m_subFrames[i].document.findElement(key);
        if (!element)
            continue;
        HtmlDocument::Element copy = *element;
        SubFrame frame = m_subFrames[i];
        if (!copy.messageHandler.isNil()) {
            postElementMessage(copy, &frame);
        } else if (!copy.href.isNil() && WebAddress::scheme(copy.href.utf8()) != "javascript"
            && !copy.href.utf8().starts_with("#")) {
            // A link of a frame navigates that frame.
            m_subFrames[i].loaded = false;
            m_subFrames[i].url = WebAddress::resolve(frame.url, copy.href.utf8());
            loadSubFrame(i, WebRequest(m_subFrames[i].url));
        }
        return true;
    }
    return false;
}

void WebView::followLink(const HtmlDocument::Element& element)
{
    const std::string& href = element.href.utf8();
    if (element.href.isNil() || WebAddress::scheme(href) == "javascript" || href.starts_with("#"))
        return;
    std::string base = m_url.utf8();
    if (!m_document.baseHref().isEmpty())
        base = WebAddress::resolve(base, m_document.baseHref().utf8());
    Source source { WebRequest(WebAddress::resolve(base, href)), false, {}, m_url.utf8() };
    webViewSetReferrer(source.request, source.referringPage);
    const WebRequest& request = source.request;
    auto self = sharedAs<WebView>();
    if (element.target == "_blank") {
        NavigationAction action { request, NavigationType::LinkActivated, false, false };
        if (auto delegate = uiDelegate()) {
            if (auto window = delegate->createWebView(*this, m_configuration, action))
                window->loadRequest(request);
        }
        return;
    }
    requestNavigation(std::move(source), NavigationType::LinkActivated, -1);
}

// --- Layout and drawing

const std::vector<WebView::BlockFrame>& WebView::layoutBlocks()
{
    double width = bounds().size.width;
    if (width == m_layoutWidth)
        return m_blockFrames;
    m_layoutWidth = width;
    m_blockFrames.clear();
    double textWidth = std::max(1.0, width - 2 * webViewPadding);
    double y = webViewPadding;
    const auto& blocks = m_document.blocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        Gfx::Size size = Gfx::TextLayout::measure(blocks[i].text, webViewBlockFont(blocks[i]), { textWidth, 0 });
        m_blockFrames.push_back({ { webViewPadding, y, textWidth, size.height }, i });
        y += size.height + webViewBlockSpacing;
    }
    m_contentHeight = blocks.empty() ? 0 : y - webViewBlockSpacing + webViewPadding;
    return m_blockFrames;
}

double WebView::contentHeight()
{
    layoutBlocks();
    return m_contentHeight;
}

void WebView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    if (m_engine) {
        m_engine->draw(painter, bounds());
        return;
    }
    const auto& frames = layoutBlocks();
    const auto& blocks = m_document.blocks();
    double bottom = bounds().size.height;
    for (const auto& item : frames) {
        if (item.frame.origin.y >= bottom)
            break;
        const auto& block = blocks[item.block];
        Gfx::TextLayout layout;
        layout.setFont(webViewBlockFont(block));
        layout.setColor(webViewBlockColor(block));
        layout.setText(block.text);
        layout.setMaxSize({ item.frame.size.width, 0 });
        layout.draw(painter, item.frame);
    }
}

const HtmlDocument::Element* WebView::elementAtPoint(Gfx::Point point)
{
    for (const auto& item : layoutBlocks()) {
        const Gfx::Rect& frame = item.frame;
        if (point.x < frame.origin.x || point.x > frame.origin.x + frame.size.width || point.y < frame.origin.y
            || point.y > frame.origin.y + frame.size.height)
            continue;
        for (const auto& element : m_document.elements()) {
            if (element.block == item.block)
                return &element;
        }
        return nullptr;
    }
    return nullptr;
}

void WebView::touchesEnded(const TouchSet& touches, Event* event)
{
    if (m_engine && !touches.empty()) {
        m_engine->pointerUp(touches.front()->locationInView(this));
        return;
    }
    if (touches.empty()) {
        View::touchesEnded(touches, event);
        return;
    }
    const HtmlDocument::Element* element = elementAtPoint(touches.front()->locationInView(this));
    if (!element) {
        View::touchesEnded(touches, event);
        return;
    }
    std::string key = !element->id.isEmpty() ? element->id.utf8() : element->text;
    tapElement(key);
}


void WebView::layoutSubviews()
{
    View::layoutSubviews();
    if (m_engine)
        m_engine->setSize(bounds().size);
}

void WebView::touchesBegan(const TouchSet& touches, Event* event)
{
    if (m_engine && !touches.empty()) {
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
    decide(action, std::move(handler));
}

void WebView::engineHandToApplication(const std::string& url)
{
    if (Fnd::Environment::currentOrNull())
        Fnd::Application::shared().openURL(url);
}

void WebView::engineDidStart(const std::string& url)
{
    m_engineAwaitsStart = false;
    auto self = sharedView();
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
    if (provisional) {
        auto item = m_engine ? m_engine->currentItem() : std::nullopt;
        m_url = item ? Fnd::Str(item->url) : Fnd::Str();
    }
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
        if (auto window = delegate->createWebView(*this, m_configuration, action))
            window->loadRequest(action.request);
    }
}

void WebView::engineProcessTerminated()
{
    m_engineAwaitsStart = false;
    auto self = sharedView();
    m_engineBusy.end();
    if (m_loading) {
        setProgress(1.0);
        setLoading(false);
    }
    if (auto delegate = navigationDelegate())
        delegate->webContentProcessDidTerminate(*this);
}

void WebView::engineNeedsDisplay()
{
    ++m_engineFrames;
    setNeedsDisplay();
}

}
