#include "app/ClientLaunch.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WriteBehind.h"
#include "platform/render/Font.h"
#include "platform/render/FontConfig.h"
#include "platform/render/FontsUsedRecord.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A first start against the sandbox, its launch ad, consent pop-up and home page drawn: each font
// a first start warms ahead (it has no record yet) is one these screens laid text out in, as the
// record the start writes shows, so none is warmed for nothing.
TEST(FirstScreensFonts, AFirstStartWarmsOnlyFontsItsScreensLayOut)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    peer.useClientSettings();
    auto window = ZenthoApp::ClientLaunch::launch(environment.env());
    auto& loop = Fnd::RunLoop::main();
    // The screens settle between seconds (the launch ad's count-down and the carousels keep
    // the loop from going idle).
    for (int second = 0; second < 8; ++second) {
        loop.runUntilOnlyTransitions();
        UI::ScreenRenderer::render(*window, 2);
        loop.advance(1);
    }
    loop.runUntilOnlyTransitions();

    const auto ahead = Gfx::FontConfig::shared().fontsAhead();
    // The record is written behind the main thread: what is pending is written first.
    const auto recordFile = environment.dataDir() / "Caches" / "fonts-used";
    environment.env().get<Fnd::WriteBehind>().flush(recordFile);
    const auto recorded = Gfx::FontsUsedRecord::read(recordFile);
    EXPECT_FALSE(ahead.empty());
    for (const auto& font : ahead) {
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), font), recorded.end())
            << "size " << font.size << ", weight " << static_cast<int>(font.weight);
    }
}

// A start makes its fonts ahead on a thread only after the first frame, on the loop's first
// turn: beside the first frame the thread would take a core from it where cores are short. In a
// new process: the fonts are made once a process.
TEST(FirstScreensFonts, TheFontsAreMadeAheadAfterTheFirstFrame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSupport::TestEnvironment environment;
            TestSupport::SandboxPeer peer;
            peer.useClientSettings();
            auto window = ZenthoApp::ClientLaunch::launch(environment.env());
            UI::ScreenRenderer::render(*window, 2);
            const bool beforeTheFirstTurn = Gfx::FontConfig::isMadeAhead();
            Fnd::RunLoop::main().runOnce();
            const bool afterIt = Gfx::FontConfig::isMadeAhead();
            // Taking the instance the thread made keeps it counted as made ahead.
            Gfx::FontConfig::shared();
            const bool whenTaken = Gfx::FontConfig::isMadeAhead();
            std::fprintf(stderr, "made ahead before the first turn %d, after it %d, when taken %d\n", beforeTheFirstTurn, afterIt,
                whenTaken);
            std::_Exit(!beforeTheFirstTurn && afterIt && whenTaken ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}
