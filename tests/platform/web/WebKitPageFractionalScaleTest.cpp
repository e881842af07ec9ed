#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/ui/ViewRenderer.h"

namespace WebKitPageEngineTests {

// Drawn at a fractional scale, the page is laid out at the next whole one and drawn smaller, not
// laid out at the one below and drawn larger.
TEST_F(WebKitPageEngineTest, AtAFractionalScaleThePageIsDrawnAtTheNextWholeOne)
{
    ASSERT_TRUE(webView->loadRequest(writePage("plain.html", "<body style='margin:0;background:#0a0'>page</body>")));
    ASSERT_TRUE(finished());
    const std::pair<double, const char*> cases[] = { { 1.25, "2" }, { 0.75, "1" }, { 1.5, "2" }, { 2.5, "3" }, { 4.5, "4" } };
    for (auto [scale, ratio] : cases) {
        SCOPED_TRACE(scale);
        EXPECT_TRUE(waitFor([&] {
            UI::ViewRenderer::render(*webView, scale);
            return evaluate("window.devicePixelRatio").dump() == ratio;
        })) << evaluate("window.devicePixelRatio").dump();
    }
}

}
