/*
 * Tests the web view from the outside: loading, navigation policy, history, script messages,
 * frames and drawing, together with the HTML parser, the address rules and the data address
 * decoder beneath it. A load asks the navigation delegate first, then fetches, parses away from
 * the main loop and commits, and the recording delegate notes these steps in order. Pages come
 * from files, from strings, from a local HTTPS server or from a fetcher the test answers by hand.
 * Loads finish on later turns of the loop, so tests run it until idle before they read the result.
 * Steps checked without running it are those that must happen at once.
 */
#include "platform/ui/WebView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/DefaultWebFetcher.h"
#include "platform/ui/HtmlDocument.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebAddress.h"
#include "platform/ui/WebFetcher.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebUIDelegate.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace WebViewTests {

// Records what a web view tells its navigation delegate; cancels what `refuse` says.
class RecordingNavigationDelegate : public UI::WebNavigationDelegate {
public:
    std::vector<std::string> events;
    std::vector<UI::NavigationAction> actions;
    std::vector<UI::WebError> failures;
    // Left empty, it allows every navigation. Tests set it to refuse some and clear it again with
    // nullptr.
    std::function<bool(const UI::NavigationAction&)> refuse;

    void decidePolicyForNavigationAction(
        UI::WebView&, const UI::NavigationAction& action, DecisionHandler handler) override
    {
        actions.push_back(action);
        bool cancel = refuse && refuse(action);
        // Noted before the handler is called, because the handler may carry the load on at once.
        // The decision then stands before the "start" it leads to.
        events.push_back(std::string(cancel ? "cancel " : "allow ") + action.request.url);
        handler(cancel ? UI::NavigationActionPolicy::Cancel : UI::NavigationActionPolicy::Allow);
    }
    void didStartProvisionalNavigation(UI::WebView&) override { events.push_back("start"); }
    void didReceiveServerRedirectForProvisionalNavigation(UI::WebView& view) override
    {
        // The address is read from the view during the call, which checks that the view has
        // already moved to the redirect's target.
        events.push_back("redirect " + view.url().utf8());
    }
    void didFailProvisionalNavigation(UI::WebView&, const UI::WebError& error) override
    {
        failures.push_back(error);
        events.push_back("fail " + std::to_string(error.code));
    }
    void didCommitNavigation(UI::WebView&) override { events.push_back("commit"); }
    void didFinishNavigation(UI::WebView&) override { events.push_back("finish"); }
};

class RecordingMessageHandler : public UI::ScriptMessageHandler {
public:
    std::vector<UI::ScriptMessage> messages;
    void didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message) override
    {
        messages.push_back(message);
    }
};

// A fetcher whose exchanges the test answers by hand.
class ManualFetcher : public UI::WebFetcher {
public:
    // One exchange, shared by the list and by the cancel function handed to the web view. The test
    // can therefore still read the cancelled flag after the view is gone.
    struct Call {
        UI::WebRequest request;
        Completion completion;
        bool cancelled { false };
    };
    // In the order of the fetches, so the index of a call is its place in that order. The shared
    // pointers keep a Call in place when its own completion makes the view fetch again and the
    // vector grows.
    std::vector<std::shared_ptr<Call>> calls;

    Cancel fetch(const UI::WebRequest& request, Completion completion) override
    {
        auto call = std::make_shared<Call>(Call { request, std::move(completion) });
        calls.push_back(call);
        // Cancelling sets a flag and keeps the completion. A test can thus deliver an answer after
        // the cancel and check that the view ignores it.
        return [call] { call->cancelled = true; };
    }
    // Completes a call with a 200 HTML page on the calling turn. Without a url the answer carries
    // the requested address, as if there had been no redirect. The index must be that of a fetch
    // already made.
    void answer(size_t index, std::string html, std::string url = {})
    {
        UI::WebResponse response;
        response.status = 200;
        response.mimeType = "text/html";
        response.body = std::move(html);
        response.url = url.empty() ? calls[index]->request.url : url;
        calls[index]->completion(response);
    }
};

class WebViewTest : public testing::Test {
protected:
    WebViewTest()
    {
        // The view starts 64 below the top of the window, so a window point lies 64 lower than the
        // same point in the view's own coordinates.
        webView = UI::WebView::make({ 0, 64, 320, 416 });
        fixture.window->addSubview(webView);
        webView->setNavigationDelegate(navigation);
    }

    // The stream is a temporary and closes at the end of its statement, so the file is complete
    // before its address is returned. Writing the same name again replaces the page.
    std::string writePage(const std::string& name, const std::string& html)
    {
        auto path = fixture.environment.root() / name;
        std::ofstream(path) << html;
        return "file://" + path.string();
    }

    bool runIdle() { return fixture.loop().runUntilIdle(); }

    // Declared first and so destroyed last: the references to the web view and its delegate are
    // dropped while the window and the loop still exist.
    UiTests::UiFixture fixture;
    std::shared_ptr<RecordingNavigationDelegate> navigation { std::make_shared<RecordingNavigationDelegate>() };
    std::shared_ptr<UI::WebView> webView;
};

