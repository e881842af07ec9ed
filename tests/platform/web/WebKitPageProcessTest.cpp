#include "tests/platform/web/WebKitPageFixture.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace WebKitPageEngineTests {

namespace {

    // Whether a GL driver (Mesa's or LLVM under it) is mapped into this process.
    bool glDriverMapped()
    {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            if (line.find("/dri/") != std::string::npos || line.find("libLLVM") != std::string::npos)
                return true;
        }
        return false;
    }

    bool glMappedBeforeTheEngine = false;

}

// With the environment the client sets at its start, in a process of its own (ctest runs each
// test alone): showing a page sets up no GL in the client's process (the web process draws).
class WebKitPageProcessTest : public WebKitPageEngineTest {
protected:
    static void SetUpTestSuite()
    {
        Web::WebKitPageEngine::prepareProcess();
        glMappedBeforeTheEngine = glDriverMapped();
    }
};

TEST_F(WebKitPageProcessTest, AShownPageSetsUpNoGLInTheClient)
{
    if (glMappedBeforeTheEngine)
        GTEST_SKIP() << "a GL driver was mapped before this test: run it in a process of its own";
    ASSERT_TRUE(webView->loadRequest(writePage("plain.html", "<body style='background:#0a0'>page</body>")));
    ASSERT_TRUE(finished());
    EXPECT_TRUE(waitFor([&] { return webView->isOpaqueContent(); })) << "the page drew";
    EXPECT_FALSE(glDriverMapped());
}

// What the engine sets at the start, and a user's own setting of each, which stays.
TEST(WebKitPageProcess, ASettingOfTheUsersOwnStays)
{
    const std::pair<const char*, const char*> settings[] = {
        { "GDK_GL", "disable" },
        { "WEBKIT_DISABLE_DMABUF_RENDERER", "1" },
        { "WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD128" },
    };
    std::vector<std::optional<std::string>> before;
    for (const auto& [name, engines] : settings) {
        const char* value = std::getenv(name);
        before.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const auto& [name, engines] : settings)
        ::unsetenv(name);
    ::setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD129", 1);
    Web::WebKitPageEngine::prepareProcess();
    for (const auto& [name, engines] : settings) {
        const char* value = std::getenv(name);
        std::string expected = std::string_view(name) == "WEBKIT_WEB_RENDER_DEVICE_FILE" ? "/dev/dri/renderD129" : engines;
        EXPECT_EQ(value ? value : "(unset)", expected) << name;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i])
            ::setenv(settings[i].first, before[i]->c_str(), 1);
        else
            ::unsetenv(settings[i].first);
    }
}

}
