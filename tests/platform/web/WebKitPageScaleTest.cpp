#include "tests/platform/web/WebKitPageFixture.h"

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
        // The page is laid out at 2 once its view moved there: a picture of another scale that
        // is still shown until then may look as sharp.
        return bitmap.width() == 640 && isWhite(bitmap.rgba(160, 199)) && isBlack(bitmap.rgba(160, 200))
            && isWhite(bitmap.rgba(160, 201)) && evaluate("window.devicePixelRatio").dump() == "2";
    });
    std::string column;
    for (int y = 194; y < 208; ++y)
        column += std::to_string(bitmap.rgba(160, y).r) + " ";
    EXPECT_TRUE(sharp) << bitmap.width() << ": " << column;
    EXPECT_EQ(evaluate("window.devicePixelRatio").dump(), "2");
}

}

namespace WebKitPageEngineTests {

// A page shown at 2 pixels per point is drawn from WebKit's own picture of it: its window keeps
// no pixels of the page's size, GDK makes no buffer for GTK's frames of it, and the window's
// pixels go with the page.
TEST_F(WebKitPageEngineTest, APageIsDrawnWithoutAPictureOfItsOwnInTheClient)
{
    const std::size_t before = Web::WebKitPageWindow::pixelBytes();
    const std::size_t buffersBefore = Web::WebKitPageWindow::frameBufferBytes();
    ASSERT_TRUE(webView->loadRequest(writePage("plain.html",
        "<body style='margin:0;background:#0a0'><div style='margin:100px 0 0 20px;width:10px;height:10px;"
        "background:#00f'></div></body>")));
    ASSERT_TRUE(finished());
    auto isGreen = [](Gfx::Bitmap::Rgba p) { return p.r < 20 && p.g > 150 && p.g < 190 && p.b < 20 && p.a == 255; };
    auto isBlue = [](Gfx::Bitmap::Rgba p) { return p.r < 20 && p.g < 20 && p.b > 235 && p.a == 255; };
    Gfx::Bitmap bitmap;
    EXPECT_TRUE(waitFor([&] {
        bitmap = UI::ViewRenderer::render(*webView, 2);
        return bitmap.width() == 640 && isGreen(bitmap.rgba(0, 0)) && isGreen(bitmap.rgba(639, 0))
            && isGreen(bitmap.rgba(0, 959)) && isGreen(bitmap.rgba(639, 959))
            && isBlue(bitmap.rgba(40, 200)) && isBlue(bitmap.rgba(59, 219)) && isGreen(bitmap.rgba(60, 220));
    })) << "the page at 2x: " << bitmap.pixel(0, 0) << " " << bitmap.pixel(40, 200);
    EXPECT_LT(Web::WebKitPageWindow::pixelBytes() - before, 64u) << "window pixels of the page's size";
    EXPECT_EQ(Web::WebKitPageWindow::frameBufferBytes(), buffersBefore) << "a buffer for GTK's frames";

    webView->removeFromSuperview();
    webView.reset();
    fixture.loop().runUntilIdle();
    EXPECT_EQ(Web::WebKitPageWindow::pixelBytes(), before);
}

}

namespace WebKitPageEngineTests {

// A page that drew while nothing showed it, drawn at 2 pixels per point for the first time, shows
// at once (its last picture, scaled, until it draws at 2).
TEST_F(WebKitPageEngineTest, APageFirstShownAtAnotherScaleShowsAtOnce)
{
    webView->setFrame({ 0, 0, 300, 400 });
    ASSERT_TRUE(webView->loadRequest(writePage("plain.html", "<body style='margin:0;background:#0a0'>page</body>")));
    ASSERT_TRUE(finished());
    ASSERT_TRUE(waitFor([&] { return webView->isOpaqueContent(); })) << "the page drew";
    fixture.loop().runUntil([] { return false; }, 0.3);
    auto isGreen = [](Gfx::Bitmap::Rgba p) { return p.r < 20 && p.g > 150 && p.g < 190 && p.b < 20 && p.a == 255; };
    // Its frame changed too, as a screen's layout does just before it is drawn.
    webView->setFrame({ 0, 0, 300, 420 });
    Gfx::Bitmap bitmap = UI::ViewRenderer::render(*webView, 2);
    EXPECT_TRUE(isGreen(bitmap.rgba(300, 400)) && isGreen(bitmap.rgba(0, 0)) && isGreen(bitmap.rgba(599, 799)))
        << bitmap.pixel(300, 400) << " " << bitmap.pixel(0, 0);
}

}