TEST_F(WebViewTest, FileLoadReportsTitleProgressAndNavigationInOrder)
{
    // The title has spaces and a line break around and inside it, and the body holds runs of
    // spaces. Both must come out collapsed, with the style and script text left out.
    std::string address = writePage("page.html",
        "<html><head><title>  Help \n Centre </title><style>p{color:red}</style></head>"
        "<body><h1>Rules</h1><p>First   rule.</p><script>var hidden = 1;</script><p>Second rule.</p></body></html>");
    std::vector<std::string> titles;
    std::vector<std::pair<double, double>> progress;
    std::vector<bool> loading;
    webView->observeTitle([&](UI::WebView&, const Fnd::Str& title) { titles.push_back(title.utf8()); });
    auto progressId = webView->observeEstimatedProgress(
        [&](UI::WebView&, double now, double old) { progress.emplace_back(now, old); });
    webView->observeLoading([&](UI::WebView&, bool value) { loading.push_back(value); });

    EXPECT_TRUE(webView->url().isNil());
    EXPECT_TRUE(webView->title().isNil());
    ASSERT_TRUE(webView->loadRequest(address));
    // The load starts on this turn and keeps the loop busy until it ends.
    EXPECT_TRUE(webView->isLoading());
    // During a load the view already gives the requested address, although nothing has been
    // committed.
    EXPECT_EQ(webView->url(), address);
    ASSERT_TRUE(runIdle());

    EXPECT_EQ(navigation->events, (std::vector<std::string> { "allow " + address, "start", "commit", "finish" }));
    EXPECT_EQ(titles, (std::vector<std::string> { "Help Centre" }));
    // Each pair is the new value and the old one: 0.0 to 0.1 when the load starts, 0.1 to 1.0 when
    // it ends.
    EXPECT_EQ(progress, (std::vector<std::pair<double, double>> { { 0.1, 0.0 }, { 1.0, 0.1 } }));
    EXPECT_EQ(loading, (std::vector<bool> { true, false }));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->document().text(), "Rules\nFirst rule.\nSecond rule.");

    // A second load starts again from 0.1; a removed observer hears nothing.
    webView->removeObservation(progressId);
    webView->reload();
    ASSERT_TRUE(runIdle());
    // The reload moves the progress again, but the count stays at the two entries of the first
    // load, since its observer is gone.
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(navigation->actions.back().navigationType, UI::NavigationType::Reload);
    EXPECT_EQ(webView->backList().size(), 0u) << "a reload adds no page";
}

TEST_F(WebViewTest, HtmlWithBaseUrlResolvesLinksAgainstIt)
{
    webView->loadHTMLString("<title>Agreement</title><p><a id='more' href='../terms/more.html?x=1'>More</a></p>",
        Fnd::Str("https://web.zentho.test/docs/agreement.html"));
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(webView->title(), "Agreement");
    EXPECT_EQ(webView->url(), "https://web.zentho.test/docs/agreement.html");

    // Set once the page is up, so the link is refused and nothing goes out to the network. The
    // action is recorded before the refusal and can still be examined.
    navigation->refuse = [](const UI::NavigationAction&) { return true; };
    EXPECT_TRUE(webView->tapElement("more"));
    ASSERT_EQ(navigation->actions.size(), 2u);
    // The page's folder is /docs/, ".." leads from there to the root, and terms/more.html?x=1 is
    // added to it.
    EXPECT_EQ(navigation->actions[1].request.url, "https://web.zentho.test/terms/more.html?x=1");
    EXPECT_EQ(navigation->actions[1].navigationType, UI::NavigationType::LinkActivated);
    EXPECT_EQ(navigation->actions[1].request.header("Referer"), "https://web.zentho.test/docs/agreement.html");

    // Without a base the page is about:blank.
    navigation->refuse = nullptr;
    webView->loadHTMLString("<p>plain</p>");
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(webView->url(), "about:blank");
    EXPECT_EQ(webView->title(), "");
}

TEST_F(WebViewTest, PolicyCancelsCustomSchemesAndFirstLoadsWithoutTrace)
{
    // Lets file and https addresses through and refuses the other schemes, the way a page would
    // handle payment links itself.
    navigation->refuse = [](const UI::NavigationAction& action) {
        auto scheme = UI::WebAddress::scheme(action.request.url);
        return scheme != "file" && scheme != "https";
    };
    // A refused first load: nothing starts.
    ASSERT_TRUE(webView->loadRequest("weixin://wap/pay?prepayid=1"));
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(navigation->events, (std::vector<std::string> { "cancel weixin://wap/pay?prepayid=1" }));
    EXPECT_TRUE(webView->url().isNil());
    EXPECT_EQ(webView->estimatedProgress(), 0.0);

    std::string page = writePage("pay.html", "<a href='alipays://platformapi/startapp?x=1'>Pay now</a>");
    webView->loadRequest(page);
    ASSERT_TRUE(runIdle());
    // Drops the events of the page load, so that what follows comes from the tap alone.
    navigation->events.clear();
    // The link has no id and is found by its text. The result says that an element was found and
    // tapped, not that the navigation was allowed.
    EXPECT_TRUE(webView->tapElement("Pay now"));
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(navigation->events, (std::vector<std::string> { "cancel alipays://platformapi/startapp?x=1" }));
    EXPECT_EQ(webView->url(), page);
    EXPECT_FALSE(webView->canGoBack());
    // A refused address is not passed to the system either. That happens when the policy allows a
    // scheme the view cannot load, as with the install link in the next test.
    EXPECT_TRUE(Fnd::Application::shared().openedURLs().empty());
    EXPECT_FALSE(webView->tapElement("no such element"));
}

TEST_F(WebViewTest, AllowedInstallLinkGoesToTheSystemAndThePageStays)
{
    std::string page = writePage("game.html", "<p>Game</p>");
    webView->loadRequest(page);
    ASSERT_TRUE(runIdle());
    navigation->events.clear();
    std::string link = "itms-services://?action=download-manifest&url=https://web.zentho.test/a.plist";
    // No refusal is set, so the policy allows the link. The view hands it to the system and ends
    // its own navigation with an interrupted load, which the app must not take for a broken page.
    webView->loadRequest(link);
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(Fnd::Application::shared().openedURLs(), (std::vector<std::string> { link }));
    ASSERT_EQ(navigation->failures.size(), 1u);
    EXPECT_EQ(navigation->failures[0].code, UI::WebError::frameLoadInterrupted);
    EXPECT_EQ(webView->url(), page);
    EXPECT_EQ(webView->document().text(), "Game");
}

