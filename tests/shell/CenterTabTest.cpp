/*
 * Checks the raised centre button of the tab bar and the pop-up it opens: their geometry on
 * several screens, the fades, and where the shortcuts lead. Layout tests set the shared device
 * profile first, then build the views and compare frames with numbers worked out from the screen
 * size. Tests of the open pop-up call makeWindow, then openCenter. The pointer they get keeps the
 * view alive, so its superview can still be asked after the view was removed.
 */
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "shell/AppCenterView.h"
#include "shell/KBTabbar.h"
#include "shell/KBTabbarController.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "rebate/MoveGameVC.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ShellTests {

static void expectFrame(const Gfx::Rect& actual, const Gfx::Rect& expected)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

class CenterTabTest : public testing::Test {
protected:
    // The base URL is set before the controller is made, so that its first requests already reach
    // the sandbox. A test that needs another screen size sets it before this call, because the
    // controller's views are made here.
    void makeWindow()
    {
        TempData::setAppBaseURL(peer.apiURL());
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        tabs = KBTabbarController::make();
        UI::setRootViewController(*window, tabs);
        EXPECT_TRUE(driver->runUntilIdle());
    }
    std::shared_ptr<AppCenterView> openCenter()
    {
        tabs->centerBtnClick();
        EXPECT_TRUE(driver->runUntilIdle());
        return tabs->cView;
    }

    TestSupport::TestEnvironment environment;
    // Requests made by the screens (the home tab restores the session) go to the sandbox.
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<KBTabbarController> tabs;
};

TEST_F(CenterTabTest, CentreButtonSitsHigherOnTheTwoNotchedScreensAndTakesTouchesAboveTheBar)
{
    struct Case {
        double width, height, scale;
        double factor;
    };
    const Case cases[] = {
        { 375, 812, 3, 0.05 }, // 1125 x 2436
        { 414, 896, 2, 0.05 }, // 828 x 1792
        { 375, 812, 2, 0.1 },
        { 375, 667, 2, 0.1 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.width * test.scale);
        Fnd::DeviceProfile::current().setScreen(test.width, test.height, test.scale);
        auto bar = KBTabbar::make({ 0, 0, test.width, 49 });
        bar->layoutIfNeeded();
        EXPECT_EQ(bar->centerBtn->frame().size, Gfx::Size(64, 64));
        EXPECT_NEAR(bar->centerBtn->center().x, test.width / 2, 1e-9);
        // On the 49-point bar the centre is at 2.45 for factor 0.05 and at 4.9 for 0.1. With 32
        // points of button above it, the top edge is at -29.55 or -27.1, so the point at -20 used
        // below is inside the button on each screen, although it lies above the background image,
        // which starts at -12.
        EXPECT_NEAR(bar->centerBtn->center().y, 49 * test.factor, 1e-9);
        ASSERT_FALSE(bar->subviews().empty());
        EXPECT_EQ(bar->subviews().front(), bar->backgroundImageView);
        EXPECT_EQ(bar->backgroundImageView->frame(), Gfx::Rect(0, -12, test.width, 61));

        // Above the bar's top edge, inside the raised button.
        Gfx::Point above { test.width / 2, -20 };
        EXPECT_EQ(bar->hitTest(above, nullptr), bar->centerBtn);
        bar->setHidden(true);
        EXPECT_NE(bar->hitTest(above, nullptr), bar->centerBtn);
    }
}

