/*
 * Runs the web screen against pages from a test server that plays a platform host and a foreign
 * one. It covers the session parameters added to the address, the script bridge with its user,
 * router and share messages, the way back and out, the reload after a login, the progress bar and
 * the release of the screen. Messages and page loads finish asynchronously, so tests wait for a
 * visible effect before they assert. Where nothing should happen, a message that does get an
 * answer is often sent last, and the complete list of answers is compared.
 */
#include "account/LoginVC.h"
#include "screenparts/web/QJWebVC.h"
#include "platform/foundation/Json.h"
#include "platform/services/PasteboardStandIn.h"
#include "platform/services/ShareSheetStandIn.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "recharge/RechargeVC.h"
#include "platform/ui/WebUIDelegate.h"
#include "tests/screenparts/web/WebScreenFixture.h"

namespace WebScreenTests {

class QJWebVCTest : public WebScreenFixture {
protected:
    // The address has to be set before the push, because the screen builds its request once, when
    // it loads. The wait uses EXPECT since a fatal ASSERT cannot be used in a function that
    // returns a value.
    std::shared_ptr<QJWebVC> openPushed(const std::string& url)
    {
        auto web = QJWebVC::make();
        web->webURL = url;
        navigation->pushViewController(web, false);
        settle();
        EXPECT_TRUE(TestSupport::waitForPage(*web->web()));
        return web;
    }
    std::shared_ptr<QJWebVC> openPresented(const std::string& url)
    {
        auto web = QJWebVC::make();
        web->webURL = url;
        // The value "1" tells the screen that it was presented, so that closing dismisses it
        // instead of popping it. It needs a navigation controller of its own for its bar.
        web->backFlag = "1";
        auto wrapper = BaseNavVC::make(web);
        wrapper->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        tabs->presentViewController(wrapper, false);
        settle();
        EXPECT_TRUE(TestSupport::waitForPage(*web->web()));
        return web;
    }
    // The page's own script posts to the bridge.
    static void post(QJWebVC& web, const std::string& body)
    {
        EXPECT_TRUE(TestSupport::postFromPage(*web.web(), QJWebVC::bridgeName, Fnd::Json(body)));
    }
    // What getUser(...) has received in the page's main frame.
    static std::vector<std::string> answers(QJWebVC& web)
    {
        std::vector<std::string> received;
        // A page that has recorded nothing has no answers variable; the fallback turns that into
        // an empty list. A script that yields no result ends up as an empty vector too.
        auto list = TestSupport::runInPage(*web.web(), "window.answers || []");
        for (size_t i = 0; list && i < list->size(); ++i)
            received.push_back((*list)[i].text());
        return received;
    }
    // A count of 0 is met at once, and more answers than asked for also pass, so callers compare
    // the exact list afterwards.
    static bool answered(QJWebVC& web, size_t count)
    {
        return TestSupport::waitUntil([&] { return answers(web).size() >= count; });
    }
    // Path and query of the newest request the server has received, or an empty string before the
    // first one.
    std::string lastTarget() const
    {
        auto requests = server.requests();
        return requests.empty() ? std::string() : requests.back().target;
    }
};

TEST_F(QJWebVCTest, AddressCarriesTheRememberedSessionOnlyToPlatformHosts)
{
    struct Case {
        const char* name;
        bool platform;
        const char* path;
        bool remembered;
        const char* expected;
    };
    // The token "t/k+n x" must arrive percent-encoded, as an unescaped plus could be read as a
    // space. With nobody remembered both parameters are still sent, with an empty token and uid 0.
    const Case cases[] = {
        { "query joined with &", true, "/page?a=1", true, "/page?a=1&token=t%2Fk%2Bn%20x&uid=42" },
        { "no query: ? added", true, "/page", true, "/page?token=t%2Fk%2Bn%20x&uid=42" },
        { "nobody remembered", true, "/page", false, "/page?token=&uid=0" },
        { "foreign host gets nothing", false, "/page?a=1", true, "/page?a=1" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The remembered account outlives a row, so the row without one has to log it out
        // explicitly.
        if (test.remembered)
            rememberAutoLogin(42, "t/k+n x");
        else
            DBHelper().logout("amy");
        auto web = openPushed(test.platform ? platformPage(test.path) : foreignPage(test.path));
        EXPECT_EQ(lastTarget(), test.expected);
        // The title names the path without the query, which shows that the page itself was loaded
        // and not just requested.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return web->web()->title() == "Page /page"; }));
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(QJWebVCTest, APlainHttpPlatformAddressCarriesNoSession)
{
    // The host is the same as in the https case below, so the scheme alone decides, with or
    // without a port.
    for (const char* address : { "http://web.zentho.test/page?a=1", "http://web.zentho.test:8080/page" })
        EXPECT_EQ(QJWebVC::pageAddress(Fnd::Str(address), Fnd::Str("tk"), 42), address);
    EXPECT_EQ(QJWebVC::pageAddress(Fnd::Str("https://web.zentho.test/page"), Fnd::Str("tk"), 42),
        "https://web.zentho.test/page?token=tk&uid=42");

    // The bridge answers a frame by its own address: a plain http frame of a platform host
    // never gets the user.
    logIn(42, "tok");
    auto web = openPushed(platformPage("/p"));
    // The messages are built by hand because the frame address has to differ from that of the page
    // really loaded. The http frame asks first, which fixes the order of the two answers.
    for (const std::string& frame : { std::string("http://web.zentho.test/p"), platformPage("/p") }) {
        UI::ScriptMessage message;
        message.name = QJWebVC::bridgeName;
        message.body = Fnd::Json(R"({"page_type":"getUserInfo","param":{"isShowLoginView":"1"}})");
        message.frameURL = frame;
        web->didReceiveScriptMessage(*web->web()->configuration().userContentController, message);
    }
    ASSERT_TRUE(answered(*web, 2));
    EXPECT_EQ(answers(*web), (std::vector<std::string> { "no_login", "42#tok" }));
    // The http frame asked for the login view as well, yet none may open, since a user is logged
    // in and only the frame was refused.
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

// The answer runs as script in the main frame. A frame of the main frame's origin asks with
// its own address; a frame of another origin cannot reach the bridge at all, so a page of
// another host that embeds a platform frame never receives the token, and its own asking gets
// "no_login".
TEST_F(QJWebVCTest, AFrameGetsTheUserOnlyInsideAPlatformPage)
{
    struct Case {
        const char* name;
        bool platformPage;
        const char* path;
        std::vector<std::string> afterFrame; // the main frame's answers once the frame asked
        const char* mainAnswer; // then the main frame asks
    };
    const Case cases[] = {
        { "platform frame in a foreign page", false, "/embeds-platform", {}, "no_login" },
        { "platform frame in a platform page", true, "/embeds-platform", { "42#tok" }, "42#tok" },
        { "foreign frame in a platform page", true, "/embeds-foreign", {}, "42#tok" },
    };
    logIn(42, "tok");
    // A host's certificate is trusted at its first page; a frame's first contact is not retried.
    for (const std::string& page : { platformPage("/p"), foreignPage("/p") }) {
        // One visit per host, so that the frames embedded later meet a host whose certificate is
        // already accepted.
        openPushed(page);
        navigation->popToRootViewController(false);
        settle();
    }
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto web = openPushed(test.platformPage ? platformPage(test.path) : foreignPage(test.path));
        // The page sets frameAsked once its frame has made its attempt. The result may be missing
        // while the page is still loading, so it is tested before it is read.
        ASSERT_TRUE(TestSupport::waitUntil([&] {
            auto asked = TestSupport::runInPage(*web->web(), "frameAsked");
            return asked && asked->boolValue();
        }));
        ASSERT_TRUE(answered(*web, test.afterFrame.size()));
        // The main frame asks last: every earlier message has had its answer by then.
        auto expected = test.afterFrame;
        // In the platform-in-platform row the list becomes "42#tok" twice, once for the frame and
        // once for the page. In the other rows the page's own answer stands alone, which proves
        // that the frame got none.
        expected.push_back(test.mainAnswer);
        post(*web, R"({"page_type":"getUserInfo","param":{"isShowLoginView":"0"}})");
        ASSERT_TRUE(answered(*web, expected.size()));
        EXPECT_EQ(answers(*web), expected);
        navigation->popToRootViewController(false);
        settle();
    }
}

// The page may use any font size and open windows from its scripts; the screen shows no
// dialog and no window for it.
TEST_F(QJWebVCTest, PagesMayOpenWindowsAndUseTinyTextButShowNoDialog)
{
    // Records the address of each window a page asks for and returns none, so the page stays
    // without a new window.
    class Windows : public UI::WebUIDelegate {
    public:
        std::vector<std::string> asked;
        std::shared_ptr<UI::WebView> createWebView(
            UI::WebView&, const UI::WebViewConfiguration&, const UI::NavigationAction& action) override
        {
            asked.push_back(action.request.url);
            return nullptr;
        }
    };
    auto web = openPushed(platformPage("/p"));
    // The value of the last expression comes back as the result. Text of 2px with line height 1
    // should be about 2 high; a minimum font size in the web view would push it past 5.
    auto height = TestSupport::runInPage(*web->web(),
        "var s = document.createElement('span'); s.style.fontSize = '2px'; s.style.lineHeight = '1';"
        "s.textContent = 'x'; document.body.appendChild(s); s.getBoundingClientRect().height");
    ASSERT_TRUE(height);
    EXPECT_LT(height->doubleValue(), 5) << "no minimum font size";

    // The script reaches its last expression only after alert has returned, so this also shows
    // that the page is not left blocked.
    auto afterAlert = TestSupport::runInPage(*web->web(), "alert('hello'); 'went on'");
    ASSERT_TRUE(afterAlert);
    EXPECT_EQ(afterAlert->text(), "went on");
    EXPECT_EQ(tabs->presentedViewController(), nullptr);

    // A script opens a window without a tap: the web view asks for it; the screen gives none.
    auto windows = std::make_shared<Windows>();
    // The recorder takes the screen's place as delegate just long enough to prove that the request
    // arrives; without that, the null result below could also mean that the web view never asked.
    web->web()->setUIDelegate(windows);
    ASSERT_TRUE(TestSupport::runInPage(*web->web(), "window.open('/two'); true"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !windows->asked.empty(); }));
    EXPECT_EQ(windows->asked, std::vector<std::string> { platformPage("/two") });
    // The screen becomes the delegate again, so that the next call tests its own answer.
    web->web()->setUIDelegate(std::weak_ptr<UI::WebUIDelegate>(web));
    auto opened = TestSupport::runInPage(*web->web(), "window.open('/two') === null");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->boolValue());
    settle();
    // The page was not navigated away either. Nobody was remembered, hence the empty token and uid
    // 0 in its address.
    EXPECT_EQ(web->web()->url(), platformPage("/p?token=&uid=0"));
    EXPECT_EQ(navigation->topViewController(), web);
}

TEST_F(QJWebVCTest, AnAddressThatIsNoUrlLoadsNothing)
{
    auto web = openPushed("https://web.zentho.test/a page with spaces");
    // The spaces make the address invalid, so no request leaves the client, while the screen still
    // sets up its progress bar.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(web->web()->url().isNil());
    EXPECT_EQ(web->progress->superview(), web->view());
}

TEST_F(QJWebVCTest, GetUserInfoAnswersThroughTheScript)
{
    struct Case {
        const char* name;
        bool platform;
        bool loggedIn;
        const char* token;
        const char* body;
        const char* script; // what getUser receives; nullptr: nothing
        bool loginShown;
    };
    // The token with quotes and a backslash has to be escaped when it is put into the answering
    // script, or it would end the string literal early. The foreign row is logged in and asks for
    // the login view, and still gets only "no_login".
    const Case cases[] = {
        { "logged in", true, true, "tok", R"({"page_type":"getUserInfo","param":{"isShowLoginView":"1"}})", "42#tok", false },
        { "quote in the token is escaped", true, true, "a'b\"c\\", R"({"page_type":"getUserInfo","param":{}})",
            "42#a'b\"c\\", false },
        { "logged out, no login asked", true, false, "", R"({"page_type":"getUserInfo","param":{"isShowLoginView":"0"}})",
            "no_login", false },
        { "logged out, login asked", true, false, "", R"({"page_type":"getUserInfo","param":{"isShowLoginView":"1"}})", nullptr, true },
        { "foreign page never gets the user", false, true, "tok", R"({"page_type":"getUserInfo","param":{"isShowLoginView":"1"}})",
            "no_login", false },
    };
    // The cases of one host share its page, opened logged out; each starts with no answers.
    std::shared_ptr<QJWebVC> web;
    bool webIsPlatform = false;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The user is cleared before a page is opened because a screen opened while logged in
        // reloads as it appears, and a reload would wipe the answers kept in the page.
        TempData::setuserdata(nullptr);
        // A new page is opened only when the host changes; with the foreign row last, two pages
        // serve all five rows.
        if (!web || webIsPlatform != test.platform) {
            navigation->popToRootViewController(false);
            settle();
            web = openPushed(test.platform ? platformPage("/p") : foreignPage("/p"));
            webIsPlatform = test.platform;
        }
        ASSERT_TRUE(TestSupport::runInPage(*web->web(), "window.answers = []; true"));
        if (test.loggedIn)
            logIn(42, test.token);
        post(*web, test.body);
        if (test.script) {
            ASSERT_TRUE(answered(*web, 1));
            EXPECT_EQ(answers(*web), std::vector<std::string> { test.script });
        } else {
            // No answer will come in this row, so the login screen is the event to wait for; only
            // after it can the empty list be trusted to be final.
            ASSERT_TRUE(TestSupport::waitUntil([&] { return tabs->presentedViewController() != nullptr; }));
            settle();
            EXPECT_TRUE(answers(*web).empty());
        }
        auto presented = tabs->presentedViewController();
        EXPECT_EQ(presented != nullptr, test.loginShown);
        if (presented) {
            // The login screen has to go before the next row, which would otherwise find it still
            // presented.
            tabs->dismissViewController(false);
        }
        settle();
        EXPECT_EQ(navigation->topViewController(), web);
    }
}

TEST_F(QJWebVCTest, APageElementPostsToTheBridge)
{
    logIn(7, "abc");
    auto web = openPushed(platformPage("/p"));
    // Here a tap on the page's own element sends the message, so the path from the page's handler
    // to the bridge is covered, unlike with post, which injects the call.
    ASSERT_TRUE(TestSupport::tapInPage(*web->web(), "who"));
    ASSERT_TRUE(answered(*web, 1));
    EXPECT_EQ(answers(*web), std::vector<std::string> { "7#abc" });
}

TEST_F(QJWebVCTest, MalformedMessagesAreIgnored)
{
    logIn(7, "abc");
    auto web = openPushed(platformPage("/p"));
    for (const char* body : { "not json", "[1,2]", R"({"param":{}})", R"({"page_type":null})", "" })
        post(*web, body);
    // Body and frame address would be accepted, so the handler name is the one reason to ignore
    // this message.
    UI::ScriptMessage other;
    other.name = "OtherHandler";
    other.body = Fnd::Json(R"({"page_type":"getUserInfo"})");
    other.frameURL = platformPage("/p");
    web->didReceiveScriptMessage(*web->web()->configuration().userContentController, other);
    // The same request sent as an object instead of JSON text must go unanswered too; the bridge
    // reads text bodies.
    EXPECT_TRUE(TestSupport::postFromPage(
        *web->web(), QJWebVC::bridgeName, Fnd::Json::object({ { "page_type", "getUserInfo" } })));
    // A good message last: once it is answered, every one before it has been read.
    post(*web, R"({"page_type":"getUserInfo","param":{}})");
    ASSERT_TRUE(answered(*web, 1));
    settle();
    EXPECT_EQ(answers(*web), std::vector<std::string> { "7#abc" });
    EXPECT_EQ(navigation->topViewController(), web);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
}

TEST_F(QJWebVCTest, RouterPageTypeOpensItsTargetPushed)
{
    logIn(7, "abc");
    auto web = openPushed(platformPage("/p"));
    post(*web, R"({"page_type":"gold","param":{}})");
    // The message crosses from the page asynchronously, so the push is awaited before the top
    // screen is examined.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return navigation->topViewController() != web; }));
    settle();
    auto top = navigation->topViewController();
    ASSERT_NE(std::dynamic_pointer_cast<RechargeVC>(top), nullptr);
    // A pushed screen must not carry the "1" that openPresented sets, or its back button would try
    // to dismiss instead of pop.
    EXPECT_NE(std::static_pointer_cast<BaseVC>(top)->backFlag, "1");
    EXPECT_EQ(tabs->presentedViewController(), nullptr);

    // Logged out the router's login gate opens the login flow instead.
    navigation->popToRootViewController(false);
    settle();
    TempData::setuserdata(nullptr);
    web = openPushed(platformPage("/p"));
    post(*web, R"({"page_type":"gold","param":{}})");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return tabs->presentedViewController() != nullptr; }));
    settle();
    // The login flow is presented over the page, which stays on top of the navigation stack.
    EXPECT_EQ(navigation->topViewController(), web);
    EXPECT_NE(tabs->presentedViewController(), nullptr);
}