TEST_F(WebViewTest, TappedMessageElementReachesItsHandlerWithTheFrameUrl)
{
    auto handler = std::make_shared<RecordingMessageHandler>();
    auto controller = webView->configuration().userContentController;
    controller->addScriptMessageHandler(handler, "JumpAppAction");
    std::string page = writePage("bridge.html",
        "<body><p><a data-message-handler=\"JumpAppAction\" "
        "data-message-body='{\"page_type\":\"getUserInfo\"}'>Me</a></p>"
        "<p><span id='other' data-message-handler='Unregistered'>Other</span></p></body>");
    // The query does not keep the file from being found, and it stays part of the address, so the
    // message below carries it in its frame URL.
    webView->loadRequest(page + "?token=&uid=0");
    ASSERT_TRUE(runIdle());

    EXPECT_TRUE(webView->tapElement("Me"));
    ASSERT_EQ(handler->messages.size(), 1u);
    EXPECT_EQ(handler->messages[0].name, "JumpAppAction");
    // The body arrives as a string holding the attribute's text. It is not parsed into an object,
    // so a handler has to do that itself.
    EXPECT_EQ(handler->messages[0].body, Fnd::Json(std::string("{\"page_type\":\"getUserInfo\"}")));
    EXPECT_EQ(handler->messages[0].frameURL, page + "?token=&uid=0");
    EXPECT_TRUE(handler->messages[0].isMainFrame);

    // A finger on the element's text does the same, through the window.
    auto* element = webView->document().findElement("Me");
    ASSERT_NE(element, nullptr);
    // In the window the point is 64 + 8 + 5 = 77 down. The view starts at 64, so in its own
    // coordinates the same spot is at 13, which the next check asks for.
    Gfx::Point inside { 20, 64 + 8 + 5 };
    EXPECT_EQ(webView->elementAtPoint({ 20, 8 + 5 }), element);
    fixture.tap(inside);
    EXPECT_EQ(handler->messages.size(), 2u);

    // No handler of that name, a removed one, or a handler that is gone: nothing arrives.
    EXPECT_TRUE(webView->tapElement("other"));
    EXPECT_FALSE(webView->simulateScriptMessage("Unregistered", Fnd::Json()));
    EXPECT_EQ(handler->messages.size(), 2u);
    controller->removeScriptMessageHandlerForName("JumpAppAction");
    EXPECT_FALSE(webView->simulateScriptMessage("JumpAppAction", Fnd::Json("{}")));
    // Registered again, so that the last check fails because the handler is gone and not because
    // its name is missing.
    controller->addScriptMessageHandler(handler, "JumpAppAction");
    std::weak_ptr<RecordingMessageHandler> weakHandler = handler;
    // This was the last strong reference. Whoever registers a handler has to keep it alive for as
    // long as it should hear messages.
    handler.reset();
    EXPECT_TRUE(weakHandler.expired()) << "the controller holds handlers weakly";
    EXPECT_FALSE(webView->simulateScriptMessage("JumpAppAction", Fnd::Json("{}")));
}

TEST_F(WebViewTest, EvaluateJavaScriptIsRecordedAndCompletesOnALaterTurn)
{
    std::vector<std::pair<Fnd::Json, bool>> answers;
    webView->evaluateJavaScript(
        "getUser('no_login')", [&](const Fnd::Json& result, const std::optional<UI::WebError>& error) {
            answers.emplace_back(result, error.has_value());
        });
    EXPECT_TRUE(answers.empty()) << "never on the calling turn";
    ASSERT_TRUE(runIdle());
    ASSERT_EQ(answers.size(), 1u);
    // With no responder set, a script completes with a null result and no error.
    EXPECT_TRUE(answers[0].first.isNull());
    EXPECT_FALSE(answers[0].second);

    // From here on the test plays the page's script engine: calls to backtogame give a value,
    // other scripts an error.
    webView->setScriptResponder([](UI::WebView&, const std::string& script) {
        UI::WebView::ScriptResult answer;
        if (script.starts_with("backtogame"))
            answer.result = Fnd::Json("done");
        else
            answer.error
                = UI::WebError::make(UI::WebError::webKitDomain, UI::WebError::javaScriptError, "ReferenceError");
        return answer;
    });
    webView->evaluateJavaScript(
        "backtogame('{}')", [&](const Fnd::Json& result, const std::optional<UI::WebError>& error) {
            answers.emplace_back(result, error.has_value());
        });
    webView->evaluateJavaScript("missing()", [&](const Fnd::Json& result, const std::optional<UI::WebError>& error) {
        answers.emplace_back(result, error.has_value());
    });
    webView->evaluateJavaScript("noCompletion()");
    ASSERT_TRUE(runIdle());
    // One answer from before and two from now. The script without a completion runs too but adds
    // nothing here.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1].first, Fnd::Json("done"));
    EXPECT_TRUE(answers[2].second);
    // Scripts are listed in the order of the calls, whether they failed, had no completion or ran
    // before the responder was set.
    EXPECT_EQ(webView->evaluatedScripts(),
        (std::vector<std::string> { "getUser('no_login')", "backtogame('{}')", "missing()", "noCompletion()" }));
}

