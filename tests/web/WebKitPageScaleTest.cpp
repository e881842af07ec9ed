#include "tests/web/WebKitPageFixture.h"

#include "platform/ui/ViewRenderer.h"
#include "platform/web/WebKitPageWindow.h"

namespace WebKitPageEngineTests {

// Drawn at 2 pixels per point, the page is laid out for that scale: a hairline of half a point
// is one pixel row, with white rows on both sides (a page drawn at 1 and scaled up has none).
TEST_F(WebKitPageEngineTest, AtTwoPixelsPerPointThePageIsDrawnAtThatScale)
{
    ASSERT_TRUE(webView->loadRequest(writePage("line.html",
        "<body style='margin:0;background:#fff'>"
        "<div style='position:absolute;left:0;top:100px;width:320px;height:0.5px;background:#000'></div></body>")));
    ASSERT_TRUE(finished());
    auto isBlack = [](Gfx::Bitmap::Rgba p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    auto isWhite = [](Gfx::Bitmap::Rgba p) { return p.r > 215 && p.g > 215 && p.b > 215; };
    Gfx::Bitmap bitmap;
    bool sharp = waitFor([&] {
        bitmap = UI::ViewRenderer::render(*webView, 2);
        return bitmap.width() == 640 && isWhite(bitmap.rgba(160, 199)) && isBlack(bitmap.rgba(160, 200))
            && isWhite(bitmap.rgba(160, 201));
    });
    std::string column;
    for (int y = 194; y < 208; ++y)
        column += std::to_string(bitmap.rgba(160, y).r) + " ";
    EXPECT_TRUE(sharp) << bitmap.width() << ": " << column;
    EXPECT_EQ(evaluate("window.devicePixelRatio").dump(), "2");
}

}

namespace WebKitPageEngineTests {

// A page's window pixels exist once, at its size and scale, while it is open, and go with it.
TEST_F(WebKitPageEngineTest, APagesWindowPixelsGoWhenItCloses)
{
    const std::size_t before = Web::WebKitPageWindow::pixelBytes();
    ASSERT_TRUE(webView->loadRequest(writePage("plain.html", "<body style='background:#0a0'>page</body>")));
    ASSERT_TRUE(finished());
    // Drawn at 2 pixels per point: the page's window moves to pixels at that scale.
    const std::size_t picture = 640 * 960 * 4;
    EXPECT_TRUE(waitFor([&] {
        UI::ViewRenderer::render(*webView, 2);
        return Web::WebKitPageWindow::pixelBytes() - before >= picture;
    }));
    EXPECT_LT(Web::WebKitPageWindow::pixelBytes() - before, 2 * picture) << "one window's pixels";

    webView->removeFromSuperview();
    webView.reset();
    fixture.loop().runUntilIdle();
    EXPECT_EQ(Web::WebKitPageWindow::pixelBytes(), before);
}

}
