/*
 * Checks how a web view behaves with no engine attached, and the address and markup helpers beside
 * it. A navigation is first validated, then put to the policy, then started, and it fails on a
 * later turn of the run loop, so tests look at the state before and after running the loop. A
 * recorder set as navigation delegate writes down what it is asked and told. The helper tests are
 * plain tables of input and expected result.
 */
#include "platform/ui/WebView.h"
#include "platform/foundation/Application.h"
#include "platform/ui/HtmlMarkup.h"
#include "platform/ui/WebAddress.h"
#include "tests/support/WebViewRecorder.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

// The web view's pages are shown by the web engine: tests/platform/web/WebViewTest.cpp. Here what holds
// without one.
namespace WebViewTests {

// Members are built in the order of declaration, so the environment and window exist before the
// web view and are destroyed after it. The fixture also holds the recorder, which lets tests read
// it after the view is gone.
class WebViewWithoutEngineTest : public testing::Test {
protected:
    WebViewWithoutEngineTest()
    {
        webView = UI::WebView::make({ 0, 64, 320, 416 });
        fixture.window->addSubview(webView);
        webView->setNavigationDelegate(navigation);
    }

    // True means the loop came to rest. Tests assert it, so a navigation that kept the loop busy
    // would fail them.
    bool runIdle() { return fixture.loop().runUntilIdle(); }

    UiTests::UiFixture fixture;
    std::shared_ptr<TestSupport::WebViewRecorder> navigation { std::make_shared<TestSupport::WebViewRecorder>() };
    std::shared_ptr<UI::WebView> webView;
};

// Every navigation still asks the policy; an allowed one starts and fails on a later turn: a page
// because no engine shows it, an install link after it went to the application, any other
// scheme as unsupported.
TEST_F(WebViewWithoutEngineTest, AllowedNavigationsFailProvisionally)
{
    // One web view goes through the rows in turn, so a row also shows that the failure before it
    // left nothing in the way of a new load.
    struct Case {
        const char* url;
        int code;
        bool opened;
    };
    const Case cases[] = {
        { "https://web.zentho.test/page", UI::WebError::cannotConnectToHost, false },
        { "file:///tmp/page.html", UI::WebError::cannotConnectToHost, false },
        { "itms-services://?action=download-manifest&url=https://web.zentho.test/a.plist", UI::WebError::frameLoadInterrupted, true },
        { "weixin://wap/pay?prepayid=1", UI::WebError::unsupportedURL, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.url);
        navigation->events.clear();
        navigation->failures.clear();
        // The application's list grows over the rows, so the check compares it with the count
        // taken here. Only the install link adds one.
        size_t opened = Fnd::Application::shared().openedURLs().size();
        ASSERT_TRUE(webView->loadRequest(test.url));
        EXPECT_TRUE(webView->isLoading());
        EXPECT_EQ(webView->url(), test.url);
        EXPECT_EQ(navigation->events, (std::vector<std::string> { std::string("allow ") + test.url, "start" }))
            << "the failure comes on a later turn";
        ASSERT_TRUE(runIdle());
        EXPECT_EQ(navigation->events.back(), "fail " + std::to_string(test.code));
        EXPECT_FALSE(webView->isLoading());
        EXPECT_EQ(webView->estimatedProgress(), 1.0);
        // While loading, the address is the one asked for. After the failure it is nil again,
        // because no page was ever shown, though progress still ends at 1.0.
        EXPECT_TRUE(webView->url().isNil());
        EXPECT_EQ(Fnd::Application::shared().openedURLs().size(), opened + (test.opened ? 1 : 0));
        EXPECT_EQ(webView->engine(), nullptr);
    }
    // Failed navigations leave no history behind, so there is no current item and nothing to go
    // back to.
    EXPECT_FALSE(webView->canGoBack());
    EXPECT_FALSE(webView->goBack());
    EXPECT_FALSE(webView->currentItem());
}

// Separates two ways of not starting. An invalid address makes loadRequest return false before the
// policy is asked, while a refused one is valid, returns true and is recorded as cancelled.
TEST_F(WebViewWithoutEngineTest, RefusedAndInvalidAddressesStartNothing)
{
    EXPECT_FALSE(webView->loadRequest("https://web.zentho.test/a page?name=中 文"));
    EXPECT_FALSE(webView->loadRequest("no scheme"));
    EXPECT_TRUE(navigation->actions.empty());
    // Invalid addresses are still noted as requested, although no action reached the policy.
    EXPECT_EQ(webView->requestedURLs().size(), 2u);

    navigation->refuse = [](const UI::NavigationAction&) { return true; };
    ASSERT_TRUE(webView->loadRequest("itms-services://?action=download-manifest"));
    // Markup loaded directly goes through the policy too, with its base address as the address of
    // the action.
    webView->loadHTMLString("<p>x</p>", Fnd::Str("https://web.zentho.test/"));
    ASSERT_TRUE(runIdle());
    EXPECT_EQ(navigation->events,
        (std::vector<std::string> { "cancel itms-services://?action=download-manifest", "cancel https://web.zentho.test/" }));
    EXPECT_TRUE(webView->url().isNil());
    // Progress stays at 0.0 because nothing started, unlike a started navigation that fails and
    // ends at 1.0.
    EXPECT_EQ(webView->estimatedProgress(), 0.0);
    EXPECT_TRUE(Fnd::Application::shared().openedURLs().empty());

    // A reload asks for the address last asked for.
    webView->reload();
    EXPECT_EQ(navigation->actions.back().navigationType, UI::NavigationType::Reload);
    EXPECT_EQ(navigation->actions.back().request.url, "https://web.zentho.test/");
}

TEST_F(WebViewWithoutEngineTest, ANewerNavigationCancelsTheOneInFlightAndLeavingFreesTheLoop)
{
    webView->loadRequest("itms-services://?action=first");
    webView->loadRequest("https://web.zentho.test/second");
    // The cancellation is reported inside the second loadRequest, before the loop runs. The busy
    // count is 1 and not 2, so the cancelled navigation has given its share back.
    ASSERT_EQ(navigation->failures.size(), 1u);
    EXPECT_EQ(navigation->failures[0].code, UI::WebError::cancelled);
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transfer), 1);
    ASSERT_TRUE(runIdle());
    EXPECT_TRUE(Fnd::Application::shared().openedURLs().empty()) << "the cancelled install link never went";
    ASSERT_EQ(navigation->failures.size(), 2u);
    EXPECT_EQ(navigation->failures[1].code, UI::WebError::cannotConnectToHost);

    bool scriptAnswered = false;
    std::optional<UI::WebError> scriptError;
    // The callback captures locals by reference, so it has to be answered before the test returns.
    // The run further down sees to that.
    webView->evaluateJavaScript("x()", [&](const Fnd::Json&, const std::optional<UI::WebError>& error) {
        scriptAnswered = true;
        scriptError = error;
    });
    EXPECT_FALSE(scriptAnswered) << "never on the calling turn";
    webView->loadRequest("https://web.zentho.test/third");
    std::weak_ptr<UI::WebView> weak = webView;
    // Removing the view drops the window's hold on it and the reset drops the fixture's. The weak
    // pointer then shows whether a pending navigation or script call still keeps it alive.
    webView->removeFromSuperview();
    webView.reset();
    ASSERT_TRUE(runIdle()) << "the navigation in flight no longer keeps the loop busy";
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(scriptAnswered);
    ASSERT_TRUE(scriptError);
    EXPECT_EQ(scriptError->code, UI::WebError::javaScriptError);
    // The script call is still answered after the view is gone, but the third navigation ends
    // silently: its last event is "start", with no failure after it.
    EXPECT_EQ(navigation->events.back(), "start");
}