TEST_F(WebViewTest, BackListAfterTwoNavigationsAndGoBack)
{
    std::string second = writePage("second.html", "<title>Second</title><p>two</p>");
    // The link is relative, so it works because both pages are written to the same folder.
    std::string first = writePage("first.html", "<title>First</title><a href='second.html'>Next</a>");
    webView->loadRequest(first);
    ASSERT_TRUE(runIdle());
    EXPECT_FALSE(webView->canGoBack());
    ASSERT_TRUE(webView->tapElement("Next"));
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(webView->url(), second);
    ASSERT_TRUE(webView->canGoBack());
    auto back = webView->backList();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].url, first);
    EXPECT_EQ(back[0].title, "First");

    ASSERT_TRUE(webView->goBack());
    ASSERT_TRUE(runIdle());
    // Going back is a navigation like the others: the delegate is asked and sees its type.
    EXPECT_EQ(navigation->actions.back().navigationType, UI::NavigationType::BackForward);
    EXPECT_EQ(webView->url(), first);
    EXPECT_EQ(webView->title(), "First");
    // The pages have changed sides: first is shown, the back list is empty and second waits in the
    // forward list.
    EXPECT_FALSE(webView->canGoBack());
    ASSERT_TRUE(webView->canGoForward());
    EXPECT_EQ(webView->forwardList()[0].url, second);

    // A new page from here drops the forward pages.
    webView->loadHTMLString("<p>third</p>", Fnd::Str("https://web.zentho.test/third"));
    ASSERT_TRUE(runIdle());
    EXPECT_FALSE(webView->canGoForward());
    // The back list holds first alone. The new page has taken the place of second instead of being
    // added behind it.
    EXPECT_EQ(webView->backList().size(), 1u);
    EXPECT_FALSE(webView->goForward());
}

TEST_F(WebViewTest, FailedAndInvalidLoads)
{
    // An address that does not parse loads nothing and asks nothing.
    EXPECT_FALSE(webView->loadRequest("https://web.zentho.test/a page?name=中 文"));
    // False means that the address could not be used. A load that is started and then refused or
    // failed still returns true.
    EXPECT_FALSE(webView->loadRequest("no scheme"));
    EXPECT_TRUE(navigation->actions.empty());

    std::vector<std::pair<double, double>> progress;
    webView->observeEstimatedProgress([&](UI::WebView&, double now, double old) { progress.emplace_back(now, old); });
    std::string missing = "file://" + (fixture.environment.root() / "missing.html").string();
    webView->loadRequest(missing);
    ASSERT_TRUE(runIdle());
    ASSERT_EQ(navigation->failures.size(), 1u);
    EXPECT_EQ(navigation->failures[0].code, UI::WebError::fileDoesNotExist);
    // A failed load also runs the progress to its end, so a progress bar that waits for 1.0 does
    // not stay on the page.
    EXPECT_EQ(progress.back().first, 1.0);
    EXPECT_FALSE(webView->isLoading());
    EXPECT_TRUE(webView->url().isNil()) << "nothing was committed";
    // Reload before any commit asks for the failed page again.
    webView->reload();
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(navigation->actions.back().request.url, missing);
}

TEST_F(WebViewTest, NewerNavigationCancelsTheOneInFlight)
{
    auto fetcher = std::make_shared<ManualFetcher>();
    webView->setFetcher(fetcher);
    // The fetch is asked for on the calling turn, so the first load is already in flight when the
    // second one replaces it.
    webView->loadRequest("https://web.zentho.test/slow");
    webView->loadRequest("https://web.zentho.test/fast");
    ASSERT_EQ(fetcher->calls.size(), 2u);
    EXPECT_TRUE(fetcher->calls[0]->cancelled);
    ASSERT_EQ(navigation->failures.size(), 1u);
    EXPECT_EQ(navigation->failures[0].code, UI::WebError::cancelled);
    // One transfer and not two: cancelling the first load has given up its hold on the loop.
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transfer), 1);

    // A late answer of the cancelled exchange changes nothing.
    fetcher->answer(0, "<title>Slow</title>");
    EXPECT_TRUE(webView->title().isNil());
    fetcher->answer(1, "<title>Fast</title>");
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(webView->title(), "Fast");
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transfer), 0);
    // The cancelled load was never committed, so it left no page to go back to.
    EXPECT_FALSE(webView->canGoBack());
}

TEST_F(WebViewTest, WebViewLeavingDuringALoadFreesTheLoopAndIgnoresTheAnswer)
{
    auto fetcher = std::make_shared<ManualFetcher>();
    webView->setFetcher(fetcher);
    webView->loadRequest("https://web.zentho.test/slow");
    // The script is still waiting when the view goes. Its completion has to run all the same, or a
    // caller waiting for it would never continue.
    bool scriptAnswered = false;
    webView->evaluateJavaScript(
        "x()", [&](const Fnd::Json&, const std::optional<UI::WebError>&) { scriptAnswered = true; });
    std::weak_ptr<UI::WebView> weak = webView;
    // The window and the fixture both hold the view, so both have to let go before it can be
    // destroyed.
    webView->removeFromSuperview();
    webView.reset();
    ASSERT_TRUE(runIdle()) << "the load in flight no longer keeps the loop busy";
    EXPECT_TRUE(scriptAnswered);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(fetcher->calls[0]->cancelled);
    fetcher->answer(0, "<title>late</title>");
    // The list ends with "start": a view that goes away reports neither a failure nor an end, and
    // the late answer adds nothing.
    EXPECT_EQ(navigation->events, (std::vector<std::string> { "allow https://web.zentho.test/slow", "start" }));
}

