#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <memory>

namespace UiTests {

// A fresh environment on the virtual clock with a 320 × 480 key window.
class UiFixture {
public:
    UiFixture()
    {
        window = UI::Window::make({ 0, 0, 320, 480 });
        window->makeKeyAndVisible();
    }

    Fnd::RunLoop& loop() { return Fnd::RunLoop::main(); }

    // A finger down and up at a window point, through the window's event delivery.
    void tap(Gfx::Point point)
    {
        double now = loop().clock().now();
        auto touch = UI::Touch::make(window, point, now);
        auto down = UI::Event::make(now);
        down->allTouches = { touch };
        window->sendEvent(*down);
        touch->setPhase(UI::Touch::Phase::Ended);
        auto up = UI::Event::make(now);
        up->allTouches = { touch };
        window->sendEvent(*up);
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
};

}
