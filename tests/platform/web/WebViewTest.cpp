/*
 * Loads pages into a web view from a local HTTPS server and checks what the view's policy calls,
 * observers, history and script calls report. A test fills a path table or installs its own
 * handler, starts a load or taps a link, waits for an outcome, then compares the strings and
 * actions that one recorder gathered. The server answers on its own thread, so whatever its
 * handler shares with the test is locked. Host overrides and the CA file sit in a process-wide
 * client and must be set before the load that needs them. Titles, messages and frame requests may
 * come after a load has finished, so they are waited for separately.
 */
#include "platform/ui/WebView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/HttpClient.h"
#include "platform/web/HostMappingProxy.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/WebEngineDriver.h"
#include "tests/support/WebViewRecorder.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/platform/web/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace WebViewTests {

using TestSupport::runInPage;
using TestSupport::tapInPage;
using TestSupport::waitForPage;
using TestSupport::waitUntil;
using Reply = TestSupport::TestHttpsServer::Reply;
using Request = TestSupport::TestHttpsServer::Request;

using Recorder = TestSupport::WebViewRecorder;

// A web view in WebKit showing the pages of an HTTPS server for *.zentho.test, reached through
// the client's host mapping and trusted through its CA file.
class WebViewTest : public testing::Test {
protected:
    WebViewTest()
    {
        // The shared client gets its CA file and host overrides before the view exists, so no load
        // can begin without them.
        auto& client = Fnd::HttpClient::shared();
        client.setCaFile(TestSupport::TestHttpsServer::caFile().string());
        client.setResolveOverrides({ server.resolveEntry("web.zentho.test"), server.resolveEntry("ads.zentho.test") });
        // The table is read at each request, not here, so a test can add or replace pages right up
        // to the load that asks for them.
        server.setHandler([this](const Request& request) { return page(request); });
        TestSupport::useWebEngine(fixture.environment.env());
        webView = UI::WebView::make({ 0, 0, 320, 480 });
        fixture.window->addSubview(webView);
        webView->setNavigationDelegate(recorder);
        // "pay" is the one name registered for scripts; the message test relies on any other name
        // being absent from the page.
        webView->configuration().userContentController->addScriptMessageHandler(recorder, "pay");
    }

    // The page of a path, from `pages`; 404 otherwise.
    Reply page(const Request& request)
    {
        // Runs on the server's thread while the test may be writing the table, so the lookup and
        // the copy of the reply share one lock.
        std::lock_guard lock(pagesMutex);
        Reply reply;
        // The key is the path without its query: "/h5/gift?token=secret&uid=9" finds the page
        // stored as "/h5/gift".
        auto found = pages.find(request.path());
        if (found == pages.end()) {
            // A missing path still yields a page with a title. Tests use this on purpose:
            // "/nothing" and "/third" are never served, yet they load and enter the history.
            reply.status = 404;
            reply.body = "<title>Not found</title>";
        } else {
            reply = found->second;
        }
        return reply;
    }
    void serve(const std::string& path, std::string html)
    {
        std::lock_guard lock(pagesMutex);
        Reply reply;
        // Only the body is set, so the status stays at the reply's default. Serving a path again
        // replaces its earlier page or redirect.
        reply.body = std::move(html);
        pages[path] = std::move(reply);
    }
    void redirect(const std::string& path, const std::string& location)
    {
        std::lock_guard lock(pagesMutex);
        Reply reply;
        reply.status = 302;
        // The location may be relative: "/pages/final?ok=1" is resolved by the engine against the
        // address that was asked for.
        reply.headers.push_back({ "Location", location });
        pages[path] = std::move(reply);
    }
    std::string url(const std::string& path, const std::string& host = "web.zentho.test")
    {
        return server.url(host, path);
    }
    // Looks at the first request for the path only, so later loads of it do not change the answer.
    // "(none)" means it was asked without the header and "(not asked)" that it never arrived,
    // which keeps the two apart in a failed comparison.
    std::string referer(const std::string& path)
    {
        for (const auto& request : server.requests()) {
            if (request.path() == path)
                return request.hasHeader("Referer") ? request.header("Referer") : "(none)";
        }
        return "(not asked)";
    }
    bool loaded(const std::string& address)
    {
        // True only when the view ends at exactly the address given, so a load that is redirected
        // gives false and has to be waited for by hand. An error status does not matter: a 404
        // page counts as loaded.
        return webView->loadRequest(address) && waitForPage(*webView) && webView->url().utf8() == address;
    }

