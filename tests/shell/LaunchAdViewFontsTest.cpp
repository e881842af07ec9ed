#include "shell/LaunchAdView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/FontConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

int skipButtonAfterTheFontsThreadInAProcess()
{
    TestSupport::TestEnvironment environment;
    auto count = [](const LaunchAdView& view, const char* text) {
        int found = 0;
        for (auto& subview : view.subviews()) {
            auto button = std::dynamic_pointer_cast<UI::Button>(subview);
            auto label = std::dynamic_pointer_cast<UI::Label>(subview);
            if ((button && button->titleForState(UI::ControlStateNormal).utf8() == text)
                || (label && label->text().utf8() == text))
                ++found;
        }
        return found;
    };
    Gfx::FontConfig::makeSharedAhead();
    const Gfx::Rect screen { 0, 0, 375, 812 };
    auto shown = LaunchAdView::make(screen);
    shown->showImageAd(Fnd::Str(), Fnd::Str(), 3, true);
    shown->showImageAd(Fnd::Str(), Fnd::Str(), 3, false);
    auto finished = LaunchAdView::make(screen);
    finished->showImageAd(Fnd::Str(), Fnd::Str(), 3, false);
    const bool ready = Gfx::FontConfig::isReady();
    const int atOnce = count(*shown, "跳过");
    finished->finish();
    const bool settled = Fnd::RunLoop::main().runUntilIdle();
    const int skip = count(*shown, "跳过");
    const int preloaded = count(*shown, "已预载");
    const int skipOfFinished = count(*finished, "跳过");
    std::fprintf(stderr, "ready %d, at once %d, settled %d, skip %d, preloaded %d, skip of the finished %d\n", ready,
        atOnce, settled, skip, preloaded, skipOfFinished);
    return (ready || atOnce == 0) && settled && skip == 1 && preloaded == 0 && skipOfFinished == 0 ? 0 : 1;
}

// With the fonts still made on their thread, an ad's skip button waits for the thread, not the
// reply's turn; it comes only for the last ad shown, and never once the ad has finished. In a
// new process: the fonts' shared instance is made once a process.
TEST(LaunchAdViewFonts, TheSkipButtonComesAfterTheFontsThreadForTheLastAdShownOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(skipButtonAfterTheFontsThreadInAProcess()), testing::ExitedWithCode(0), "");
}

}