TEST_F(WebViewTest, LoadsThroughTheHttpStackFollowingRedirectsWithPolicy)
{
    TestSupport::TestHttpsServer server;
    auto& client = Fnd::HttpClient::shared();
    client.setCaFile(TestSupport::TestHttpsServer::caFile().string());
    // Points the host name at the local server, so the address, the certificate check and the
    // Referer work with a real name and no outside lookup.
    client.setResolveOverrides({ server.resolveEntry("web.zentho.test") });
    server.setHandler([&](const TestSupport::TestHttpsServer::Request& request) {
        TestSupport::TestHttpsServer::Reply reply;
        if (request.path() == "/start") {
            reply.status = 302;
            // The location is a bare path and has to be resolved against the address that was
            // asked for.
            reply.headers.push_back({ "Location", "/pages/final?ok=1" });
        } else if (request.path() == "/pages/final") {
            reply.body = "<html><head><title>Final page</title></head><body><p>Served</p></body></html>";
        } else {
            reply.status = 404;
            reply.body = "<title>Not found</title>";
        }
        return reply;
    });

    UI::WebRequest request(server.url("web.zentho.test", "/start"));
    request.setHeader("Referer", "https://pay.zentho.test/");
    webView->loadRequest(request);
    ASSERT_TRUE(runIdle());
    std::string finalUrl = server.url("web.zentho.test", "/pages/final?ok=1");
    // The policy is asked a second time for the redirect's target, and the delegate hears of the
    // redirect after that second answer.
    EXPECT_EQ(navigation->events,
        (std::vector<std::string> {
            "allow " + request.url, "start", "allow " + finalUrl, "redirect " + finalUrl, "commit", "finish" }));
    EXPECT_TRUE(navigation->actions[1].isRedirect);
    EXPECT_EQ(webView->title(), "Final page");
    EXPECT_EQ(webView->url(), finalUrl);
    // The history item remembers the address first asked for, while the view's address is the one
    // the redirect led to.
    EXPECT_EQ(webView->currentItem()->initialURL, request.url);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Referer"), "https://pay.zentho.test/");

    // A refused redirect ends the navigation; the page shown stays.
    navigation->refuse = [](const UI::NavigationAction& action) { return action.isRedirect; };
    webView->loadRequest(request);
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(navigation->failures.back().code, UI::WebError::frameLoadInterrupted);
    EXPECT_EQ(webView->url(), finalUrl);

    // An error status is still a page.
    navigation->refuse = nullptr;
    webView->loadRequest(server.url("web.zentho.test", "/nothing"));
    ASSERT_TRUE(runIdle());
    // The 404 reply has a body, which is shown like any page. The failure callback is for loads
    // that bring no page at all.
    EXPECT_EQ(webView->title(), "Not found");
}

TEST_F(WebViewTest, PageFromAnUntrustedServerFailsTheLoad)
{
    // The client is set up as in the test before, so the server's certificate is the one thing
    // that differs.
    TestSupport::TestHttpsServer server(TestSupport::TestHttpsServer::Certificate::Untrusted);
    auto& client = Fnd::HttpClient::shared();
    client.setCaFile(TestSupport::TestHttpsServer::caFile().string());
    client.setResolveOverrides({ server.resolveEntry("web.zentho.test") });
    webView->loadRequest(server.url("web.zentho.test", "/"));
    ASSERT_TRUE(runIdle());
    ASSERT_EQ(navigation->failures.size(), 1u);
    EXPECT_EQ(navigation->failures[0].code, UI::WebError::serverCertificateUntrusted);
    // The connection ends during the TLS handshake, before any request is sent, so neither the
    // path nor the headers reach the server.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(webView->title().isNil());
}

TEST_F(WebViewTest, UnansweredUiDelegateOpensNoWindow)
{
    class Windows : public UI::WebUIDelegate {
    public:
        std::vector<std::string> asked;
        // Stays null in this test: the delegate is asked for a window and offers none.
        std::shared_ptr<UI::WebView> answer;
        std::shared_ptr<UI::WebView> createWebView(
            UI::WebView&, const UI::WebViewConfiguration&, const UI::NavigationAction& action) override
        {
            asked.push_back(action.request.url);
            return answer;
        }
    };
    auto windows = std::make_shared<Windows>();
    webView->loadHTMLString(
        "<a target='_blank' href='https://web.zentho.test/new'>Open</a>", Fnd::Str("https://web.zentho.test/"));
    ASSERT_TRUE(runIdle());
    // Forgets the action of the page load, so the list shows whether a tap made the page itself
    // navigate.
    navigation->actions.clear();
    EXPECT_TRUE(webView->tapElement("Open"));
    EXPECT_FALSE(webView->simulateScriptAlert("hello")) << "no UI delegate: not shown";
    webView->setUIDelegate(windows);
    EXPECT_TRUE(webView->tapElement("Open"));
    EXPECT_FALSE(webView->simulateScriptAlert("hello"));
    // The link was tapped twice, but the delegate was there for the second tap alone. The alert is
    // not shown with it either, since it does not override that part.
    EXPECT_EQ(windows->asked, (std::vector<std::string> { "https://web.zentho.test/new" }));
    EXPECT_TRUE(navigation->actions.empty()) << "the page itself does not navigate";
    EXPECT_EQ(webView->url(), "https://web.zentho.test/");
}

TEST_F(WebViewTest, DrawsThePageTextOnWhite)
{
    webView->setFrame({ 0, 0, 200, 300 });
    webView->loadHTMLString("<h1>Title text</h1><p>Body text that wraps over more than one line of the page.</p>");
    ASSERT_TRUE(runIdle());
    auto bitmap = UI::ViewRenderer::render(*webView);
    double height = webView->contentHeight();
    // The bounds make the counting below meaningful: the text needs room for more than one line
    // and must leave an empty strip under it in the 300 high view.
    ASSERT_GT(height, 40);
    ASSERT_LT(height, 300);
    int dark = 0, darkBelow = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            auto p = bitmap.rgba(x, y);
            ASSERT_EQ(p.a, 255);
            // A red value under 128 counts as text. The paler edge pixels of the letters are not
            // counted, and the white ground has 255.
            if (p.r < 128) {
                // Rows above the content height belong to the text, rows below it to the empty
                // part, where no dark pixel may appear.
                ++(y < height ? dark : darkBelow);
            }
        }
    }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(darkBelow, 0);
    EXPECT_EQ(bitmap.rgba(199, 299), (Gfx::Bitmap::Rgba { 255, 255, 255, 255 }));
}

