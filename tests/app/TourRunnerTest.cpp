#include "app/TourRunner.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebEngineDriver.h"

#include <gtest/gtest.h>

namespace {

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