    // Declared first and so destroyed last: the window and the loop outlive the server, the
    // recorder and the test's own reference to the view.
    UiTests::UiFixture fixture;
    TestSupport::TestHttpsServer server;
    // Guards `pages`, which the test writes and the server's handler reads.
    std::mutex pagesMutex;
    std::map<std::string, Reply> pages;
    // One object is the navigation delegate, the script message handler and, in the alert test,
    // the UI delegate too.
    std::shared_ptr<Recorder> recorder { std::make_shared<Recorder>() };
    std::shared_ptr<UI::WebView> webView;
};

TEST_F(WebViewTest, LoadReportsItsStepsInOrderAndIsObserved)
{
    // The title has spaces at both ends and a line break inside; the page's title strips the ends
    // and collapses the rest, giving "Help Centre".
    serve("/help", "<html><head><title>  Help \n Centre </title></head><body><h1>Rules</h1><p>First rule.</p></body></html>");
    std::vector<std::string> titles;
    std::vector<double> progress;
    std::vector<bool> loading;
    webView->observeTitle([&](UI::WebView&, const Fnd::Str& title) { titles.push_back(title.utf8()); });
    // The id is kept because this observer is removed before the reload.
    auto progressId = webView->observeEstimatedProgress([&](UI::WebView&, double now, double) { progress.push_back(now); });
    webView->observeLoading([&](UI::WebView&, bool value) { loading.push_back(value); });

    EXPECT_TRUE(webView->url().isNil());
    EXPECT_TRUE(webView->title().isNil());
    ASSERT_TRUE(loaded(url("/help")));
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "allow " + url("/help"), "start", "commit", "finish" }));
    ASSERT_TRUE(recorder->actions[0].targetFrameIsMainFrame);
    // The title may reach the observer after the load has finished, so it is waited for before its
    // value is compared.
    EXPECT_TRUE(waitUntil([&] { return !titles.empty(); }));
    EXPECT_EQ(titles.back(), "Help Centre");
    EXPECT_EQ(webView->title(), "Help Centre");
    // One call for each change: true as the load starts, false as it ends, with no repeats
    // between.
    EXPECT_EQ(loading, (std::vector<bool> { true, false }));
    ASSERT_FALSE(progress.empty());
    // Equal neighbours pass; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(TestSupport::pageText(*webView), "Rules\n\nFirst rule.");

    // A reload asks again and adds no page; a removed observer hears nothing.
    webView->removeObservation(progressId);
    // Counted after the removal, so any growth during the reload would have to come from the
    // removed observer.
    size_t heard = progress.size();
    webView->reload();
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(recorder->actions.back().navigationType, UI::NavigationType::Reload);
    EXPECT_EQ(recorder->events.back(), "finish");
    EXPECT_EQ(progress.size(), heard);
    EXPECT_EQ(webView->backList().size(), 0u);
    // One request for the load and one for the reload; a reload answered from a cache would leave
    // the count at 1.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(WebViewTest, PolicyRefusesSchemesAndLinksWithoutTrace)
{
    // Returning true cancels the navigation. The rule stays for the whole test, and the https page
    // loaded later passes it.
    recorder->refuse = [](const UI::NavigationAction& action) { return !action.request.url.starts_with("https:"); };
    // A refused first load: nothing starts.
    ASSERT_TRUE(webView->loadRequest("weixin://wap/pay?prepayid=1"));
    ASSERT_TRUE(waitForPage(*webView));
    // loadRequest returned true although the address is refused: the policy is asked within the
    // navigation, and its refusal leaves a single "cancel" with no "start".
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "cancel weixin://wap/pay?prepayid=1" }));
    EXPECT_TRUE(webView->url().isNil());
    EXPECT_EQ(webView->estimatedProgress(), 0.0);

    serve("/pay", "<a href='alipays://platformapi/startapp?x=1'>Pay now</a>");
    ASSERT_TRUE(loaded(url("/pay")));
    // Drops the allow, start, commit and finish of the page itself, so that only the tapped link's
    // events are compared.
    recorder->events.clear();
    ASSERT_TRUE(tapInPage(*webView, "Pay now"));
    // The policy's answer is awaited before the page, because straight after a tap the view may
    // not be navigating yet.
    ASSERT_TRUE(waitUntil([&] { return !recorder->events.empty(); }));
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "cancel alipays://platformapi/startapp?x=1" }));
    EXPECT_EQ(recorder->actions.back().navigationType, UI::NavigationType::LinkActivated);
    EXPECT_TRUE(recorder->actions.back().targetFrameIsMainFrame);
    EXPECT_EQ(webView->url(), url("/pay"));
    EXPECT_FALSE(webView->canGoBack());
    // A refused address is not passed on to the application to open, unlike the install link of
    // the next test.
    EXPECT_TRUE(Fnd::Application::shared().openedURLs().empty());
    // A tap that finds no element gives false, so the asserted taps in these tests also prove that
    // their link was there.
    EXPECT_FALSE(tapInPage(*webView, "no such element"));
}

