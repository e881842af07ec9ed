#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace ScreensTests {

// A fresh environment on the virtual clock with a key window of the screen's size
// (375 x 812, status bar 44), touches routed through the gesture arena.
class ScreensFixture : public testing::Test {
protected:
    ScreensFixture()
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }

    void setRoot(const std::shared_ptr<UI::ViewController>& controller)
    {
        UI::setRootViewController(*window, controller);
        settle();
    }
    void settle() { ASSERT_TRUE(driver->runUntilIdle()); }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
};

}
