#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/desktop/InputRouter.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/platform/web/LoopbackHttpServer.h"

namespace WebKitPageEngineTests {

TEST_F(WebKitPageEngineTest, LoadsInOrderWithTitleAndAnswersScriptsWithResultsAndErrors)
{
    std::string url = writePage("a.html", "<title>First</title><p>hello</p><script>document.title = 'Made ' + (6 * 7)</script>");
    ASSERT_TRUE(webView->loadRequest(url));
    ASSERT_TRUE(finished());
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "start", "commit", "finish" }));
    ASSERT_EQ(recorder->actions.size(), 1u);
    EXPECT_TRUE(recorder->actions[0].targetFrameIsMainFrame);
    EXPECT_TRUE(waitFor([&] { return webView->title().utf8() == "Made 42"; })) << webView->title().utf8();
    EXPECT_EQ(webView->url().utf8(), url);
    EXPECT_EQ(webView->estimatedProgress(), 1.0);
    ASSERT_NE(webView->engine(), nullptr);

    std::optional<Fnd::Json> result;
    std::optional<UI::WebError> error;
    bool answered = false;
    webView->evaluateJavaScript("({ sum: 1 + 2, text: document.querySelector('p').textContent })",
        [&](const Fnd::Json& value, const std::optional<UI::WebError>& failure) {
            result = value;
            error = failure;
            answered = true;
        });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_FALSE(error);
    EXPECT_EQ(result->dump(), R"({"sum":3,"text":"hello"})");

    answered = false;
    webView->evaluateJavaScript("throw new Error('boom')", [&](const Fnd::Json&, const std::optional<UI::WebError>& failure) {
        error = failure;
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, UI::WebError::javaScriptError);
}

// The main frame posts with its address; a cross-origin frame reaches no handler, neither
// through window.webkit nor by raising the bridge's event itself.
TEST_F(WebKitPageEngineTest, MainFramePostsWithItsAddressAndACrossOriginFrameCannot)
{
    std::string frame = "data:text/html,<script>"
                        "try { window.webkit.messageHandlers.pay.postMessage('from frame'); } catch (e) {}"
                        "try { top.webkit.messageHandlers.pay.postMessage('through top'); } catch (e) {}"
                        "window.dispatchEvent(new CustomEvent('zentho-bridge-post', { detail: JSON.stringify({ name: 'pay', body: 'forged' }) }));"
                        "parent.postMessage('frame done', '*');</script>";
    std::string url = writePage("main.html",
        "<script>window.webkit.messageHandlers.pay.postMessage({ out_trade_no: 'T1', amount: 6 });"
        "window.addEventListener('message', function (e) { window.webkit.messageHandlers.pay.postMessage(e.data); });"
        "</script><iframe src=\""
            + frame + "\"></iframe>");
    ASSERT_TRUE(webView->loadRequest(url));
    ASSERT_TRUE(waitFor([&] { return recorder->messages.size() >= 2; }));
    fixture.loop().runUntil([] { return false; }, 0.3);
    ASSERT_EQ(recorder->messages.size(), 2u);
    EXPECT_EQ(recorder->messages[0].name, "pay");
    EXPECT_EQ(recorder->messages[0].body.dump(), R"({"amount":6,"out_trade_no":"T1"})");
    EXPECT_EQ(recorder->messages[0].frameURL, url);
    EXPECT_TRUE(recorder->messages[0].isMainFrame);
    EXPECT_EQ(recorder->messages[1].body.dump(), "\"frame done\"");
    EXPECT_TRUE(recorder->messages[1].isMainFrame);
}