TEST_F(WebViewTest, InstallLinksGoToTheApplicationAndThePageStays)
{
    std::string install = "itms-services://?action=download-manifest&url=https://web.zentho.test/a.plist";
    serve("/game", "<p>Game</p><a href='" + install + "'>Install</a>");
    ASSERT_TRUE(loaded(url("/game")));
    // Emptied so that index 0 below can only be the failure of the install link.
    recorder->failures.clear();

    // Asked for by the application: the navigation ends interrupted.
    ASSERT_TRUE(webView->loadRequest(install));
    ASSERT_TRUE(waitUntil([&] { return !recorder->failures.empty(); }));
    EXPECT_EQ(recorder->failures[0].code, UI::WebError::frameLoadInterrupted);
    EXPECT_EQ(Fnd::Application::shared().openedURLs(), (std::vector<std::string> { install }));

    // Followed from the page.
    ASSERT_TRUE(tapInPage(*webView, "Install"));
    // The list grows with each opening: the first is still at index 0, so the tapped one is found
    // at index 1.
    ASSERT_TRUE(waitUntil([&] { return Fnd::Application::shared().openedURLs().size() == 2; }));
    EXPECT_EQ(Fnd::Application::shared().openedURLs()[1], install);
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(webView->url(), url("/game"));
    EXPECT_EQ(TestSupport::pageText(*webView), "Game\n\nInstall");
}

TEST_F(WebViewTest, ANewerNavigationCancelsTheOneInFlight)
{
    // The slow page's answer waits until the test lets it go, which it does on every way out:
    // the gate is shared with the server's thread, which may still be in the handler then.
    struct Gate {
        // Guards `open`, written by the test and read by the server's thread.
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        // The flag is set under the lock, so a handler about to wait cannot miss it, and the
        // waiters are woken after the lock is let go. The gate never closes again, so a second
        // call changes nothing.
        void release()
        {
            {
                std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
        }
    };
    // A failed ASSERT returns from the test at once; the destructor then opens the gate, without
    // which the handler would stay in its wait.
    struct ReleaseOnExit {
        std::shared_ptr<Gate> gate;
        ~ReleaseOnExit() { gate->release(); }
    };
    auto gate = std::make_shared<Gate>();
    ReleaseOnExit releaseOnExit { gate };
    // Takes the place of the path table, so pages given to serve() would not be seen here. The
    // title is the path without its slash: "/fast" gives "fast".
    server.setHandler([gate](const Request& request) {
        if (request.path() == "/slow") {
            std::unique_lock lock(gate->mutex);
            // The condition is tested before sleeping, so a gate opened before the request arrives
            // lets it through at once.
            gate->opened.wait(lock, [&] { return gate->open; });
        }
        Reply reply;
        reply.body = "<title>" + request.path().substr(1) + "</title>";
        return reply;
    });
    ASSERT_TRUE(webView->loadRequest(url("/slow")));
    // Once the request is counted the slow load is truly in flight; starting the next one earlier
    // could cancel it before it reached the server.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    // The slow answer is still held at this point, so the server has to answer "/fast" alongside
    // it.
    ASSERT_TRUE(loaded(url("/fast"))) << ::testing::PrintToString(recorder->events);
    gate->release();
    ASSERT_EQ(recorder->failures.size(), 1u);
    EXPECT_EQ(recorder->failures[0].code, UI::WebError::cancelled);
    EXPECT_TRUE(waitUntil([&] { return webView->title() == "fast"; }));
    EXPECT_FALSE(webView->canGoBack()) << "the cancelled page left no entry";
    // The single commit belongs to "/fast"; the slow page failed as cancelled without ever being
    // committed.
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "commit"), 1);
}

