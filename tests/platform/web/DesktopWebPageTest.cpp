#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/render/Painter.h"
#include "platform/ui/ViewRenderer.h"

namespace WebKitPageEngineTests {

namespace {

    // A pixel's colour within 40 of each component of `rgb` (0xRRGGBB), in the window's pixels.
    bool pictureNear(const Gfx::Bitmap& bitmap, int x, int y, std::uint32_t rgb)
    {
        Gfx::Bitmap::Rgba p = bitmap.rgba(x, y);
        auto close = [](int a, int b) { return std::abs(a - b) <= 40; };
        return close(p.r, int(rgb >> 16 & 0xff)) && close(p.g, int(rgb >> 8 & 0xff)) && close(p.b, int(rgb & 0xff));
    }

    std::string pictureDescribe(const Gfx::Bitmap& bitmap, int x, int y)
    {
        Gfx::Bitmap::Rgba p = bitmap.rgba(x, y);
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(p.r) + " "
            + std::to_string(p.g) + " " + std::to_string(p.b);
    }

    constexpr std::uint32_t pictureMagenta = 0xff00ff;
    constexpr std::uint32_t pictureRed = 0xff0000;
    constexpr std::uint32_t pictureGreen = 0x00a000;
    constexpr std::uint32_t pictureBlue = 0x0000c8;
    constexpr std::uint32_t pictureWhite = 0xffffff;

}

// A web page in a desktop window at 2 pixels per point (hidden), the window magenta around it.
class DesktopWebPageTest : public WebKitPageEngineTest {
protected:
    void SetUp() override
    {
        fixture.window->setBackgroundColor(Gfx::Color::rgb(pictureMagenta));
        Desk::DesktopWindow::Options options;
        options.scale = 2;
        options.hidden = true;
        std::string error;
        desktop = Desk::DesktopWindow::open(fixture.window, options, &error);
        if (!desktop)
            GTEST_SKIP() << "no display for the window: " << error;
    }

    // Draws the window until every point (in points) shows its colour; false when it does not in time.
    bool shows(const std::vector<std::pair<Gfx::Point, std::uint32_t>>& points)
    {
        bool all = waitFor([&] {
            desktop->present(true);
            shown = desktop->readPixels();
            return std::all_of(points.begin(), points.end(), [&](const auto& point) {
                return pictureNear(shown, int(point.first.x * 2), int(point.first.y * 2), point.second);
            });
        });
        for (const auto& [point, colour] : points) {
            if (!pictureNear(shown, int(point.x * 2), int(point.y * 2), colour))
                ADD_FAILURE() << pictureDescribe(shown, int(point.x * 2), int(point.y * 2)) << ", not " << std::hex
                              << colour;
        }
        return all;
    }

