#include "tests/platform/web/WebKitPageFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/platform/web/LoopbackHttpServer.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace WebKitPageEngineTests {

// A navigation still waiting for its page is cancelled by a newer one: it fails as cancelled,
// the newer one finishes, and the old page's late reply shows nothing.
TEST_F(WebKitPageEngineTest, ANewerNavigationCancelsTheOneWaitingForItsPage)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    LoopbackHttpServer server([&](const std::string& path) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return released; });
        return "<title>" + path + "</title>";
    });
    auto release = [&] {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    };
    ASSERT_TRUE(webView->loadRequest(server.url("/slow")));
    ASSERT_TRUE(waitFor([&] { return !server.seen().empty(); }));
    std::string newer = writePage("newer.html", "<title>Newer</title>");
    ASSERT_TRUE(webView->loadRequest(newer));
    bool done = finished();
    release();
    ASSERT_TRUE(done);
    fixture.loop().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(recorder->events,
        (std::vector<std::string> { "start", "fail " + std::to_string(UI::WebError::cancelled), "start", "commit", "finish" }));
    EXPECT_EQ(webView->url().utf8(), newer);
    EXPECT_TRUE(waitFor([&] { return webView->title().utf8() == "Newer"; })) << webView->title().utf8();
}

// The configuration's minimum font size holds for a page's smaller text.
TEST_F(WebKitPageEngineTest, SmallerTextIsShownAtTheMinimumFontSize)
{
    struct Case {
        double minimumFontSize;
        double minimumWidth;
        double maximumWidth;
    };
    // Ten "W" at 1px are about 10px wide; at 10px, about 100px.
    for (const Case& row : { Case { 0, 1, 30 }, Case { 10, 70, 200 }, Case { 20, 150, 400 } }) {
        UI::WebViewConfiguration configuration;
        configuration.preferences.minimumFontSize = row.minimumFontSize;
        auto view = UI::WebView::make({ 0, 0, 320, 480 }, configuration);
        view->setNavigationDelegate(recorder);
        size_t done = std::count(recorder->events.begin(), recorder->events.end(), "finish");
        ASSERT_TRUE(view->loadRequest(writePage("small.html",
            "<body style='margin:0'><span id=s style='font:1px sans-serif;white-space:nowrap'>WWWWWWWWWW</span></body>")));
        ASSERT_TRUE(finished(done + 1));
        double width = evaluate(*view, "s.getBoundingClientRect().width").doubleValue();
        EXPECT_GE(width, row.minimumWidth) << row.minimumFontSize;
        EXPECT_LE(width, row.maximumWidth) << row.minimumFontSize;
    }
}

// The client has no download screen: a page's download is refused with a log line, and no file
// is written where the engine would put it (the home folder, while it is this test's).
TEST_F(WebKitPageEngineTest, APagesDownloadIsRefusedAndWritesNothing)
{
    const char* home = std::getenv("HOME");
    std::string ownHome = home ? home : "";
    std::filesystem::path testHome = fixture.environment.root() / "home";
    std::filesystem::create_directories(testHome);
    ::setenv("HOME", testHome.c_str(), 1);
    const std::string name = "zentho-refused-" + std::to_string(::getpid()) + ".txt";
    std::vector<std::filesystem::path> places { testHome / name, testHome / "Downloads" / name };
    if (!ownHome.empty()) {
        places.push_back(std::filesystem::path(ownHome) / name);
        places.push_back(std::filesystem::path(ownHome) / "Downloads" / name);
    }
    TestSupport::LogCapture log;
    LoopbackHttpServer server([&](const std::string& path) {
        return path == "/page" ? "<a id=d download='" + name + "' href='/file?token=t0k3n'>get</a>" : std::string("downloaded");
    });
    ASSERT_TRUE(webView->loadRequest(server.url("/page")));
    ASSERT_TRUE(finished());
    webView->evaluateJavaScript("document.getElementById('d').click()");
    bool refused = waitFor([&] { return log.count("a download was refused") == 1; });
    fixture.loop().runUntil([] { return false; }, 0.5);
    std::vector<std::string> written;
    for (const auto& place : places) {
        std::error_code ignored;
        if (std::filesystem::exists(place, ignored))
            written.push_back(place.string());
        std::filesystem::remove(place, ignored);
    }
    ::setenv("HOME", ownHome.c_str(), 1);
    EXPECT_TRUE(refused);
    EXPECT_EQ(written, std::vector<std::string> {});
    EXPECT_EQ(log.count("t0k3n"), 0);
}

}
