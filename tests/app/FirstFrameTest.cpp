#include "app/FirstFrame.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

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

}