TEST(HtmlDocument, TextTitleAndElements)
{
    struct Case {
        const char* html;
        const char* text;
        // Fnd::Str() stands for a page without a title element, Fnd::Str("") for one whose title
        // is empty.
        Fnd::Str title;
    };
    // Blocks are joined by a line break, and so are the parts around a br, while inline elements
    // add none: "four <i>five</i>" stays on one line. An element left open ends with the input.
    const Case cases[] = {
        // <title> holds raw text: markup in it is shown as written.
        { "<title> A  <b>B</b> </title><p>x</p>", "x", Fnd::Str("A <b>B</b>") },
        { "<p>no title</p>", "no title", Fnd::Str() },
        { "<title></title>", "", Fnd::Str("") },
        { "<div>one<br>two</div><ul><li>three</li><li>four <i>five</i></li></ul>", "one\ntwo\nthree\nfour five",
            Fnd::Str() },
        { "<p>a<script>b()</script><style>.c{}</style><noscript>d</noscript>e</p>", "ae", Fnd::Str() },
        { "<p>&lt;tag&gt; &amp; 中文</p>", "<tag> & 中文", Fnd::Str() },
        { "<p>unclosed <b>bold", "unclosed bold", Fnd::Str() },
        { "", "", Fnd::Str() },
    };
    for (const auto& c : cases) {
        auto document = UI::HtmlDocument::parse(c.html);
        EXPECT_EQ(document.text(), c.text) << c.html;
        EXPECT_EQ(document.title(), c.title) << c.html;
    }

    auto document = UI::HtmlDocument::parse("<base href='https://x.test/b/'><p>Intro</p>"
                                            "<p><a id='l' href='next'> Go <b>on</b> </a> and text</p>"
                                            "<div data-message-handler='Close'>Close</div>");
    EXPECT_EQ(document.baseHref(), "https://x.test/b/");
    // Elements are the parts that can be tapped, here the link and the div with a message handler.
    // The plain paragraph is not one of them.
    ASSERT_EQ(document.elements().size(), 2u);
    EXPECT_EQ(document.elements()[0].text, "Go on");
    // Blocks count from 0: the intro is 0, the paragraph with the link 1 and the div 2.
    EXPECT_EQ(document.elements()[0].block, 1u);
    // An element is found by its id or by its text. The pointer leads into the document's own
    // list, so it must not be used after the document is gone.
    EXPECT_EQ(document.findElement("l"), &document.elements()[0]);
    EXPECT_EQ(document.findElement("Close"), &document.elements()[1]);
    EXPECT_TRUE(document.elements()[1].messageBody.isNil());
    EXPECT_EQ(document.elements()[1].block, 2u);
}

TEST(HtmlDocument, NestingDepthCountsOnlyElementsThatNest)
{
    struct Case {
        const char* html;
        int depth;
    };
    // The result is the deepest level, not the number of tags, so two divs side by side give 1.
    // Tags such as p, li and br add no level, nor do tags in comments or in script text; the
    // script element itself counts as 1. Letter case does not matter, and a "<" before a space or
    // a digit opens no tag.
    const Case cases[] = {
        { "<div><section><b>x</b></section></div>", 3 },
        { "<div></div><div></div>", 1 },
        { "<p>a<p>b<li>c<br><img src=x><hr><td>", 0 },
        { "<div/><span />", 0 },
        { "<!-- <div><div> --><div>", 1 },
        { "<script>if (a<b) document.write('<div><div><div>')</script>", 1 },
        { "<DIV><Div>x</div></DIV>", 2 },
        { "a < b and c <3 d", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::HtmlDocument::nestingDepth(c.html), c.depth) << c.html;
}

TEST(HtmlDocument, PagesPastTheDepthOrSizeLimitAreShownAsText)
{
    TestSupport::LogCapture log;
    // Builds depth divs around a link. The link is a level too, so the page is depth + 1 levels
    // deep.
    auto nested = [](int depth) {
        std::string html;
        for (int i = 0; i < depth; ++i)
            html += "<div>";
        html += "<a href='/x'>deep</a>";
        for (int i = 0; i < depth; ++i)
            html += "</div>";
        return html;
    };

    // At the limit the structure stays: the link is an element.
    auto within = UI::HtmlDocument::parse(nested(UI::HtmlDocument::maxDepth - 1));
    EXPECT_EQ(within.text(), "deep");
    EXPECT_EQ(within.elements().size(), 1u);
    EXPECT_TRUE(log.lines().empty());

    auto deep = UI::HtmlDocument::parse("<title>Deep</title>" + nested(10000));
    // Past the limit the tags are dropped and the text runs together. The title's words become
    // part of it, and the page has no title and nothing to tap.
    EXPECT_EQ(deep.text(), "Deepdeep");
    EXPECT_TRUE(deep.elements().empty());
    EXPECT_TRUE(deep.title().isNil());
    auto logged = log.lines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("nested 10001 levels deep"), std::string::npos) << logged[0];

    // The text alone fills the limit, and the tags add 3 + 4 = 7 bytes, so the page is just too
    // large.
    std::string large = "<p>" + std::string(UI::HtmlDocument::maxBytes, 'x') + "</p>";
    auto big = UI::HtmlDocument::parse(large);
    ASSERT_EQ(big.blocks().size(), 1u);
    // The tags are gone, but the text is kept at its full length.
    EXPECT_EQ(big.blocks()[0].text.size(), UI::HtmlDocument::maxBytes);
    logged = log.lines();
    // The log keeps the line about the nesting, so the one about the size is the second. Its limit
    // is 2 * 1024 * 1024 bytes.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("past the limit of 2097152"), std::string::npos) << logged[1];
}