TEST_F(WebViewTest, RedirectsAskAgainAndARefusedOneEndsTheNavigation)
{
    redirect("/start", "/pages/final?ok=1");
    serve("/pages/final", "<title>Final page</title><p>Served</p>");
    // Built by hand instead of through loaded(), since it carries a header and ends at another
    // address than it asks for.
    UI::WebRequest request(url("/start"));
    request.setHeader("Referer", "https://pay.zentho.test/");
    ASSERT_TRUE(webView->loadRequest(request));
    ASSERT_TRUE(waitForPage(*webView));
    std::string finalURL = url("/pages/final?ok=1");
    // The policy is asked twice, for the address requested and again for the redirect's target,
    // and "redirect" is reported only after the second was allowed.
    EXPECT_EQ(recorder->events,
        (std::vector<std::string> {
            "allow " + request.url, "start", "allow " + finalURL, "redirect " + finalURL, "commit", "finish" }));
    ASSERT_EQ(recorder->actions.size(), 2u);
    EXPECT_TRUE(recorder->actions[1].isRedirect);
    EXPECT_EQ(webView->url(), finalURL);
    // The history entry keeps both addresses: `url` is where the load ended, `initialURL` what was
    // asked for.
    EXPECT_EQ(webView->currentItem()->initialURL, request.url);
    EXPECT_EQ(referer("/start"), "https://pay.zentho.test/") << "the request's own Referer is sent";

    // A refused redirect ends the navigation; the page shown stays.
    recorder->refuse = [](const UI::NavigationAction& action) { return action.isRedirect; };
    recorder->failures.clear();
    ASSERT_TRUE(webView->loadRequest(request));
    ASSERT_TRUE(waitUntil([&] { return !recorder->failures.empty(); }));
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(webView->url(), finalURL);
    // The requests so far are "/start", "/pages/final" and "/start": the refused target was not
    // asked for a second time.
    EXPECT_EQ(server.requests().back().path(), "/start");

    // An error status is still a page.
    recorder->refuse = nullptr;
    ASSERT_TRUE(loaded(url("/nothing")));
    EXPECT_TRUE(waitUntil([&] { return webView->title() == "Not found"; }));
}

TEST_F(WebViewTest, BackAndForwardAskThePolicyAndANewPageDropsTheForwardList)
{
    serve("/first", "<title>First</title><a href='/second'>Next</a>");
    serve("/second", "<title>Second</title><p>two</p>");
    ASSERT_TRUE(loaded(url("/first")));
    EXPECT_FALSE(webView->canGoBack());
    EXPECT_FALSE(webView->goBack());
    ASSERT_TRUE(tapInPage(*webView, "Next"));
    // Both conditions are needed: before the tap takes effect the view is idle but still at
    // "/first".
    ASSERT_TRUE(waitUntil([&] { return webView->url().utf8() == url("/second") && !webView->isNavigating(); }));
    ASSERT_TRUE(webView->canGoBack());
    auto back = webView->backList();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].url, url("/first"));
    EXPECT_EQ(back[0].title, "First");

    // Refused: nothing moves.
    recorder->refuse = [](const UI::NavigationAction& action) { return action.navigationType == UI::NavigationType::BackForward; };
    // True because there is an entry to go to; the policy's refusal comes later and shows only as
    // a "cancel" event.
    ASSERT_TRUE(webView->goBack());
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(recorder->events.back(), "cancel " + url("/first"));
    EXPECT_EQ(webView->url(), url("/second"));

    recorder->refuse = nullptr;
    ASSERT_TRUE(webView->goBack());
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(recorder->actions.back().navigationType, UI::NavigationType::BackForward);
    EXPECT_EQ(webView->url(), url("/first"));
    EXPECT_TRUE(waitUntil([&] { return webView->title() == "First"; }));
    EXPECT_FALSE(webView->canGoBack());
    ASSERT_TRUE(webView->canGoForward());
    // After going back from "/second" to "/first", the back list is empty and the forward list
    // holds "/second".
    EXPECT_EQ(webView->forwardList()[0].url, url("/second"));
    ASSERT_TRUE(webView->goForward());
    ASSERT_TRUE(waitForPage(*webView));
    EXPECT_EQ(webView->url(), url("/second"));
    ASSERT_TRUE(webView->goBack());
    ASSERT_TRUE(waitForPage(*webView));

    // A new page from here drops the forward pages.
    ASSERT_TRUE(loaded(url("/third")));
    EXPECT_FALSE(webView->canGoForward());
    // The new page was opened from "/first", so that is the one entry behind it, and "/second" is
    // in neither list.
    EXPECT_EQ(webView->backList().size(), 1u);
}