    std::unique_ptr<Desk::DesktopWindow> desktop;
    Gfx::Bitmap shown;
};

// A page that repaints a small part of itself: the window shows the new part and the rest of
// the page as it was, each time.
TEST_F(DesktopWebPageTest, APartialRedrawReachesTheWindowWithTheRestOfThePage)
{
    ASSERT_TRUE(webView->loadRequest(writePage("parts.html",
        "<body style='margin:0;background:#fff'>"
        "<div id='a' style='position:absolute;left:10px;top:10px;width:40px;height:40px;background:rgb(255,0,0)'></div>"
        "<div "
        "style='position:absolute;left:0;top:200px;width:100%;height:40px;background:rgb(0,0,200)'></div></body>")));
    ASSERT_TRUE(finished());
    ASSERT_TRUE(shows({ { { 30, 30 }, pictureRed }, { { 160, 220 }, pictureBlue }, { { 160, 100 }, pictureWhite } }));
    const struct {
        const char* colour;
        std::uint32_t shown;
    } repaints[]
        = { { "rgb(0,160,0)", pictureGreen }, { "rgb(255,0,0)", pictureRed }, { "rgb(0,160,0)", pictureGreen } };
    for (const auto& repaint : repaints) {
        SCOPED_TRACE(repaint.colour);
        evaluate(std::string("a.style.background = '") + repaint.colour + "'");
        EXPECT_TRUE(shows({ { { 30, 30 }, repaint.shown }, { { 5, 5 }, pictureWhite }, { { 160, 220 }, pictureBlue },
            { { 160, 100 }, pictureWhite } }));
    }
}

// The view made smaller, then larger: the page is laid out and shown at the new size, its edges
// where the view's are, the window around it.
TEST_F(DesktopWebPageTest, AfterAResizeThePageShowsAtTheNewSize)
{
    ASSERT_TRUE(webView->loadRequest(writePage("edges.html",
        "<body style='margin:0;background:#fff'>"
        "<div style='position:fixed;right:0;top:0;width:10px;height:100%;background:rgb(0,0,200)'></div>"
        "<div style='position:fixed;left:0;bottom:0;width:100%;height:10px;background:rgb(0,160,0)'></div></body>")));
    ASSERT_TRUE(finished());
    ASSERT_TRUE(shows({ { { 315, 100 }, pictureBlue }, { { 100, 475 }, pictureGreen } }));
    const Gfx::Size sizes[] = { { 200, 300 }, { 280, 440 } };
    for (Gfx::Size size : sizes) {
        SCOPED_TRACE(std::to_string(int(size.width)) + " x " + std::to_string(int(size.height)));
        webView->setFrame({ 0, 0, size.width, size.height });
        fixture.window->layoutIfNeeded();
        // At once, before the page has its new size, it shows only within the view.
        desktop->present(true);
        shown = desktop->readPixels();
        EXPECT_TRUE(pictureNear(shown, int(size.width + 5) * 2, 200, pictureMagenta))
            << pictureDescribe(shown, int(size.width + 5) * 2, 200);
        EXPECT_TRUE(pictureNear(shown, 200, int(size.height + 5) * 2, pictureMagenta))
            << pictureDescribe(shown, 200, int(size.height + 5) * 2);
        EXPECT_TRUE(waitFor([&] {
            return evaluate("window.innerWidth + 'x' + window.innerHeight").text()
                == std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        }));
        EXPECT_TRUE(shows({ { { size.width - 5, 100 }, pictureBlue }, { { 100, size.height - 5 }, pictureGreen },
            { { size.width - 15, 100 }, pictureWhite }, { { size.width + 5, 100 }, pictureMagenta },
            { { 100, size.height + 5 }, pictureMagenta }, { { 315, 470 }, pictureMagenta } }));
    }
}

// The page drawn at 1 pixel per point, then at 2: the first picture at 2 is the last one at 1
// (the view moves to a new window, which has not drawn yet), then the page at 2.
TEST_F(DesktopWebPageTest, AScaleChangeKeepsThePictureUntilThePageDrawsAgain)
{
    ASSERT_TRUE(webView->loadRequest(writePage("square.html",
        "<body style='margin:0;background:#fff'>"
        "<div "
        "style='position:absolute;left:10px;top:10px;width:40px;height:40px;background:rgb(255,0,0)'></div></body>")));
    ASSERT_TRUE(finished());
    Gfx::Bitmap picture;
    ASSERT_TRUE(waitFor([&] {
        picture = UI::ViewRenderer::render(*webView, 1);
        return pictureNear(picture, 30, 30, pictureRed);
    })) << pictureDescribe(picture, 30, 30);
    picture = UI::ViewRenderer::render(*webView, 2);
    ASSERT_EQ(picture.width(), 640);
    // The square where the page has it (10 to 50 points: 20 to 100 pixels), give or take the
    // blur of scaling up; white around it.
    const struct {
        int x, y;
        std::uint32_t colour;
    } pixels[] = { { 60, 60, pictureRed }, { 23, 60, pictureRed }, { 97, 60, pictureRed }, { 60, 23, pictureRed },
        { 60, 97, pictureRed }, { 17, 60, pictureWhite }, { 102, 60, pictureWhite }, { 60, 17, pictureWhite },
        { 60, 102, pictureWhite }, { 200, 200, pictureWhite } };
    for (const auto& pixel : pixels)
        EXPECT_TRUE(pictureNear(picture, pixel.x, pixel.y, pixel.colour)) << pictureDescribe(picture, pixel.x, pixel.y);
    EXPECT_TRUE(shows({ { { 30, 30 }, pictureRed }, { { 9, 30 }, pictureWhite }, { { 51, 30 }, pictureWhite } }));
}

namespace {

    // Filled with a colour it reads when drawn: changing it marks nothing.
    class DesktopPictureFill : public UI::View {
    public:
        UI_OBJECT(DesktopPictureFill, UI::View)

        void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override { painter.fillRect(rect, colour); }
        Gfx::Color colour { Gfx::Color::rgb(pictureRed) };
    };

}

// A frame for a part that changed draws that part alone, and the window keeps the rest of the
// last frame; while an animation runs, which marks nothing, every frame draws all of it.
TEST_F(DesktopWebPageTest, AChangedPartIsDrawnAloneUnlessAnAnimationRuns)
{
    webView->removeFromSuperview();
    auto fill = DesktopPictureFill::make({ 0, 0, 100, 50 });
    auto box = UI::View::make({ 200, 0, 50, 50 });
    box->setBackgroundColor(Gfx::Color::black());
    fixture.window->addSubview(fill);
    fixture.window->addSubview(box);
    ASSERT_TRUE(desktop->present(true));

    // The part alone: the fill's other half keeps its colour.
    fill->colour = Gfx::Color::rgb(pictureBlue);
    fill->setNeedsDisplayInRect({ 0, 0, 50, 50 });
    ASSERT_TRUE(desktop->present());
    shown = desktop->readPixels();
    EXPECT_TRUE(pictureNear(shown, 20, 20, pictureBlue)) << pictureDescribe(shown, 20, 20);
    EXPECT_TRUE(pictureNear(shown, 180, 20, pictureRed)) << pictureDescribe(shown, 180, 20);

    // Half way through a fade of the box to white, a part changes: the box shows as it is now.
    UI::View::animate(1, 0, { UI::AnimationCurve::Linear }, [&] { box->setBackgroundColor(Gfx::Color::whiteColor()); });
    fixture.loop().advance(0.25);
    ASSERT_TRUE(desktop->present(true));
    fixture.loop().advance(0.5);
    fill->setNeedsDisplayInRect({ 0, 0, 50, 50 });
    ASSERT_TRUE(desktop->present(true));
    shown = desktop->readPixels();
    EXPECT_TRUE(pictureNear(shown, 450, 50, 0xbfbfbf)) << pictureDescribe(shown, 450, 50);
    EXPECT_TRUE(pictureNear(shown, 180, 20, pictureBlue)) << pictureDescribe(shown, 180, 20);
    fixture.loop().advance(0.5);
}

}
