#include "app/TourRunner.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ImageDecoder.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebEngineDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<Gfx::Bitmap> readPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    return Gfx::ImageDecoder::decodeBitmap(bytes);
}

// The picture a screenshot wrote against what the renderer draws of the window now.
void expectScreenshotShowsWindow(ZenthoApp::TourRunner& tour, UI::Window& window, const std::filesystem::path& file)
{
    ASSERT_TRUE(tour.writeScreenshot(file));
    auto written = readPng(file);
    ASSERT_TRUE(written);
    Gfx::Bitmap drawn = UI::ScreenRenderer::render(window);
    ASSERT_EQ(written->width(), drawn.width());
    ASSERT_EQ(written->height(), drawn.height());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += written->pixel(x, y) != drawn.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << file;
}

// Screenshots share one frame: each shows only what the window shows when it is written,
// cleared where nothing is drawn, at the screen's scale (2), and a window that changed its
// height, its width or both gets a frame of its size.
TEST(TourRunner, EachScreenshotShowsTheWindowAsItIsThen)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make({ 0, 0, 40, 30 });
    window->makeKeyAndVisible();
    auto cover = UI::View::make({ 0, 0, 40, 30 });
    cover->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    window->addSubview(cover);
    auto card = UI::View::make({ 5, 5, 10, 10 });
    card->setBackgroundColor(Gfx::Color::rgb(0x0000FF));
    window->addSubview(card);
    ZenthoApp::TourRunner tour(window);
    auto folder = environment.dataDir();

    expectScreenshotShowsWindow(tour, *window, folder / "covered.png");
    cover->setHidden(true);
    card->setFrame({ 20, 10, 10, 10 });
    expectScreenshotShowsWindow(tour, *window, folder / "card-moved.png");
    auto cleared = readPng(folder / "card-moved.png");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->pixel(2, 2), 0u); // nothing of the red cover left
    EXPECT_EQ(cleared->pixel(50, 30), 0xFF0000FFu);

    struct Resize {
        const char* name;
        Gfx::Rect frame;
    };
    for (const Resize& resize : { Resize { "taller", { 0, 0, 40, 50 } }, Resize { "narrower", { 0, 0, 30, 50 } },
             Resize { "both", { 0, 0, 35, 45 } } }) {
        SCOPED_TRACE(resize.name);
        window->setFrame(resize.frame);
        auto file = folder / (std::string(resize.name) + ".png");
        expectScreenshotShowsWindow(tour, *window, file);
        auto resized = readPng(file);
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->width(), static_cast<int>(resize.frame.size.width * 2));
        EXPECT_EQ(resized->height(), static_cast<int>(resize.frame.size.height * 2));
    }
}

// A screenshot waits until the shown web pages have loaded and drawn.
TEST(TourRunner, SettlingWebPagesWaitsUntilTheShownPagesHaveDrawn)
{
    TestSupport::TestEnvironment environment;
    TestSupport::useWebEngine(environment.env());
    auto window = UI::Window::make({ 0, 0, 320, 480 });
    window->makeKeyAndVisible();
    auto shown = UI::WebView::make({ 0, 0, 320, 240 });
    window->addSubview(shown);
    ZenthoApp::TourRunner tour(window);

    shown->loadHTMLString("<body style='background:#c00'><h1>Shown</h1></body>");
    ASSERT_TRUE(tour.settleWebPages());
    EXPECT_FALSE(shown->isNavigating());
    EXPECT_GT(shown->engineFrames(), 0u);
}

}
