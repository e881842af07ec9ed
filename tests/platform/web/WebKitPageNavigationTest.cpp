/*
 * Drives a web view against the sandbox's web host and checks two rules of navigation: a refused
 * one sends no request, and an unanswered one fails at its timeout. The fixture joins the window,
 * the sandbox server, the view and a recorder that is the view's navigation delegate. The tests
 * then compare two sides: what the recorder noted of policy questions and load events, and what
 * the server received or holds. The waits turn the fixture's run loop, so engine callbacks arrive
 * only while a test waits.
 */
#include "tests/platform/web/WebKitPageFixture.h"

#include "sandbox/Hosts.h"
#include "tests/support/RealWait.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/WebEngineDriver.h"

namespace WebKitPageEngineTests {

// Pages of the sandbox's web host, shown as the client shows them (its proxy, its CA).
class WebKitPageNavigationTest : public testing::Test {
protected:
    WebKitPageNavigationTest()
    {
        // Trust and the engine's environment are set up before the view exists, so its first load
        // already runs with them.
        peer.trust();
        TestSupport::useWebEngine(fixture.environment.env());
        webView = UI::WebView::make({ 0, 0, 320, 480 });
        fixture.window->addSubview(webView);
        webView->setNavigationDelegate(recorder);
    }
    ~WebKitPageNavigationTest() override
    {
        // The timeout test leaves its requests held at the server, so they are let go before it
        // stops.
        server.releaseHeld();
        server.stop();
    }

    std::string web(const std::string& path) const { return peer.tlsRoot(Sandbox::Hosts::web) + path; }
    bool waitFor(const std::function<bool()>& done) { return fixture.loop().runUntil(done, TestSupport::realWait()); }
    // Requests of the web host's "/download.html" with this query.
    size_t requestsWith(const std::string& query) const
    {
        size_t count = 0;
        // The query must match whole, and each comparison adds 0 or 1: "after=link" does not count
        // a request with "refused=link".
        for (const auto& request : server.requests())
            count += request.host == Sandbox::Hosts::web && request.path == "/download.html" && request.urlQuery == query;
        return count;
    }
    bool asked(const std::string& url) const
    {
        return std::any_of(recorder->actions.begin(), recorder->actions.end(),
            [&](const UI::NavigationAction& action) { return action.request.url == url; });
    }
    // Looks at the last event only; the emptiness check must come first, as back() on an empty
    // vector is undefined.
    bool failed() const { return !recorder->events.empty() && recorder->events.back().starts_with("fail"); }

    UiTests::UiFixture fixture;
    TestSupport::SandboxPeer peer;
    // Refers into `peer`, so it must stay declared after it.
    Sandbox::Server& server { peer.server };
    std::shared_ptr<Recorder> recorder { std::make_shared<Recorder>() };
    std::shared_ptr<UI::WebView> webView;
};

// Whatever starts a navigation, the policy is asked before its request leaves: a refused one
// never reaches the server.
TEST_F(WebKitPageNavigationTest, ARefusedNavigationNeverReachesTheServer)
{
    // Matches on the query's name, so the first load, the pages' own addresses and the later
    // "after=" fetches pass.
    recorder->refuse = [](const UI::NavigationAction& action) { return action.request.url.find("refused=") != std::string::npos; };
    auto target = [&](const std::string& name) { return web("/download.html?refused=" + name); };
    // The JSON dump gives the address quotes and escapes, ready to stand as a string literal in a
    // script.
    auto quoted = [&](const std::string& name) { return Fnd::Json(target(name)).dump(); };
    struct Case {
        std::string name;
        std::string html;
    };
    // Every row must end at exactly target(name), since asked() compares whole addresses. The form
    // gets there by its hidden field: submitting refused=form with GET to "/download.html" asks
    // for "/download.html?refused=form".
    const Case cases[] = {
        { "link", "<a id=go href='" + target("link") + "'>go</a><script>document.getElementById('go').click()</script>" },
        { "href", "<script>location.href = " + quoted("href") + "</script>" },
        { "assign", "<script>location.assign(" + quoted("assign") + ")</script>" },
        { "replace", "<script>location.replace(" + quoted("replace") + ")</script>" },
        { "meta", "<meta http-equiv='refresh' content='0; url=" + target("meta") + "'>" },
        { "form", "<form id=f method=get action='" + web("/download.html")
                + "'><input type=hidden name=refused value=form></form><script>document.getElementById('f').submit()</script>" },
        { "frame", "<iframe src='" + target("frame") + "'></iframe>" },
    };
    // The host's certificate is trusted once a page of it has loaded: requests of the pages
    // below then reach the server.
    ASSERT_TRUE(webView->loadRequest(web("/download.html")));
    ASSERT_TRUE(waitFor([&] { return std::count(recorder->events.begin(), recorder->events.end(), "finish") == 1; }));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The base address puts the page on the web host, so the relative fetch below goes to the
        // same server.
        webView->loadHTMLString(row.html, Fnd::Str(web("/page/" + row.name)));
        ASSERT_TRUE(waitFor([&] { return asked(target(row.name)); }));
        // A request the page makes after the refusal arrives after anything the refused one sent.
        TestSupport::runInPage(*webView, "fetch('/download.html?after=" + row.name + "'); true");
        ASSERT_TRUE(waitFor([&] { return requestsWith("after=" + row.name) == 1; }));
        // The condition is never true, so this turns the loop for the full 0.3 seconds and gives a
        // stray request time to show.
        fixture.loop().runUntil([] { return false; }, 0.3);
        EXPECT_EQ(requestsWith("refused=" + row.name), 0u);
    }
}

