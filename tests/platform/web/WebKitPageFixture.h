/*
 * Records what a web view reports while real pages load, so that tests can compare it with what
 * they expect. One recorder serves as navigation delegate, UI delegate and script message handler,
 * and appends each callback to plain lists. The fixture installs the engine, puts a view in a
 * window and hands it that recorder; a test then writes a page, loads it, and waits on the
 * fixture's loop until the lists show the outcome. The lists keep growing until a test clears
 * them.
 */
#pragma once

#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebPageEngine.h"
#include "platform/ui/WebUIDelegate.h"
#include "platform/ui/WebView.h"
#include "platform/web/WebKitPageEngine.h"
#include "tests/support/TurnUntil.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string_view>

namespace WebKitPageEngineTests {

class Recorder : public UI::WebNavigationDelegate, public UI::WebUIDelegate, public UI::ScriptMessageHandler {
public:
    std::vector<std::string> events;
    std::vector<UI::NavigationAction> actions;
    std::vector<UI::ScriptMessage> messages;
    std::vector<std::string> alerts;
    // Left empty, it lets every navigation through; a test sets it to choose which ones are
    // cancelled.
    std::function<bool(const UI::NavigationAction&)> refuse;
    int terminations { 0 };

    void decidePolicyForNavigationAction(UI::WebView&, const UI::NavigationAction& action, DecisionHandler handler) override
    {
        // Recorded before the decision, so refused navigations count in the list too.
        actions.push_back(action);
        // The first check matters: calling an empty std::function throws.
        bool cancel = refuse && refuse(action);
        handler(cancel ? UI::NavigationActionPolicy::Cancel : UI::NavigationActionPolicy::Allow);
    }
    void didStartProvisionalNavigation(UI::WebView&) override { events.push_back("start"); }
    void didFailProvisionalNavigation(UI::WebView&, const UI::WebError& error) override
    {
        events.push_back("fail " + std::to_string(error.code));
    }
    void didCommitNavigation(UI::WebView&) override { events.push_back("commit"); }
    void didFinishNavigation(UI::WebView&) override { events.push_back("finish"); }
    void didFailNavigation(UI::WebView&, const UI::WebError& error) override
    {
        // Same text as a failure before the commit, so a test matching "fail" catches either.
        events.push_back("fail " + std::to_string(error.code));
    }
    void webContentProcessDidTerminate(UI::WebView&) override { ++terminations; }
    std::vector<std::string> windows;
    std::shared_ptr<UI::WebView> createWebView(UI::WebView&, const UI::WebViewConfiguration&, const UI::NavigationAction& action) override
    {
        windows.push_back(action.request.url);
        // No view is handed back; the test needs just the address the script asked for.
        return nullptr;
    }
    bool runJavaScriptAlertPanel(UI::WebView&, const std::string& message, std::function<void()> completion) override
    {
        alerts.push_back(message);
        completion();
        return true;
    }
    void didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage& message) override
    {
        messages.push_back(message);
    }
};

// Real pages in WebKit, on the display xvfb-run gives the test.
class WebKitPageEngineTest : public testing::Test {
protected:
    WebKitPageEngineTest()
    {
        // The third and fourth settings, empty here, are the proxy address and the certificate
        // check; tests that need them install again and then make a new view.
        Web::WebKitPageEngine::install({ fixture.environment.root(), true, {}, {}, {} });
        webView = UI::WebView::make({ 0, 0, 320, 480 });
        fixture.window->addSubview(webView);
        webView->setNavigationDelegate(recorder);
        webView->setUIDelegate(recorder);
        webView->configuration().userContentController->addScriptMessageHandler(recorder, "pay");
    }

    std::string writePage(const std::string& name, const std::string& html)
    {
        auto path = fixture.environment.root() / name;
        // The temporary stream closes at the end of this statement, so the page is on disk before
        // its address is returned. A name used twice overwrites the earlier page.
        std::ofstream(path) << html;
        return "file://" + path.string();
    }

    bool waitFor(const std::function<bool()>& done, std::string_view what = "the web engine")
    {
        return TestSupport::waitUntil(done, what, fixture.loop());
    }
    // Counts finishes since the events were last cleared: after a second load pass 2, as 1 is
    // already met by the first.
    bool finished(size_t count = 1)
    {
        return waitFor([&] { return std::count(recorder->events.begin(), recorder->events.end(), "finish") >= long(count); },
            "the page's load to finish");
    }
    // The script's value in the page (null when it failed or gave none in time).
    Fnd::Json evaluate(UI::WebView& view, const std::string& script)
    {
        Fnd::Json value;
        bool answered = false;
        view.evaluateJavaScript(script, [&](const Fnd::Json& result, const std::optional<UI::WebError>&) {
            value = result;
            answered = true;
        });
        waitFor([&] { return answered; }, "the script's value");
        return value;
    }
    Fnd::Json evaluate(const std::string& script) { return evaluate(*webView, script); }

    // Declared first, so it is destroyed after the recorder and view pointers below.
    UiTests::UiFixture fixture;
    std::shared_ptr<Recorder> recorder { std::make_shared<Recorder>() };
    std::shared_ptr<UI::WebView> webView;
};

}