// Links send the whole address to their own origin, the origin alone to another, and nothing
// from https to plain http.
TEST_F(WebViewTest, LinksSendTheRefererByTheDefaultPolicy)
{
    // Plain HTTP on a port of its own, so its override below has to name that port.
    WebKitPageEngineTests::LoopbackHttpServer plain([](const std::string&) { return std::string("<p>plain</p>"); });
    auto plainPort = std::to_string(plain.port());
    // Added to the overrides from the constructor, which the "web" and "ads" links still need.
    Fnd::HttpClient::shared().addResolveOverride("plain.zentho.test:" + plainPort + ":127.0.0.1");
    // The proxy takes the overrides as they are when its address is asked for.
    Web::HostMappingProxy::shared().url();
    serve("/h5/gift", "<a href='/h5/next'>Next</a><a href='" + url("/land", "ads.zentho.test") + "'>Ad</a><a href='"
            + "http://plain.zentho.test:" + plainPort + "/land'>Plain</a>");
    serve("/h5/next", "<p>next</p>");
    serve("/land", "<p>land</p>");
    // The query makes the difference visible: the link to its own origin sends it along, while the
    // other https host is sent only the origin and a slash.
    std::string page = url("/h5/gift?token=secret&uid=9");
    struct Case {
        const char* link;
        // A function, because the request it looks up does not exist until the link has been
        // tapped.
        std::function<std::string()> referer;
        std::string expected;
    };
    // The plain case expects an empty string, which differs from "(not asked)": the request has to
    // arrive, and without a referer.
    const Case cases[] = {
        { "Next", [&] { return referer("/h5/next"); }, page },
        { "Ad", [&] { return referer("/land"); }, url("/") },
        { "Plain", [&] { return plain.seen().empty() ? std::string("(not asked)") : plain.seen()[0].referer; }, "" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.link);
        // Each tap leaves the page, so every case starts by loading it again.
        ASSERT_TRUE(loaded(page));
        ASSERT_TRUE(tapInPage(*webView, item.link));
        ASSERT_TRUE(waitUntil([&] { return webView->url().utf8() != page && !webView->isNavigating(); }));
        EXPECT_EQ(item.referer(), item.expected);
    }
}

// The cross-origin frame comes from a second server of the same host (another port): the host's
// certificate is trusted once the page has loaded.
TEST_F(WebViewTest, SubFramesAreAskedWithTheirAddressAndARefusedOneIsNotShown)
{
    TestSupport::TestHttpsServer other;
    other.setHandler([](const Request&) {
        Reply reply;
        reply.body = "<p>ad</p>";
        return reply;
    });
    // Both entries name the same host; their ports tell the servers apart and make the ad frame
    // another origin.
    Fnd::HttpClient::shared().setResolveOverrides(
        { server.resolveEntry("web.zentho.test"), other.resolveEntry("web.zentho.test") });
    std::string ad = other.url("web.zentho.test", "/ad");
    serve("/game", "<iframe src='" + ad + "'></iframe><iframe src='/blocked'></iframe>");
    serve("/blocked", "<p>blocked</p>");
    recorder->refuse = [](const UI::NavigationAction& action) { return action.request.url.ends_with("/blocked"); };
    ASSERT_TRUE(loaded(url("/game")));
    // A frame's address is asked once, before its request, as the main frame's (WebKitGTK does
    // not tell the frame then).
    const std::set<std::pair<std::string, bool>> expected { { ad, true }, { url("/blocked"), true } };
    // A set, because the two frames may be asked about in either order.
    std::set<std::pair<std::string, bool>> frames;
    // The result is not checked here: on a timeout the comparison below fails and prints the
    // frames that were seen.
    waitUntil([&] {
        frames.clear();
        // Starts at 1, since action 0 is the page's own navigation. The set is rebuilt on each try
        // because actions keep arriving.
        for (size_t i = 1; i < recorder->actions.size(); ++i)
            frames.insert({ recorder->actions[i].request.url, recorder->actions[i].targetFrameIsMainFrame });
        return frames == expected;
    });
    EXPECT_EQ(recorder->actions[0].request.url, url("/game"));
    EXPECT_TRUE(recorder->actions[0].targetFrameIsMainFrame);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(webView->url(), url("/game")) << "a frame never becomes the page";
    // The refused frame shows nothing of its page.
    auto blocked = runInPage(*webView, "var d = document.querySelectorAll('iframe')[1].contentDocument;"
                                       "d && d.body ? d.body.innerText : ''");
    // The script itself has to succeed. It answers with an empty string both when the frame has no
    // readable document and when its body has no text.
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->text(), "");
}