TEST_F(CenterTabTest, CloseButtonInsetFollowsStatusBarAndScreen)
{
    struct Case {
        double width, height, scale, statusBar;
        double inset;
    };
    // The insets agree with 49 or 83 times one minus the bar button's factor: 49 * 0.9 = 44.1 and
    // 83 * 0.95 = 78.85. The second and last rows differ in scale alone and still get different
    // insets.
    const Case cases[] = {
        { 375, 667, 2, 20, 44.1 },
        { 375, 812, 2, 44, 74.7 },
        { 375, 812, 3, 20, 46.55 },
        { 414, 896, 2, 44, 78.85 },
        { 375, 812, 3, 44, 78.85 },
    };
    for (const auto& test : cases) {
        auto& device = Fnd::DeviceProfile::current();
        device.setScreen(test.width, test.height, test.scale);
        device.setStatusBarHeight(test.statusBar);
        EXPECT_DOUBLE_EQ(AppCenterView::closeButtonInset(), test.inset) << test.width << "x" << test.height << "@" << test.scale;
        auto view = AppCenterView::make({ 0, 0, test.width, test.height });
        // The inset runs from the bottom edge to the button's centre: at 375 x 667 with 44.1 the
        // frame starts at 667 - 30 - 44.1 = 592.9, and the centre is 30 lower, at 622.9.
        expectFrame(view->closeButton->frame(), Gfx::Rect((test.width - 60) / 2, test.height - 30 - test.inset, 60, 60));
    }
}

TEST_F(CenterTabTest, LayoutOfShortcutsAndTaskPanel)
{
    Fnd::DeviceProfile::current().setScreen(414, 896, 2);
    makeWindow();
    AppDelegate::shared().user_today_signed = "1";
    auto view = openCenter();
    ASSERT_TRUE(view);
    const double W = 414, H = 896;
    // 98.325 rounded down is 98, so the tiles start at x 10.35, 108.35 and so on, at y 896 - 276 =
    // 620. Rounding down keeps the four within the width left between the two margins of W / 40.
    const double v = std::floor(W / 40 * 38 * 0.25);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectFrame(view->shortcuts[i]->frame(), Gfx::Rect(W / 40 + i * v, H - W / 1.5, v, v));
        EXPECT_NEAR(view->shortcutLabels[i]->frame().maxY(), v, 1e-9);
        EXPECT_NEAR(view->shortcutLabels[i]->frame().height(), 18 * W / 375, 1e-9);
    }
    EXPECT_EQ(view->shortcutLabels[3]->text().utf8(), "转移");
    expectFrame(view->taskView->frame(), Gfx::Rect(20, H - W / 1.5 - 94, W - 40, 54));
    expectFrame(view->taskButton->frame(), Gfx::Rect(W - 40 - 86, 13, 76, 28));
    // Signed today: the "done" look.
    EXPECT_EQ(view->taskButtonLabel->text().utf8(), (*LanguageManage::shared().tabbarTextData)[21]);
}

TEST_F(CenterTabTest, OpeningFadesInAndClosingFadesOutThenRemoves)
{
    makeWindow();
    auto view = openCenter();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->superview(), tabs->view());
    EXPECT_EQ(view->frame(), tabs->view()->bounds());
    EXPECT_EQ(view->backgroundColor(), Gfx::Color::rgb(0xFFFFFF, 0.92));

    ASSERT_TRUE(driver->tap(view->closeButton));
    // Alpha reads its end value right after the tap, so it cannot tell whether the fade is over.
    // The superview can, because the view is removed later.
    EXPECT_EQ(view->closeButton->alpha(), 0);
    EXPECT_EQ(view->taskView->alpha(), 0);
    EXPECT_EQ(view->alpha(), 1); // only the parts fade
    driver->advance(0.1);
    EXPECT_TRUE(view->superview());
    driver->advance(0.1);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(view->superview());
}

TEST_F(CenterTabTest, ShortcutsPushTheirScreenOrAskForLogin)
{
    makeWindow();
    TempData::setuserdata(nullptr);
    // Vouchers need a user: the login screen, the pop-up stays.
    auto view = openCenter();
    ASSERT_TRUE(driver->tap(view->shortcuts[1]));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(tabs->presentedViewController());
    EXPECT_TRUE(view->superview());
    // The login screen has to go first, so that the next tap reaches the pop-up, which is still
    // open beneath it.
    tabs->dismissViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());

    ASSERT_TRUE(driver->tap(view->shortcuts[0]));
    EXPECT_EQ(view->alpha(), 0); // the whole view fades
    driver->advance(0.2);
    EXPECT_TRUE(view->superview());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(view->superview());
    EXPECT_TRUE(std::dynamic_pointer_cast<MoveGameVC>(tabs->homeNav()->viewControllers().back()));
}

}