// A main-frame navigation whose response does not come within its request's timeout (a page's
// own navigation: the default one) is stopped and fails as timed out, on the run loop's clock.
TEST_F(WebKitPageNavigationTest, ANavigationWithoutAResponseTimesOutOnTheClock)
{
    server.setFault({ .kind = Sandbox::FaultKind::Hold, .host = Sandbox::Hosts::web, .path = "/download.html" });
    struct Case {
        const char* name;
        bool byThePage;
        double timeout;
    };
    const Case cases[] = {
        { "the request's timeout", false, 2 },
        { "a link of the page", true, UI::WebRequest::defaultTimeout },
    };
    // Serves as a unique query for each row and as the number of requests the server should hold.
    // Nothing is released between rows, so the second row uses held=1 and waits for a count of 2.
    size_t held = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::string url = web("/download.html?held=" + std::to_string(held));
        if (row.byThePage) {
            // The page holding the link must finish loading first; the events are cleared after
            // that, so that only the link's navigation is left in the exact comparisons below.
            size_t done = std::count(recorder->events.begin(), recorder->events.end(), "finish");
            webView->loadHTMLString("<a id=go href='" + url + "'>go</a>", Fnd::Str(web("/page/link")));
            ASSERT_TRUE(waitFor([&] { return std::count(recorder->events.begin(), recorder->events.end(), "finish") > long(done); }));
            recorder->events.clear();
            TestSupport::runInPage(*webView, "document.getElementById('go').click(); true");
        } else {
            recorder->events.clear();
            webView->loadRequest(UI::WebRequest(url, UI::WebRequest::CachePolicy::UseProtocolCachePolicy, row.timeout));
        }
        ++held;
        // The clock moves only once the request is held and the view is loading; moved earlier, it
        // could pass before the navigation had begun.
        ASSERT_TRUE(waitFor([&] { return server.heldCount() >= held && webView->isLoading(); }));
        // The two advances straddle the limit: with a timeout of 2 the clock goes 1.9 seconds on,
        // where the load must still be running, then to 2.1, where it must have failed.
        fixture.loop().advance(row.timeout - 0.1);
        fixture.loop().runUntil([] { return false; }, 0.3);
        EXPECT_TRUE(webView->isLoading()) << "not before its timeout";
        EXPECT_EQ(recorder->events, std::vector<std::string> { "start" });
        fixture.loop().advance(0.2);
        ASSERT_TRUE(waitFor([&] { return failed(); }));
        EXPECT_EQ(recorder->events, (std::vector<std::string> { "start", "fail " + std::to_string(UI::WebError::timedOut) }));
        EXPECT_FALSE(webView->isLoading());
    }
}

}