TEST_F(QJWebVCTest, ShareOpensTheSheetAndCopiesWhenItDoesNotComplete)
{
    auto& sheet = Svc::ShareSheetStandIn::shared();
    struct Case {
        const char* name;
        Svc::Outcome outcome;
        const char* body;
        const char* sharedText;
        const char* sharedUrl; // nullptr: the default link
        const char* copied; // nullptr: nothing copied, no toast
    };
    const Case cases[] = {
        { "completed", Svc::Outcome::success(), R"({"page_type":"webviewshare","param":{"text":"Hi ","url":"https://x.test/g"}})",
            "Hi ", "https://x.test/g", nullptr },
        { "cancelled", Svc::Outcome::cancel(), R"({"page_type":"webviewshare","param":{"text":"Hi ","url":"https://x.test/g"}})",
            "Hi ", "https://x.test/g", "Hi https://x.test/g" },
        { "failed, defaults", Svc::Outcome::failure(3, "no"), R"js({"page_type":"webviewshare","param":{"text":"(null)"}})js",
            "我发现一款牛爆的游戏盒子。快来和我一起玩游戏吧！", nullptr, "(null)(null)" },
    };
    logIn(7, "abc");
    auto web = openPushed(platformPage("/p"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Emptied for each row, so that a copy left by the row before cannot satisfy or spoil the
        // check.
        Svc::PasteboardStandIn::shared().setString({});
        sheet.setOutcome(test.outcome);
        // The counter runs on across rows, so the wait looks for one more call than before. The
        // outcome has to be set before the message is posted.
        int before = sheet.callCount("present");
        post(*web, test.body);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return sheet.callCount("present") == before + 1; }));
        auto call = sheet.lastCall("present");
        EXPECT_EQ(call.arguments["text"].text(), test.sharedText);
        if (test.sharedUrl)
            EXPECT_EQ(call.arguments["url"].text(), test.sharedUrl);
        else
            EXPECT_EQ(call.arguments["url"].text(), QJWebVC::defaultShareLink());
        EXPECT_TRUE(call.arguments["hasImage"].boolValue());
        EXPECT_EQ(call.arguments["excludedActivityTypes"].size(), 7u);
        // The toast is looked up before settle at the end of the row, which would let its time run
        // out.
        auto toast = driver->viewWithText("分享失败，内容已复制，可用其他方式分享给好友", false);
        if (test.copied) {
            EXPECT_EQ(Svc::Pasteboard::general().string(), test.copied);
            EXPECT_NE(toast, nullptr);
        } else {
            EXPECT_TRUE(Svc::Pasteboard::general().string().isNil());
            EXPECT_EQ(toast, nullptr);
        }
        settle();
    }
    EXPECT_NE(QJWebVC::defaultShareLink().find("tgid="), std::string::npos);

    // Logged out: the login flow, no sheet.
    TempData::setuserdata(nullptr);
    int before = sheet.callCount("present");
    post(*web, R"({"page_type":"webviewshare","param":{"text":"a","url":"b"}})");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return tabs->presentedViewController() != nullptr; }));
    settle();
    // The count is compared after settle, so a sheet that came late would still be noticed.
    EXPECT_EQ(sheet.callCount("present"), before);
    EXPECT_NE(tabs->presentedViewController(), nullptr);
}