// Depth is the deepest nesting, not the number of tags, so two div elements side by side give 1.
// Elements such as p, li, br and img do not count, nor do self-closed tags or anything inside a
// comment.
TEST(HtmlMarkup, NestingDepthCountsOnlyElementsThatNest)
{
    struct Case {
        const char* html;
        int depth;
    };
    // In the script row only the script element itself counts. The tags within its text are
    // ignored, as is the "<" of the comparison.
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
        EXPECT_EQ(UI::HtmlMarkup::nestingDepth(c.html), c.depth) << c.html;
}

// Runs of spaces shrink to one, line ends are trimmed and empty lines vanish, while a line break
// between two texts stays. Anything from "<" to ">" is dropped, even "< b >", so "a < b > c"
// leaves "a c".
TEST(HtmlMarkup, PlainTextDropsTagsAndEmptyLines)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        { "<p>a  <b>b</b></p>\n\n  <div>c</div>  ", "a b\nc" },
        { "no markup", "no markup" },
        { "a < b > c", "a c" },
        { "", "" },
        { "<title>T</title>\t\n<br>", "T" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::HtmlMarkup::plainText(c.html), c.text) << c.html;
}

// A scheme starts with a letter and may go on with digits, "+", "." and "-" up to the colon, with
// no slashes needed after it. A leading digit, an empty name or a missing colon gives an empty
// result.
TEST(WebAddress, SchemeIsLowerCaseAndEmptyWithoutOne)
{
    struct Case {
        const char* address;
        const char* scheme;
    };
    const Case cases[] = {
        { "HTTPS://web.zentho.test/", "https" },
        { "itms-services://?action=x", "itms-services" },
        { "a+b.c-d:rest", "a+b.c-d" },
        { "1http://x", "" },
        { ":no", "" },
        { "/path/only", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI::WebAddress::scheme(c.address), c.scheme) << c.address;
}

}
