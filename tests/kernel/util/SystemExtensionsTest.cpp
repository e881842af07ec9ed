/*
 * Checks three small helpers: one that replaces and trims text, one that pauses and resumes a
 * layer's animation, and one that makes timers from a block. The animation and timer tests move
 * the main run loop forward by hand with advance(), so each expected value follows from adding up
 * the seconds given.
 */
#include "kernel/util/CALayerAnimate.h"
#include "kernel/util/NSStringReplace.h"
#include "kernel/util/NSTimerBlock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace SystemExtensionsTests {

TEST(NSStringReplaceTest, ReplacesUntilTheSearchedTextIsGone)
{
    struct Case {
        Fnd::Str replacement;
        Fnd::Str searched;
        Fnd::Str source;
        Fnd::Str expected;
    };
    // In the first row abb becomes ab, which contains the searched text again, and then a. A
    // replacement that itself contains the searched text, such as bb for b, could never finish.
    const Case cases[] = {
        { "a", "ab", "abb", "a" }, // the occurrence a replacement creates goes too
        { "-", "b", "abcb", "a-c-" }, { "", "x", "xaxx", "a" }, { "游", "遊", "遊戲遊", "游戲游" },
        { "a", "zz", "abc", "abc" }, { "a", "b", Fnd::Str(), Fnd::Str() }, { "a", "", "abc", "abc" },
        { "a", Fnd::Str(), "abc", "abc" }, { "bb", "b", "abc", "abc" }, // would never end: left as it is
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(
            test.source.described() + " / " + test.searched.described() + " -> " + test.replacement.described());
        // The order is replacement, searched text, source. All three have the same type, so
        // swapped arguments would still compile.
        EXPECT_EQ(NSStringReplace::sourceStr(test.replacement, test.searched, test.source), test.expected);
    }
}

TEST(NSStringReplaceTest, TrimRemovesOnlyLeadingPlainSpaces)
{
    struct Case {
        Fnd::Str text;
        Fnd::Str expected;
    };
    // The ideographic space is split from ab because a hex escape takes in all hex digits that
    // follow, and a and b are such digits.
    const Case cases[] = {
        { "  ab ", "ab " },
        { "ab", "ab" },
        { "   ", "" },
        { "\tab", "\tab" },
        { "\xE3\x80\x80"
          "ab",
            "\xE3\x80\x80"
            "ab" }, // an ideographic space stays
        { "", "" },
        { Fnd::Str(), Fnd::Str() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text.described());
        EXPECT_EQ(NSStringReplace::trim(test.text), test.expected);
    }
}

TEST(CALayerAnimateTest, ResumeContinuesFromWhereThePauseStopped)
{
    TestSupport::TestEnvironment environment;
    auto window = UI::Window::make({ 0, 0, 100, 100 });
    window->makeKeyAndVisible();
    auto view = UI::View::make({ 0, 0, 10, 10 });
    window->addSubview(view);
    auto& loop = Fnd::RunLoop::main();
    // Opacity goes from 0 to 1 in ten seconds, so each second of running time adds 0.1.
    auto fade = UI::Animation::make("opacity");
    fade->fromValue = 0.0;
    fade->toValue = 1.0;
    fade->duration = 10;
    bool finished = false;
    fade->didStop = [&finished](bool done) { finished = done; };
    auto& layer = view->layer();
    layer.addAnimation(fade, "fade");

    loop.advance(3);
    EXPECT_NEAR(layer.presentationOpacity(), 0.3, 1e-9);
    CALayerAnimate::pauseAnimate(layer);
    // Time spent paused must not count, so the value stays at 0.3.
    loop.advance(4);
    EXPECT_NEAR(layer.presentationOpacity(), 0.3, 1e-9);

    CALayerAnimate::resumeAnimate(layer);
    EXPECT_NEAR(layer.presentationOpacity(), 0.3, 1e-9);
    // Three seconds before the pause and two after it make five, hence 0.5.
    loop.advance(2);
    EXPECT_NEAR(layer.presentationOpacity(), 0.5, 1e-9);

    // A second pause and resume keeps the total.
    CALayerAnimate::pauseAnimate(layer);
    loop.advance(7);
    CALayerAnimate::resumeAnimate(layer);
    // Running time is now 3 + 2 + 4.5 = 9.5 seconds, hence 0.95; the 4 + 7 paused seconds are left
    // out. The next second passes ten, and only then is didStop told that the animation finished.
    loop.advance(4.5);
    EXPECT_NEAR(layer.presentationOpacity(), 0.95, 1e-9);
    EXPECT_FALSE(finished);
    loop.advance(1);
    EXPECT_TRUE(finished);
}

TEST(NSTimerBlockTest, RunsTheBlockOnTheRunLoopAndHoldsItUntilInvalidated)
{
    TestSupport::TestEnvironment environment;
    auto& loop = Fnd::RunLoop::main();
    // Shared so that its use count reveals whether a timer still holds the block that captured it.
    auto counter = std::make_shared<int>(0);

    auto once = NSTimerBlock::scheduledTimerWithTimeInterval(
        0.5, [counter] { ++*counter; }, false);
    EXPECT_EQ(*counter, 0);
    loop.advance(0.4);
    EXPECT_EQ(*counter, 0);
    // Now 1.4 seconds have passed, room for two intervals, yet a timer that doesn't repeat runs
    // once and then invalidates itself.
    loop.advance(1);
    EXPECT_EQ(*counter, 1);
    EXPECT_FALSE(once->isValid());

    *counter = 0;
    auto repeating = NSTimerBlock::scheduledTimerWithTimeInterval(
        0.005, [counter] { ++*counter; }, true);
    // One count is the test's own and one the repeating timer's. The expired timer has let go of
    // its block, although once still refers to it.
    EXPECT_EQ(counter.use_count(), 2) << "the timer keeps its block";
    // Each step is as long as the interval, so twenty steps give twenty runs.
    for (int step = 0; step < 20; ++step)
        loop.advance(0.005);
    EXPECT_EQ(*counter, 20);
    repeating->invalidate();
    EXPECT_EQ(counter.use_count(), 1) << "invalidating releases the block";
    loop.advance(1);
    EXPECT_EQ(*counter, 20);

    // An empty block is not run.
    auto empty = NSTimerBlock::scheduledTimerWithTimeInterval(0.1, {}, false);
    // The timer still comes due and ends, just without calling anything.
    loop.advance(0.2);
    EXPECT_FALSE(empty->isValid());
}

}
