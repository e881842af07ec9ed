#include "app/FirstFrame.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/render/FontConfig.h"
#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// After the first frame the loop runs what the launch left for later, blocks queued by those
// blocks included, and then draws the one frame they asked for; it stops where the loop would
// wait, before what is due later.
TEST(FirstFrame, RunsUntilTheLoopFirstGoesIdle)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make();
    window->clearNeedsRedraw();
    auto& loop = Fnd::RunLoop::main();
    std::vector<std::string> ran;
    int framesAskedFor = 0;
    window->setRedrawObserver([&] { ++framesAskedFor; });
    loop.dispatchAfter(1.0, [&] { ran.push_back("a second later"); });
    loop.dispatchAsync([&] {
        ran.push_back("left by the launch");
        window->markNeedsRedraw();
        loop.dispatchAsync([&] {
            ran.push_back("queued by it");
            window->markNeedsRedraw();
        });
    });

    double longest = ZenthoApp::runUntilFirstIdle(*window);

    EXPECT_EQ(ran, (std::vector<std::string> { "left by the launch", "queued by it" }));
    EXPECT_FALSE(window->needsRedraw());
    // Both turns' changes went into one frame: no frame was drawn between them.
    EXPECT_EQ(framesAskedFor, 1);
    EXPECT_GE(longest, 0);
    EXPECT_FALSE(loop.runOnce());
}

// As the desktop window does, the frame the turns asked for is drawn before each turn of idle
// work, and the loop is idle only once no idle work is left.
TEST(FirstFrame, DrawsTheFrameAskedForBeforeEachTurnOfIdleWork)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make();
    window->clearNeedsRedraw();
    auto& loop = Fnd::RunLoop::main();
    std::vector<bool> frameLeftAtIdleWork;
    loop.dispatchAsync([&] { window->markNeedsRedraw(); });
    loop.whenIdle([&] {
        frameLeftAtIdleWork.push_back(window->needsRedraw());
        window->markNeedsRedraw();
    });
    loop.whenIdle([&] { frameLeftAtIdleWork.push_back(window->needsRedraw()); });

    ZenthoApp::runUntilFirstIdle(*window);

    EXPECT_EQ(frameLeftAtIdleWork, (std::vector<bool> { false, false }));
    EXPECT_FALSE(window->needsRedraw());
    EXPECT_FALSE(loop.hasIdleWork());
}

// A block waiting for the fonts made ahead on their thread keeps the loop from idle: the run
// waits for the thread to hand them back (no turn) and runs the block. In a new process: the
// fonts are made once a process.
TEST(FirstFrame, WaitsForTheFontsMadeAheadThatABlockWaitsFor)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::TestEnvironment environment;
            auto window = UI::Window::make();
            Gfx::FontConfig::makeSharedAhead();
            bool handedBack = false;
            Gfx::FontConfig::whenReady([&] { handedBack = true; });
            ZenthoApp::runUntilFirstIdle(*window);
            std::fprintf(stderr, "handed back %d\n", handedBack);
            std::_Exit(handedBack ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The frame the turns asked for is drawn over the first frame's pixels when they are the
// frame's size; pixels of another size are left alone and the frame drawn apart.
TEST(FirstFrame, DrawsTheFrameAfterTheTurnsIntoTheFirstFramesPixels)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make();
    auto size = window->layer().presentationBounds().size;
    int width = Gfx::Painter::pixelsFor(size.width, 2);
    int height = Gfx::Painter::pixelsFor(size.height, 2);
    struct Case {
        int width;
        int height;
        bool drawnInto;
    };
    for (auto [frameWidth, frameHeight, drawnInto] : { Case { width, height, true }, Case { width / 2, height, false } }) {
        SCOPED_TRACE(frameWidth);
        window->setBackgroundColor(Gfx::Color::whiteColor());
        window->clearNeedsRedraw();
        Gfx::Bitmap frame(frameWidth, frameHeight);
        frame.fill(Gfx::Color::black());
        Fnd::RunLoop::main().dispatchAsync([&] { window->setBackgroundColor(Gfx::Color::rgb(0xff0000)); });

        ZenthoApp::runUntilFirstIdle(*window, &frame);

        EXPECT_FALSE(window->needsRedraw());
        auto pixel = frame.rgba(frameWidth - 1, frameHeight - 1);
        EXPECT_EQ(pixel, drawnInto ? (Gfx::Bitmap::Rgba { 255, 0, 0, 255 }) : (Gfx::Bitmap::Rgba { 0, 0, 0, 255 }));
    }
}

}