// A frame's address is asked before its request leaves (as the main frame's: WebKitGTK does not
// tell the frame then), and its page again at the response, as a sub-frame's; refused there,
// the frame shows nothing.
// Each navigation is asked once, before its request: a frame's as the main frame's (WebKitGTK
// does not tell the frame then), and not again at its response, so a screen's rule (and its
// toast) runs once per frame. An allowed frame shows its page; a refused one shows nothing.
TEST_F(WebKitPageEngineTest, EachFrameIsAskedOnceAndARefusedFrameShowsNothing)
{
    struct Case {
        bool refused;
        std::string shown;
    };
    for (const Case& test : { Case { false, "frame text" }, Case { true, "" } }) {
        SCOPED_TRACE(test.refused ? "refused" : "allowed");
        std::string frame = writePage("frame.html", "<script>parent.postMessage('frame text', '*')</script>");
        std::string url = writePage("outer.html",
            "<script>window.shown = ''; addEventListener('message', function (e) { window.shown = e.data; });</script>"
            "<iframe src=\"frame.html\"></iframe>");
        recorder->actions.clear();
        recorder->events.clear();
        recorder->refuse = [&](const UI::NavigationAction& action) { return test.refused && action.request.url == frame; };
        ASSERT_TRUE(webView->loadRequest(url));
        ASSERT_TRUE(finished());
        // An allowed frame's response (where a second ask would come) is in before its page runs.
        waitFor([&] { return evaluate("window.shown").text() == test.shown; });
        EXPECT_EQ(evaluate("window.shown").text(), test.shown);
        ASSERT_EQ(recorder->actions.size(), 2u);
        EXPECT_EQ(recorder->actions[0].request.url, url);
        EXPECT_EQ(recorder->actions[1].request.url, frame);
        EXPECT_TRUE(recorder->actions[1].targetFrameIsMainFrame);
        EXPECT_EQ(webView->url().utf8(), url);
    }
}

TEST_F(WebKitPageEngineTest, AlertsReachTheUiDelegate)
{
    ASSERT_TRUE(webView->loadRequest(writePage("alert.html", "<script>alert('Paid: ' + 3)</script>")));
    ASSERT_TRUE(waitFor([&] { return !recorder->alerts.empty(); }));
    EXPECT_EQ(recorder->alerts, (std::vector<std::string> { "Paid: 3" }));
}