TEST_F(WebViewTest, MessagesCarryTheirFrameAndReachOnlyRegisteredHandlers)
{
    serve("/game", "<title>Game</title><iframe src='/frame'></iframe>");
    serve("/frame", "<script>window.webkit.messageHandlers.pay.postMessage({ from: 'frame' })</script>");
    ASSERT_TRUE(loaded(url("/game") + "?token=T"));
    // The frame posts as it loads, and its message may arrive after the page has finished.
    ASSERT_TRUE(waitUntil([&] { return recorder->messages.size() == 1; }));
    EXPECT_EQ(recorder->messages[0].name, "pay");
    EXPECT_EQ(recorder->messages[0].body.dump(), R"({"from":"frame"})");
    // The address is that of the frame that posted, not of the page around it; the main frame's
    // message below carries the page's address with its query.
    EXPECT_EQ(recorder->messages[0].frameURL, url("/frame"));
    EXPECT_FALSE(recorder->messages[0].isMainFrame);

    ASSERT_TRUE(TestSupport::postFromPage(*webView, "pay", Fnd::Json("{\"page_type\":\"getUserInfo\"}")));
    ASSERT_TRUE(waitUntil([&] { return recorder->messages.size() == 2; }));
    EXPECT_EQ(recorder->messages[1].body, Fnd::Json("{\"page_type\":\"getUserInfo\"}"));
    EXPECT_EQ(recorder->messages[1].frameURL, url("/game") + "?token=T");
    EXPECT_TRUE(recorder->messages[1].isMainFrame);

    // A name without a handler is not there for the page.
    EXPECT_FALSE(TestSupport::postFromPage(*webView, "Unregistered", Fnd::Json()));
}

TEST_F(WebViewTest, ScriptsAnswerWithTheirValueOrTheirError)
{
    serve("/page", "<p>hello</p>");
    ASSERT_TRUE(loaded(url("/page")));
    struct Case {
        const char* script;
        // Empty when the script is expected to fail. A script without a value is no failure:
        // "undefined" succeeds and gives null.
        std::optional<std::string> result;
    };
    const Case cases[] = {
        { "({ sum: 1 + 2, text: document.querySelector('p').textContent })", R"({"sum":3,"text":"hello"})" },
        { "[1, 'two', null, true]", R"([1,"two",null,true])" },
        { "undefined", "null" },
        { "missing()", std::nullopt },
        { "throw new Error('boom')", std::nullopt },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.script);
        // Two levels: the outer one is set once the callback has run, the inner one holds the
        // error if there was one. Unset means no answer yet; set with nothing inside means
        // success.
        std::optional<std::optional<UI::WebError>> error;
        Fnd::Json result;
        webView->evaluateJavaScript(item.script, [&](const Fnd::Json& value, const std::optional<UI::WebError>& failure) {
            result = value;
            error = failure;
        });
        // The callback must wait for a later turn of the loop, so nothing may have been written
        // when the call returns.
        EXPECT_FALSE(error) << "never on the calling turn";
        ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
        if (item.result) {
            EXPECT_FALSE(*error);
            EXPECT_EQ(result.dump(), *item.result);
        } else {
            ASSERT_TRUE(*error);
            EXPECT_EQ((*error)->code, UI::WebError::javaScriptError);
        }
    }
}