TEST_F(QJWebVCTest, BackGoesThroughTheHistoryThenCloses)
{
    // Pushed: back pops once the history is used up.
    auto web = openPushed(platformPage("/one"));
    // Without history there is only the back button; the close button joins it after the first
    // step back.
    ASSERT_EQ(web->navigationItem()->leftBarButtonItems().size(), 1u);
    EXPECT_EQ(web->navigationItem()->leftBarButtonItem(), web->backItem());
    for (const auto& item : { web->backItem(), web->closeItem() }) {
        ASSERT_TRUE(item->customView());
        EXPECT_EQ(item->customView()->frame().size, Gfx::Size(40, 44));
    }
    ASSERT_TRUE(TestSupport::tapInPage(*web->web(), "next"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return web->web()->title() == "Page /two"; }));
    ASSERT_TRUE(TestSupport::waitForPage(*web->web()));

    // This step stays inside the web view: /two goes back to /one and the screen remains on top.
    // With the history used up, the next call pops the screen.
    web->back();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return web->web()->title() == "Page /one"; }));
    settle();
    EXPECT_EQ(web->navigationItem()->leftBarButtonItems(),
        (std::vector<std::shared_ptr<UI::BarButtonItem>> { web->backItem(), web->closeItem() }));
    EXPECT_EQ(navigation->topViewController(), web);

    web->back();
    settle();
    EXPECT_EQ(navigation->topViewController(), home);

    // Presented with backFlag "1": close dismisses whatever the history.
    std::weak_ptr<QJWebVC> weakWeb = web;
    // The test's own reference is dropped so that the weak pointer shows whether the popped screen
    // is really released.
    web.reset();
    settle();
    EXPECT_TRUE(weakWeb.expired());
    auto presented = openPresented(platformPage("/one"));
    ASSERT_TRUE(TestSupport::tapInPage(*presented->web(), "next"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return presented->web()->title() == "Page /two"; }));
    ASSERT_TRUE(TestSupport::waitForPage(*presented->web()));
    // Establishes that there is history left, so the dismissal below shows close ignoring it where
    // back would step to /one.
    EXPECT_TRUE(presented->web()->canGoBack());
    presented->close();
    settle();
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(QJWebVCTest, ReloadsOnceAfterALogin)
{
    auto web = openPushed(platformPage("/p"));
    ASSERT_EQ(server.requestCount(), 1);
    // Covers the page with a blank screen and uncovers it, which makes it appear again. A failing
    // ASSERT in the lambda leaves only the lambda, not the test.
    auto cover = [&] {
        navigation->pushViewController(BaseVC::make(), false);
        settle();
        navigation->popViewController(false);
        settle();
        ASSERT_TRUE(TestSupport::waitForPage(*web->web()));
    };
    cover();
    EXPECT_EQ(server.requestCount(), 1) << "still logged out";
    logIn(5, "tk");
    cover();
    EXPECT_EQ(server.requestCount(), 2);
    // The login state is remembered as 1, which is how the next appearance knows that it has
    // already reloaded.
    EXPECT_EQ(web->loginState, 1);
    cover();
    EXPECT_EQ(server.requestCount(), 2) << "only once";
    EXPECT_EQ(lastTarget(), "/p?token=&uid=0") << "the reload uses the address built on load";

    // The login screen's callback reloads while a user is logged in.
    web->loginSuccess();
    ASSERT_TRUE(TestSupport::waitForPage(*web->web()));
    EXPECT_EQ(server.requestCount(), 3);
    TempData::setuserdata(nullptr);
    // Without a user the callback must not reload, so the request count stays at 3.
    web->loginSuccess();
    ASSERT_TRUE(TestSupport::waitForPage(*web->web()));
    EXPECT_EQ(server.requestCount(), 3);

    // A screen opened by a logged-in user reloads as it first appears.
    navigation->popToRootViewController(false);
    settle();
    logIn(5, "tk");
    EXPECT_EQ(openPushed(platformPage("/q"))->loginState, 1);
}

