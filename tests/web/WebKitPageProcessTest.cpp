#include "tests/web/WebKitPageFixture.h"

#include <fstream>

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

}
