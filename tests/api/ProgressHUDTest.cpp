/*
 * Checks by pixel when the busy indicator is on screen. Each test has the fake server hold an
 * answer, so that a request stays under way while the key window is rendered, then releases it and
 * looks again. The indicator is shared by all requests and keeps no count, which the second test
 * pins down: the end of one request hides what another showed.
 */
#include "kernel/util/ProgressHUD.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Fault.h"
#include "tests/api/TransportFixture.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Sandbox::FaultKind;
using Sandbox::Hosts;

// The transport's busy indicator as the key window shows it.
class ProgressHUDTest : public TransportFixture {
protected:
    // On a white window a dark pixel can come only from the indicator's panel.
    ProgressHUDTest() { UI::Screen::main().keyWindow()->setBackgroundColor(Gfx::Color::whiteColor()); }

    // A pixel inside the indicator's panel, beside its spinner.
    static Gfx::Bitmap::Rgba besideTheSpinner()
    {
        Gfx::Bitmap shot = UI::ScreenRenderer::renderKeyWindow(1);
        // 35 pixels left of the centre, at scale 1, misses the spinner, whose own colour would
        // disturb the test.
        return shot.rgba(shot.width() / 2 - 35, shot.height() / 2);
    }
    static bool dark(Gfx::Bitmap::Rgba pixel) { return pixel.r < 80 && pixel.g < 80 && pixel.b < 80; }
};

TEST_F(ProgressHUDTest, AShownRequestDrawsItUntilItEnds)
{
    answerOk("busy_shown");
    ASSERT_FALSE(dark(besideTheSpinner()));
    server.setFault({ FaultKind::Hold, Hosts::api, "", "busy_shown", 1 });
    Outcome outcome;
    post(outcome, body("busy_shown"), 0);
    // Without this wait the picture could be taken before the request has reached the server.
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_TRUE(dark(besideTheSpinner()));

    server.releaseHeld();
    finish(outcome);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_FALSE(dark(besideTheSpinner()));
    EXPECT_FALSE(ProgressHUD::shared().isVisible());
}

TEST_F(ProgressHUDTest, ASilentRequestsEndTakesDownWhatAnotherShowed)
{
    answerOk("busy_shown");
    answerOk("busy_silent");
    server.setFault({ FaultKind::Hold, Hosts::api, "", "busy_shown", 1 });
    Outcome shown;
    post(shown, body("busy_shown"), 0);
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_TRUE(dark(besideTheSpinner()));

    Outcome silent;
    // The last argument makes the difference: 1 sends silently, 0 shows the indicator.
    post(silent, body("busy_silent"), 1);
    // finish() would wait for the held transfer too.
    auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    while (silent.calls() == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the silent request did not end";
        // Sleeps only when the loop had nothing to run, so the wait neither burns the processor
        // nor delays work that is ready.
        if (!loop().runOnce())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(silent.successes, 1);
    EXPECT_EQ(shown.calls(), 0);
    EXPECT_FALSE(dark(besideTheSpinner())) << "any request's end dismisses it";

    server.releaseHeld();
    finish(shown);
    EXPECT_FALSE(dark(besideTheSpinner()));
}

}