TEST_F(WebKitPageEngineTest, AKilledWebProcessIsReportedAndTheNextLoadStartsANewOne)
{
    ASSERT_TRUE(webView->loadRequest(writePage("one.html", "<title>One</title>")));
    ASSERT_TRUE(finished());
    webView->engine()->terminateProcess();
    ASSERT_TRUE(waitFor([&] { return recorder->terminations == 1; }));
    ASSERT_TRUE(webView->loadRequest(writePage("two.html", "<title>Two</title>")));
    ASSERT_TRUE(finished(2));
    EXPECT_TRUE(waitFor([&] { return webView->title().utf8() == "Two"; }));
    bool answered = false;
    Fnd::Json result;
    webView->evaluateJavaScript("document.title", [&](const Fnd::Json& value, const std::optional<UI::WebError>& error) {
        if (error)
            ADD_FAILURE() << error->description;
        result = value;
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_EQ(result.dump(), "\"Two\"");
}

// Refused navigations and install links start no engine.
TEST_F(WebKitPageEngineTest, InstallLinksAndRefusedLoadsStartNoEngine)
{
    recorder->refuse = [](const UI::NavigationAction&) { return true; };
    webView->loadRequest("https://example.com/");
    recorder->refuse = nullptr;
    webView->loadRequest("itms-services://?action=download-manifest&url=https://example.com/a.plist");
    fixture.loop().runUntilIdle();
    EXPECT_EQ(webView->engine(), nullptr);
}


// A link to the cashier is refused and loaded again with the Referer the cashier wants; the
// page's own request carries it.
TEST_F(WebKitPageEngineTest, ARefusedLinkReloadedWithAReferrerSendsIt)
{
    LoopbackHttpServer server([](const std::string& path) {
        return path == "/game" ? std::string("<a id=go href=\"/cashier?order=7\">pay</a>") : std::string("<title>Cashier</title>");
    });
    const std::string referer = "http://pay.zentho.test/";
    std::weak_ptr<UI::WebView> weak = webView;
    recorder->refuse = [&](const UI::NavigationAction& action) {
        if (action.request.url.find("/cashier") == std::string::npos || action.request.header("Referer") == referer)
            return false;
        UI::WebRequest request(action.request.url);
        request.setHeader("Referer", referer);
        fixture.loop().dispatchAsync([weak, request] {
            if (auto view = weak.lock())
                view->loadRequest(request);
        });
        return true;
    };
    ASSERT_TRUE(webView->loadRequest(server.url("/game")));
    ASSERT_TRUE(finished());
    webView->evaluateJavaScript("document.getElementById('go').click()");
    ASSERT_TRUE(waitFor([&] { return webView->title().utf8() == "Cashier"; }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/cashier?order=7");
    EXPECT_EQ(seen[1].referer, referer);
    ASSERT_GE(recorder->actions.size(), 2u);
    EXPECT_EQ(recorder->actions[1].navigationType, UI::NavigationType::LinkActivated);
    EXPECT_EQ(recorder->actions[1].request.header("Referer"), server.url("/game"));
}


// The page's frames are drawn in the view, and a tap on the page is a click in it.
TEST_F(WebKitPageEngineTest, ThePageIsDrawnInTheViewAndATapClicksIt)
{
    ASSERT_TRUE(webView->loadRequest(writePage("draw.html",
        "<body style='margin:0'><div style='height:240px;background:#ff0000'"
        " onclick='window.webkit.messageHandlers.pay.postMessage(\"clicked \" + event.clientY)'></div>"
        "<div style='height:240px;background:#0000ff'></div></body>")));
    ASSERT_TRUE(finished());
    auto isRed = [](Gfx::Bitmap::Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto isBlue = [](Gfx::Bitmap::Rgba p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    Gfx::Bitmap bitmap;
    ASSERT_TRUE(waitFor([&] {
        bitmap = UI::ViewRenderer::render(*webView);
        // The page fills the view to its edges.
        return isRed(bitmap.rgba(0, bitmap.height() / 4)) && isRed(bitmap.rgba(bitmap.width() / 2, 0))
            && isBlue(bitmap.rgba(bitmap.width() / 2, bitmap.height() * 3 / 4))
            && isBlue(bitmap.rgba(bitmap.width() - 1, bitmap.height() - 1));
    }));

    fixture.tap({ 160, 100 });
    ASSERT_TRUE(waitFor([&] { return !recorder->messages.empty(); }));
    EXPECT_EQ(recorder->messages[0].body.dump(), "\"clicked 100\"");
}

// Until the page has drawn, the view shows its white background; once the page's picture covers
// it, the picture alone (no background filled under it), and where a taller view reaches past the
// picture, the background again.
TEST_F(WebKitPageEngineTest, TheBackgroundShowsWhereNoPictureOfThePageCoversTheView)
{
    auto isWhite = [](Gfx::Bitmap::Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240 && p.a == 255; };
    auto isBlue = [](Gfx::Bitmap::Rgba p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    ASSERT_TRUE(webView->loadRequest(writePage("blue.html", "<body style='margin:0;background:#0000ff'></body>")));
    ASSERT_NE(webView->engine(), nullptr);
    EXPECT_FALSE(webView->isOpaqueContent());
    Gfx::Bitmap before = UI::ViewRenderer::render(*webView, 2);
    EXPECT_TRUE(isWhite(before.rgba(320, 480))) << before.pixel(320, 480);

    ASSERT_TRUE(finished());
    Gfx::Bitmap bitmap;
    ASSERT_TRUE(waitFor([&] {
        bitmap = UI::ViewRenderer::render(*webView, 2);
        return isBlue(bitmap.rgba(320, 480)) && isBlue(bitmap.rgba(639, 959));
    }));
    EXPECT_TRUE(webView->isOpaqueContent());

    // Taller than the picture until the page draws at its new size.
    webView->setFrame({ 0, 0, 320, 500 });
    EXPECT_FALSE(webView->isOpaqueContent());
    bitmap = UI::ViewRenderer::render(*webView, 2);
    EXPECT_TRUE(isBlue(bitmap.rgba(320, 480)));
    EXPECT_TRUE(isWhite(bitmap.rgba(320, 990))) << bitmap.pixel(320, 990);
}

// A page that repaints a part of itself marks only that part of the window, where the view has it.
TEST_F(WebKitPageEngineTest, APartialRepaintMarksThatPartOfTheWindow)
{
    webView->setFrame({ 0, 20, 320, 460 });
    ASSERT_TRUE(webView->loadRequest(writePage("part.html",
        "<body style='margin:0;background:#fff'>"
        "<div id='a' style='position:absolute;left:100px;top:50px;width:40px;height:20px;background:#f00'></div></body>")));
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitFor([&] { return webView->isOpaqueContent(); }));
    // The first pictures settle.
    fixture.loop().runUntil([] { return false; }, 0.3);
    fixture.window->clearNeedsRedraw();

    evaluate("a.style.background = '#00f'");
    ASSERT_TRUE(waitFor([&] { return fixture.window->needsRedraw(); }));
    Gfx::Rect area = fixture.window->redrawArea();
    EXPECT_FALSE(area.isEmpty());
    // The square's part of the window (it is 20 points down), give or take a few points.
    EXPECT_TRUE(area.intersection({ 100, 70, 40, 20 }) == Gfx::Rect(100, 70, 40, 20))
        << area.x() << " " << area.y() << " " << area.width() << " " << area.height();
    EXPECT_TRUE(Gfx::Rect(90, 60, 60, 40).intersection(area) == area)
        << area.x() << " " << area.y() << " " << area.width() << " " << area.height();
}

TEST_F(WebKitPageEngineTest, BackForwardListAndGoingBackAskThePolicy)
{
    std::string first = writePage("first.html", "<title>First</title>");
    std::string second = writePage("second.html", "<title>Second</title>");
    std::string third = writePage("third.html", "<title>Third</title>");
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(webView->loadRequest(std::vector { first, second, third }[i]));
        ASSERT_TRUE(finished(i + 1));
    }
    ASSERT_TRUE(webView->canGoBack());
    ASSERT_EQ(webView->backList().size(), 2u);
    EXPECT_EQ(webView->backList()[0].url, first);
    EXPECT_EQ(webView->backList()[1].url, second);
    EXPECT_EQ(webView->currentItem()->url, third);

    size_t asked = recorder->actions.size();
    ASSERT_TRUE(webView->goBack());
    ASSERT_TRUE(finished(4));
    EXPECT_EQ(webView->url().utf8(), second);
    ASSERT_EQ(webView->forwardList().size(), 1u);
    EXPECT_EQ(webView->forwardList()[0].url, third);
    ASSERT_EQ(recorder->actions.size(), asked + 1);
    EXPECT_EQ(recorder->actions.back().navigationType, UI::NavigationType::BackForward);
    EXPECT_EQ(recorder->actions.back().request.url, second);

    ASSERT_TRUE(webView->goForward());
    ASSERT_TRUE(finished(5));
    EXPECT_EQ(webView->url().utf8(), third);
    EXPECT_EQ(recorder->actions.back().navigationType, UI::NavigationType::BackForward);
    EXPECT_EQ(recorder->actions.back().request.url, third);
}


// Scripts open windows only where the configuration lets them.
TEST_F(WebKitPageEngineTest, ScriptWindowsFollowTheConfiguration)
{
    for (bool allowed : { false, true }) {
        UI::WebViewConfiguration configuration;
        configuration.preferences.javaScriptCanOpenWindowsAutomatically = allowed;
        auto view = UI::WebView::make({ 0, 0, 320, 480 }, configuration);
        view->setUIDelegate(recorder);
        view->setNavigationDelegate(recorder);
        recorder->windows.clear();
        size_t done = std::count(recorder->events.begin(), recorder->events.end(), "finish");
        ASSERT_TRUE(view->loadRequest(writePage("open.html", "<script>window.open('https://example.com/new')</script>")));
        ASSERT_TRUE(finished(done + 1));
        if (allowed)
            EXPECT_TRUE(waitFor([&] { return !recorder->windows.empty(); }, "the script's new window"));
        else
            fixture.loop().runUntil([&] { return !recorder->windows.empty(); }, 1);
        EXPECT_EQ(recorder->windows, allowed ? std::vector<std::string> { "https://example.com/new" } : std::vector<std::string> {})
            << allowed;
    }
}


// A certificate the system does not trust is allowed for its host only when the client's
// trust accepts its chain; refused, the load fails with the certificate error.
TEST_F(WebKitPageEngineTest, UntrustedCertificatesAreAllowedOnlyWhenTheClientTrustsThem)
{
    TestSupport::TestHttpsServer server;
    server.setHandler([](const TestSupport::TestHttpsServer::Request&) {
        return TestSupport::TestHttpsServer::Reply { 200, "text/html; charset=utf-8", "<title>Secure</title>", {} };
    });
    std::vector<std::string> asked;
    bool trusted = false;
    auto install = [&] {
        Web::WebKitPageEngine::install({ fixture.environment.root(), true, {},
            [&](const std::string& chain, const std::string& host) {
                asked.push_back(host);
                return trusted && chain.find("BEGIN CERTIFICATE") != std::string::npos;
            },
            {} });
    };
    install();
    auto view = UI::WebView::make({ 0, 0, 320, 480 });
    view->setNavigationDelegate(recorder);
    std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/pay";
    ASSERT_TRUE(view->loadRequest(url));
    ASSERT_TRUE(waitFor([&] { return !recorder->events.empty() && recorder->events.back().starts_with("fail"); }));
    EXPECT_EQ(recorder->events.back(), "fail " + std::to_string(UI::WebError::serverCertificateUntrusted));
    EXPECT_EQ(asked, std::vector<std::string> { "127.0.0.1" });
    EXPECT_EQ(server.requestCount(), 0);

    trusted = true;
    ASSERT_TRUE(view->loadRequest(url));
    ASSERT_TRUE(finished()) << "events: " << testing::PrintToString(recorder->events);
    EXPECT_TRUE(waitFor([&] { return view->title().utf8() == "Secure"; }));
    EXPECT_EQ(server.requestCount(), 1);
}

// Once the page is tapped, the window's keyboard reaches its focused field: text, backspace and
// return (which submits the form).
TEST_F(WebKitPageEngineTest, TheKeyboardReachesAFieldOfATappedPage)
{
    ASSERT_TRUE(webView->loadRequest(writePage("field.html",
        "<body style='margin:0'><form onsubmit='window.webkit.messageHandlers.pay.postMessage(f.value); return false'>"
        "<input id='f' name='f' style='width:300px;height:60px;font-size:30px'></form></body>")));
    ASSERT_TRUE(finished());
    Desk::InputRouter router(fixture.window);
    EXPECT_FALSE(router.insertText("x")) << "an untapped page does not take the keyboard";

    fixture.tap({ 100, 30 });
    ASSERT_TRUE(waitFor([&] { return fixture.window->firstResponder() == webView; }));
    UI::WebView::ScriptResult focused;
    bool answered = false;
    // The tap has reached the page once the field has the focus.
    ASSERT_TRUE(waitFor([&] {
        if (!answered) {
            webView->evaluateJavaScript("document.activeElement.id", [&](const Fnd::Json& result, const auto&) {
                focused.result = result;
                answered = true;
            });
        }
        if (answered && focused.result.text() != "f")
            answered = false;
        return answered;
    }));

    EXPECT_TRUE(router.insertText("ab"));
    EXPECT_TRUE(router.insertText("c"));
    EXPECT_TRUE(router.deleteBackward());
    EXPECT_TRUE(router.insertText("中é"));
    EXPECT_TRUE(router.pressReturn());
    ASSERT_TRUE(waitFor([&] { return !recorder->messages.empty(); }));
    EXPECT_EQ(recorder->messages[0].body.text(), "ab中é");
}

}