TEST_F(WebViewTest, AlertsAndNewWindowsAskTheUiDelegate)
{
    // alert() holds the script until it is dismissed, so the new title proves that it returned.
    // The link counts its clicks in `window.opened`.
    serve("/page", "<button id='alert' onclick=\"alert('Paid: ' + 3); document.title = 'after alert'\">Alert</button>"
                   "<a target='_blank' href='/new' onclick='window.opened = (window.opened || 0) + 1'>Open</a>");
    serve("/new", "<title>New</title>");
    ASSERT_TRUE(loaded(url("/page")));
    // No UI delegate: the alert is not shown and the page goes on.
    ASSERT_TRUE(tapInPage(*webView, "alert"));
    ASSERT_TRUE(waitUntil([&] { return webView->title() == "after alert"; }));
    // The page asks for its window within the click, so once the click is seen the ask has been
    // answered; a late one would reach the delegate set below.
    ASSERT_TRUE(tapInPage(*webView, "Open"));
    ASSERT_TRUE(waitUntil([&] {
        auto opened = runInPage(*webView, "window.opened || 0");
        return opened && opened->intValue() == 1;
    }));

    // Set only now, so that the first alert and the first window request were met by a view
    // without a UI delegate.
    webView->setUIDelegate(recorder);
    ASSERT_TRUE(tapInPage(*webView, "alert"));
    ASSERT_TRUE(waitUntil([&] { return !recorder->alerts.empty(); }));
    EXPECT_EQ(recorder->alerts, (std::vector<std::string> { "Paid: 3" }));

    // A _blank link asks for a window; none given, the page stays.
    ASSERT_TRUE(tapInPage(*webView, "Open"));
    ASSERT_TRUE(waitUntil([&] { return !recorder->windowsAsked.empty(); }));
    EXPECT_EQ(recorder->windowsAsked, (std::vector<std::string> { url("/new") }));
    EXPECT_EQ(webView->url(), url("/page"));

    // Given one, the page loads in it.
    recorder->window = UI::WebView::make({ 0, 0, 320, 480 });
    // From here on the recorder has a view to give when a window is asked for; it is put in the
    // host window like the first one.
    fixture.window->addSubview(recorder->window);
    ASSERT_TRUE(tapInPage(*webView, "Open"));
    ASSERT_TRUE(waitUntil([&] { return recorder->window->title() == "New"; }));
    EXPECT_EQ(webView->url(), url("/page"));
}

TEST_F(WebViewTest, AnUntrustedServerFailsTheLoad)
{
    TestSupport::TestHttpsServer untrusted(TestSupport::TestHttpsServer::Certificate::Untrusted);
    // Points the usual host name at the second server, so that the certificate is what differs
    // from an ordinary load.
    Fnd::HttpClient::shared().setResolveOverrides({ untrusted.resolveEntry("web.zentho.test") });
    ASSERT_TRUE(webView->loadRequest(untrusted.url("web.zentho.test", "/")));
    ASSERT_TRUE(waitForPage(*webView));
    ASSERT_EQ(recorder->failures.size(), 1u);
    EXPECT_EQ(recorder->failures[0].code, UI::WebError::serverCertificateUntrusted);
    // The connection fails at the certificate, before any HTTP request is sent, so the server
    // counts none.
    EXPECT_EQ(untrusted.requestCount(), 0);
    EXPECT_TRUE(webView->title().isNil());
}

TEST_F(WebViewTest, AWebViewLeavingDuringALoadFreesTheLoop)
{
    // Keeps the answers back while requests are still counted, which holds the load in flight for
    // as long as the test needs.
    server.hold();
    ASSERT_TRUE(webView->loadRequest(url("/slow")));
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 1; }));
    // Watches the view without keeping it: the window and the fixture each hold a reference, and
    // both are dropped next.
    std::weak_ptr<UI::WebView> weak = webView;
    webView->removeFromSuperview();
    webView.reset();
    EXPECT_TRUE(weak.expired());
    // Checked while the answer is still held, so the loop can only fall idle because the view
    // left, not because the load ended.
    EXPECT_TRUE(fixture.loop().runUntilIdle()) << "the load in flight no longer keeps the loop busy";
    server.release();
    // Nothing follows "start": a view that goes away reports neither a failure nor a finish to its
    // delegate, even after the answer is let go.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "allow " + url("/slow"), "start" }));
}

}
