/*
 * Checks how ToolClass finds the screen in front, going from the key window's root through tabs,
 * navigation stacks and presented controllers. One hierarchy grows step by step, and the main loop
 * runs until idle after each change, before the lookups are made.
 */
#include "kernel/util/ToolClass.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace ToolClassScreenTests {

class ScreenLookup : public testing::Test {
protected:
    ScreenLookup()
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
    }

    // Declared before the window, so it is built first and destroyed last.
    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
};

TEST_F(ScreenLookup, DescendsTabsNavigationAndPresentedControllers)
{
    // The key window has no root controller yet; the lookups must answer null here.
    EXPECT_EQ(ToolClass::topViewController(), nullptr);
    EXPECT_EQ(ToolClass::getCurViewController(), nullptr);

    auto home = UI::ViewController::make();
    auto pushed = UI::ViewController::make();
    auto discover = UI::ViewController::make();
    auto homeNavigation = UI::NavigationController::makeWithRoot(home);
    auto tabs = UI::ViewController::makeController<UI::TabBarController>();
    tabs->setViewControllers({ homeNavigation, UI::NavigationController::makeWithRoot(discover) });
    UI::setRootViewController(*window, tabs);
    Fnd::RunLoop::main().runUntilIdle();

    // These two lookups stop at the tab controller, while the next two go on down to the visible
    // page.
    EXPECT_EQ(ToolClass::getCurrentVC(), tabs);
    EXPECT_EQ(ToolClass::getTabCurrentVC(), tabs);
    EXPECT_EQ(ToolClass::topViewController(), home);
    EXPECT_EQ(ToolClass::getCurViewController(), home);

    ToolClass::pushVC(pushed);
    Fnd::RunLoop::main().advance(1);
    Fnd::RunLoop::main().runUntilIdle();
    EXPECT_EQ(homeNavigation->topViewController(), pushed);
    EXPECT_EQ(ToolClass::getCurrentViewController(), pushed);

    auto modal = UI::ViewController::make();
    auto modalNavigation = UI::NavigationController::makeWithRoot(modal);
    pushed->presentViewController(modalNavigation, false);
    Fnd::RunLoop::main().runUntilIdle();
    EXPECT_EQ(ToolClass::topViewController(), modal);

    tabs->setSelectedIndex(1);
    Fnd::RunLoop::main().runUntilIdle();
    // This lookup starts from the given controller and follows the selected tab, so the modal
    // presented from the first tab is not the answer.
    EXPECT_EQ(ToolClass::_topViewController(std::shared_ptr<UI::ViewController>(tabs)), discover);
}

}