TEST_F(QJWebVCTest, ProgressBarAndTitleFollowTheWebView)
{
    // Holding the server's reply keeps the page loading while the start state is examined.
    // openPushed cannot be used here, since it waits for the page to finish.
    server.hold();
    auto web = QJWebVC::make();
    web->webURL = platformPage("/slow");
    navigation->pushViewController(web, false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount() >= 1; }));
    auto& bar = web->progress;
    ASSERT_NE(bar, nullptr);
    // The bar lies on the top edge of the web view: both start at 88, and the web view takes the
    // remaining 812 - 88 = 724 points.
    EXPECT_EQ(bar->frame(), Gfx::Rect(0, 44 + 44, 375, 1));
    EXPECT_EQ(web->web()->frame(), Gfx::Rect(0, 88, 375, 812 - 88));
    // The start came before the screen observed the web view.
    EXPECT_DOUBLE_EQ(bar->progress(), 0);
    EXPECT_TRUE(web->title().isNil());
    EXPECT_EQ(bar->progressTintColor(), Gfx::Color::rgb(0x288DFF));
    // The bar as the screen left it after each change of the web view's progress.
    std::vector<double> shown;
    // Relies on this observer running after the one the screen registered earlier; called first,
    // it would read the bar before its update.
    web->web()->observeEstimatedProgress([&](UI::WebView&, double, double) { shown.push_back(bar->progress()); });

    server.release();
    ASSERT_TRUE(TestSupport::waitForPage(*web->web()));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return web->title() == "Page /slow"; }));
    ASSERT_FALSE(shown.empty());
    EXPECT_DOUBLE_EQ(shown.back(), 1);
    // The alpha has its final value as soon as the fade begins, while the progress stays at 1
    // until the fade is over, so the bar does not visibly jump back.
    EXPECT_DOUBLE_EQ(bar->alpha(), 0) << "fading out";
    settle();
    EXPECT_DOUBLE_EQ(bar->progress(), 0) << "reset when the fade ended";
}

TEST_F(QJWebVCTest, LeavingTheScreenReleasesIt)
{
    auto web = openPushed(platformPage("/p"));
    std::weak_ptr<QJWebVC> weak = web;
    std::weak_ptr<UI::WebView> weakView = web->web();
    // The controller is kept alive on purpose, because the web view that owned it is expected to
    // be gone when its handler is checked.
    auto controller = web->web()->configuration().userContentController;
    // Must come before the check, as this reference alone would keep the screen alive after the
    // pop.
    web.reset();
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weakView.expired());
    EXPECT_FALSE(controller->hasHandler(QJWebVC::bridgeName));
}

}