TEST_F(WebViewTest, PagesAreParsedOffTheMainLoopWhichStaysBusyMeanwhile)
{
    auto fetcher = std::make_shared<ManualFetcher>();
    webView->setFetcher(fetcher);
    webView->loadRequest("https://web.zentho.test/deep");
    std::string deep = "<title>Deep</title>";
    // The divs are never closed, and 10000 of them are past the depth limit, so the page ends up
    // as plain text.
    for (int i = 0; i < 10000; ++i)
        deep += "<div>";
    deep += "bottom";
    fetcher->answer(0, deep);
    // The answer is in; the page is not committed until its parse comes back.
    EXPECT_TRUE(webView->isLoading());
    EXPECT_TRUE(webView->title().isNil());
    // Neither "commit" nor "finish" is there yet. The answer was delivered on this turn, but its
    // parse can come back only when the loop runs.
    EXPECT_EQ(navigation->events, (std::vector<std::string> { "allow https://web.zentho.test/deep", "start" }));
    ASSERT_TRUE(runIdle()) << "the parse keeps the loop busy until it is handed back";
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->document().text(), "Deepbottom");
    EXPECT_EQ(navigation->events.back(), "finish");

    // A newer navigation makes a parse in flight moot.
    webView->loadRequest("https://web.zentho.test/one");
    fetcher->answer(1, "<title>One</title>");
    // Starts while the page before it is answered but not committed. The result of that parse has
    // to be thrown away when it arrives.
    webView->loadRequest("https://web.zentho.test/two");
    fetcher->answer(2, "<title>Two</title>");
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(webView->title(), "Two");
    // The one page to go back to is the deep one; the page whose parse was dropped never entered
    // the history.
    EXPECT_EQ(webView->backList().size(), 1u);
}

