#pragma once

#include "platform/desktop/DesktopWindow.h"
#include "platform/ui/View.h"
#include "tests/support/DesktopInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

// A fixture (with a `window` and a `settle()`) whose window is shown in a desktop window at one
// pixel per point, so that a test clicks and keys it as a person does; skipped without a display.
// A program that uses it links platform_desktop.
template<class Fixture>
class DesktopShown : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        std::string error;
        desktop = Desk::DesktopWindow::open(this->window, { .title = "test", .scale = 1 }, &error);
        if (!desktop) {
            GTEST_SKIP() << "no display for the window: " << error;
        }
    }
    void TearDown() override
    {
        desktop.reset();
        Fixture::TearDown();
    }

    // Clicks at a point of the window (`times` clicks in a row), lets the window handle them and
    // the client settle.
    void clickAt(Gfx::Point point, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            TestSupport::pushMouseClick(*desktop, static_cast<int>(point.x), static_cast<int>(point.y));
        desktop->pumpEvents();
        this->settle();
    }
    // Clicks at the middle of the view.
    void click(const std::shared_ptr<UI::View>& view) { clickAt(view->convertPointTo(view->bounds().center(), nullptr)); }
    // Presses the key, lets the window handle it and the client settle.
    void press(DesktopKey key)
    {
        TestSupport::pushKey(*desktop, key);
        desktop->pumpEvents();
        this->settle();
    }

    std::unique_ptr<Desk::DesktopWindow> desktop;
};

}
