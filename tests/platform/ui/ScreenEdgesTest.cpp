#include "platform/render/Bitmap.h"
#include "platform/render/Painter.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A white window of 375 x 812 points with a red line of half a point along its right and bottom
// edges, drawn at several scales into a bitmap and into pixels of the caller's: where an edge
// falls inside a pixel, that last column or row is opaque and repeats the one before; where it
// falls on a pixel's edge, the last column or row shows the line.
TEST(ScreenEdges, AnEdgeInsideAPixelRepeatsTheColumnOrRowBefore)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make({ 0, 0, 375, 812 });
    window->setBackgroundColor(Gfx::Color::whiteColor());
    for (Gfx::Rect line : { Gfx::Rect { 374.5, 0, 0.5, 812 }, Gfx::Rect { 0, 811.5, 375, 0.5 } }) {
        auto view = UI::View::make(line);
        view->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
        window->addSubview(view);
    }
    struct Case {
        double scale;
        bool columnRepeated;
        bool rowRepeated;
    };
    const Case cases[] = { { 2, false, false }, { 1, false, false }, { 1.5, true, false }, { 0.75, true, false },
        { 1.25, true, false }, { 0.5, true, false }, { 1.6, false, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Gfx::Bitmap drawn = UI::ScreenRenderer::render(*window, c.scale);
        Gfx::Bitmap given(drawn.width(), drawn.height());
        ASSERT_TRUE(UI::ScreenRenderer::render(*window, c.scale, { given.data(), given.width(), given.height(), given.stride() }));
        for (const Gfx::Bitmap* frame : { &drawn, &given }) {
            const int right = frame->width() - 1;
            const int bottom = frame->height() - 1;
            EXPECT_EQ(frame->width(), Gfx::Painter::pixelsFor(375, c.scale));
            EXPECT_EQ(frame->pixel(right, 100) >> 24, 0xFFu);
            EXPECT_EQ(frame->pixel(100, bottom) >> 24, 0xFFu);
            EXPECT_EQ(frame->pixel(right, 100) == frame->pixel(right - 1, 100), c.columnRepeated)
                << std::hex << frame->pixel(right, 100) << " " << frame->pixel(right - 1, 100);
            EXPECT_EQ(frame->pixel(100, bottom) == frame->pixel(100, bottom - 1), c.rowRepeated)
                << std::hex << frame->pixel(100, bottom) << " " << frame->pixel(100, bottom - 1);
        }
    }
}

}
