#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/foundation/Log.h"

#include <cstdlib>

namespace WebKitPageEngineTests {

// Where the engine's process sandbox cannot start, pages are shown without it only when the
// client allows it, and the log says so once. The engine's context is made once per process,
// so each case runs in a process of its own (the test program run again for it alone).
class WebKitPageSandboxTest : public WebKitPageEngineTest {
protected:
    // Loads two pages in two views with the sandbox unavailable; the log's lines and the events.
    void loadTwoPagesWithoutSandbox(bool allowUnsandboxed)
    {
        Fnd::Log::setSink([this](std::string_view line) { logged.emplace_back(line); });
        Web::WebKitPageEngine::install({ fixture.environment.root(), allowUnsandboxed, {}, {}, [] { return false; } });
        for (int i = 0; i < 2; ++i) {
            auto view = UI::WebView::make({ 0, 0, 320, 480 });
            view->setNavigationDelegate(recorder);
            size_t before = recorder->events.size();
            view->loadRequest(writePage("page.html", "<title>Page</title>"));
            waitFor([&] {
                return recorder->events.size() > before
                    && (recorder->events.back() == "finish" || recorder->events.back().starts_with("fail"));
            });
            views.push_back(view);
        }
        Fnd::Log::setSink(nullptr);
    }

    size_t loggedWith(const std::string& text) const
    {
        return std::count_if(logged.begin(), logged.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    bool pagesFailWhenNotAllowed();
    bool pagesLoadWhenAllowed();

    std::vector<std::string> logged;
    std::vector<std::shared_ptr<UI::WebView>> views;
};

// Whether each page failed to load and the log said why once.
bool WebKitPageSandboxTest::pagesFailWhenNotAllowed()
{
    loadTwoPagesWithoutSandbox(false);
    std::string failed = "fail " + std::to_string(UI::WebError::cannotConnectToHost);
    bool shownFailure = recorder->events == std::vector<std::string> { "start", failed, "start", failed };
    return shownFailure && views[1]->engine() == nullptr
        && loggedWith("sandbox cannot start here; web pages are not shown") == 1;
}

// Whether both pages loaded and the log said once that they run without the sandbox.
bool WebKitPageSandboxTest::pagesLoadWhenAllowed()
{
    loadTwoPagesWithoutSandbox(true);
    return std::count(recorder->events.begin(), recorder->events.end(), "finish") == 2
        && loggedWith("running web pages without it") == 1;
}

TEST_F(WebKitPageSandboxTest, NotAllowedEachPageFailsToLoad)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(pagesFailWhenNotAllowed() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(WebKitPageSandboxTest, AllowedPagesLoadAndTheLogSaysSoOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(pagesLoadWhenAllowed() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}