TEST(WebAddress, ResolvesReferences)
{
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    // A relative path replaces what follows the last slash: ".." against /a/b/c.html goes from
    // /a/b/ up to /a/, which gives /a/d.html. "?r=2" keeps the path and replaces the query, "#top"
    // keeps both. Two slashes keep just the scheme, and a reference with its own scheme ignores
    // the base.
    const Case cases[] = {
        { "https://h.test/a/b/c.html?q=1#f", "d.html", "https://h.test/a/b/d.html" },
        { "https://h.test/a/b/c.html", "../d.html", "https://h.test/a/d.html" },
        { "https://h.test/a/b/c.html", "/root?x=1", "https://h.test/root?x=1" },
        { "https://h.test/a/b/c.html?q=1", "?r=2", "https://h.test/a/b/c.html?r=2" },
        { "https://h.test/a/b/c.html?q=1", "#top", "https://h.test/a/b/c.html?q=1#top" },
        { "https://h.test/a", "//other.test/p", "https://other.test/p" },
        { "https://h.test", "p", "https://h.test/p" },
        { "https://h.test/a/", "weixin://pay?x=1", "weixin://pay?x=1" },
        { "about:blank", "x.html", "about:x.html" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::WebAddress::resolve(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
}

TEST(WebAddress, ReferrerIsStrictOriginWhenCrossOrigin)
{
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // Within one origin the full address is sent, without fragment, user name and password. Host
    // case and a default port make no difference, so WEB.zentho.test:443 is the same origin, while
    // 8443 is another. Another origin gets scheme, host and port alone. A step from https to http
    // sends nothing, even on the same host, and neither do file and about pages.
    const Case cases[] = {
        { "https://web.zentho.test/h5/pay?token=T&uid=9#x", "https://web.zentho.test/h5/next",
            "https://web.zentho.test/h5/pay?token=T&uid=9" },
        { "https://web.zentho.test/h5/pay?token=T", "https://WEB.zentho.test:443/p", "https://web.zentho.test/h5/pay?token=T" },
        { "https://user:pw@web.zentho.test/p?token=T", "https://web.zentho.test/q", "https://web.zentho.test/p?token=T" },
        { "https://web.zentho.test/h5/pay?token=T", "https://ads.example.test/land", "https://web.zentho.test/" },
        { "https://web.zentho.test:8443/p?token=T", "https://web.zentho.test/q", "https://web.zentho.test:8443/" },
        { "https://web.zentho.test/h5/pay?token=T", "http://web.zentho.test/h5/pay", "" },
        { "https://web.zentho.test/h5/pay?token=T", "http://ads.example.test/", "" },
        { "http://web.zentho.test/p?token=T", "https://ads.example.test/", "http://web.zentho.test/" },
        { "http://web.zentho.test/p?token=T", "http://web.zentho.test:80/q", "http://web.zentho.test/p?token=T" },
        { "file:///tmp/page.html", "https://ads.example.test/", "" },
        { "about:blank", "https://ads.example.test/", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::WebAddress::referrer(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST_F(WebViewTest, LinksSendTheOriginAloneAcrossOriginsAndNothingToPlainHttp)
{
    auto fetcher = std::make_shared<ManualFetcher>();
    webView->setFetcher(fetcher);
    const std::string page = "https://web.zentho.test/h5/gift?token=secret&uid=9";
    webView->loadRequest(page);
    fetcher->answer(0,
        "<a id='same' href='/h5/next'>Next</a><a id='away' href='https://ads.example.test/land'>Ad</a>"
        "<a id='plain' href='http://ads.example.test/land'>Plain</a>");
    ASSERT_TRUE(runIdle());

    struct Case {
        const char* link;
        const char* referer;
    };
    // A null referer means that the header must be missing altogether, which is more than being
    // empty. That is why hasHeader is checked as well.
    for (Case item : { Case { "same", "https://web.zentho.test/h5/gift?token=secret&uid=9" },
             Case { "away", "https://web.zentho.test/" }, Case { "plain", nullptr } }) {
        SCOPED_TRACE(item.link);
        size_t before = fetcher->calls.size();
        ASSERT_TRUE(webView->tapElement(item.link));
        // The fetch is made on the turn of the tap, so the request can be read without running the
        // loop.
        ASSERT_EQ(fetcher->calls.size(), before + 1);
        const auto& sent = fetcher->calls.back()->request;
        EXPECT_EQ(navigation->actions.back().request.header("Referer"), item.referer ? item.referer : "");
        EXPECT_EQ(sent.hasHeader("Referer"), item.referer != nullptr);
        if (item.referer)
            EXPECT_EQ(sent.header("Referer"), item.referer);
        // Gives the load up before it commits, so the page with the three links stays and the next
        // round can tap it.
        webView->stopLoading();
    }

    // A same-origin link redirected to another host sends that host the origin alone.
    ASSERT_TRUE(webView->tapElement("same"));
    UI::WebResponse redirect;
    redirect.status = 302;
    redirect.location = "https://ads.example.test/land";
    // The completion runs at once and the view follows the redirect itself, so the list's last
    // call is already the new fetch.
    fetcher->calls.back()->completion(redirect);
    EXPECT_EQ(fetcher->calls.back()->request.url, "https://ads.example.test/land");
    // The first step was same-origin and carried the full address. The header is worked out anew
    // for the new host, or the token in the query would go along.
    EXPECT_EQ(fetcher->calls.back()->request.header("Referer"), "https://web.zentho.test/");
}

TEST_F(WebViewTest, EmbeddedFramesLoadAfterThePageAndPostAsSubFrames)
{
    auto fetcher = std::make_shared<ManualFetcher>();
    webView->setFetcher(fetcher);
    auto handler = std::make_shared<RecordingMessageHandler>();
    webView->configuration().userContentController->addScriptMessageHandler(handler, "aliPay");
    // Refuses by the address, so the page and the first frame pass and the second frame does not.
    navigation->refuse = [](const UI::NavigationAction& action) {
        return action.request.url.find("blocked") != std::string::npos;
    };
    const std::string page = "https://web.zentho.test/game/index.html?token=secret";
    webView->loadRequest(page);
    fetcher->answer(0,
        "<a id='pay' data-message-handler='aliPay' data-message-body='{}'>Pay</a>"
        "<iframe id='ad' src='https://ads.example.test/ad.html'></iframe>"
        "<iframe src='https://ads.example.test/blocked.html'></iframe>");
    // The frame's fetch keeps the loop busy until it is answered: turn until it is asked.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher->calls.size() < 2 && std::chrono::steady_clock::now() < giveUp)
        fixture.loop().runOnce();

    // The allowed frame is asked for as a sub-frame, with the page's origin as Referer; the
    // refused one is never fetched.
    ASSERT_EQ(fetcher->calls.size(), 2u);
    EXPECT_EQ(fetcher->calls[1]->request.url, "https://ads.example.test/ad.html");
    EXPECT_EQ(fetcher->calls[1]->request.header("Referer"), "https://web.zentho.test/");
    // One action for the page and one for each frame. The refused frame is asked about too, it
    // just leads to no fetch.
    ASSERT_EQ(navigation->actions.size(), 3u);
    EXPECT_TRUE(navigation->actions[0].targetFrameIsMainFrame);
    EXPECT_FALSE(navigation->actions[1].targetFrameIsMainFrame);
    EXPECT_FALSE(navigation->actions[2].targetFrameIsMainFrame);
    // The refused frame keeps its place in the list, so the index of a frame follows the page and
    // not what was allowed.
    ASSERT_EQ(webView->subFrames().size(), 2u);
    EXPECT_FALSE(webView->subFrames()[0].loaded);
    EXPECT_FALSE(webView->tapElement("Win")) << "a frame not loaded yet has no elements";
    fetcher->answer(1, "<a id='ad-pay' data-message-handler='aliPay' data-message-body='{\"x\":1}'>Win</a>");
    ASSERT_TRUE(runIdle());
    EXPECT_TRUE(webView->subFrames()[0].loaded);
    EXPECT_EQ(webView->url().utf8(), page) << "a frame never becomes the page";

    ASSERT_TRUE(webView->tapElement("pay"));
    // The same call reaches elements inside a loaded frame. Its message carries the frame's own
    // address, so a handler can tell the page from an embedded one.
    ASSERT_TRUE(webView->tapElement("ad-pay"));
    ASSERT_EQ(handler->messages.size(), 2u);
    EXPECT_TRUE(handler->messages[0].isMainFrame);
    EXPECT_EQ(handler->messages[0].frameURL, page);
    EXPECT_FALSE(handler->messages[1].isMainFrame);
    EXPECT_EQ(handler->messages[1].frameURL, "https://ads.example.test/ad.html");

    // A new page drops the frames of the old one, and a late frame answer with them.
    webView->loadRequest("https://web.zentho.test/two");
    // The page was call 0 and the allowed frame call 1. The refused frame took no index, so the
    // new page is call 2.
    fetcher->answer(2, "<p>two</p>");
    ASSERT_TRUE(runIdle());
    EXPECT_TRUE(webView->subFrames().empty());
    // The button went away with the old page's frame and can no longer be found or post a message.
    EXPECT_FALSE(webView->tapElement("ad-pay"));
}

TEST(DefaultWebFetcher, DataAddresses)
{
    // The escapes in the body are decoded, %3C to "<" and %2F to "/", and the charset is left out
    // of the MIME type.
    auto plain = UI::DefaultWebFetcher::decodeDataURL("data:text/html;charset=utf-8,%3Ctitle%3EX%3C%2Ftitle%3E");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->mimeType, "text/html");
    EXPECT_EQ(plain->body, "<title>X</title>");
    auto base64 = UI::DefaultWebFetcher::decodeDataURL("data:;base64,aGk=");
    ASSERT_TRUE(base64.has_value());
    // An address that names no type counts as text/plain.
    EXPECT_EQ(base64->mimeType, "text/plain");
    EXPECT_EQ(base64->body, "hi");
    // Without a comma there is no point where the data begins, and %G1 is not a hex escape. Both
    // give no response instead of a damaged body.
    EXPECT_FALSE(UI::DefaultWebFetcher::decodeDataURL("data:text/plain").has_value());
    EXPECT_FALSE(UI::DefaultWebFetcher::decodeDataURL("data:,%G1").has_value());
}

}
