/*
 * Checks that the window follows the orientations allowed by the screen in front. The fixture
 * nests a portrait screen in a navigation stack, that stack in a tab bar controller, and makes the
 * controller the root. A test then pushes, pops, presents or dismisses a screen, or edits a mask,
 * and lets the driver run until idle before it reads the new sizes. A notification observer counts
 * the turns, so a test can also tell one turn from several that end at the same size.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;
using Orientation = UI::InterfaceOrientation;

// A screen whose orientations a test sets.
class OrientedScreen : public UI::ViewController {
public:
    UI_OBJECT(OrientedScreen, UI::ViewController)

    unsigned supportedInterfaceOrientations() const override { return mask; }
    // Read on each call of supportedInterfaceOrientations(), so a test can change it while the
    // screen is showing.
    unsigned mask { Orientation::portrait };
};

// The mask is set before the screen is handed out, so a pushed or presented screen gives its
// intended answer from the first time it is asked.
std::shared_ptr<OrientedScreen> orientedScreen(unsigned mask)
{
    auto screen = UI::ViewController::makeController<OrientedScreen>();
    screen->mask = mask;
    return screen;
}

// A tab bar over a navigation stack whose root screen is portrait only.
class OrientationTest : public ::testing::Test, public ControllerFixture {
protected:
    OrientationTest()
    {
        root = orientedScreen(Orientation::portrait);
        navigation = UI::NavigationController::make(root);
        tabs = UI::ViewController::makeController<UI::TabBarController>();
        tabs->setViewControllers({ navigation }, false);
        setRoot(tabs);
        // The integer in counter is never read; the pointer just stands for the observer, and the
        // count itself is kept in turns.
        Fnd::NotificationCenter::defaultCenter().addObserver(
            counter, Orientation::didChangeNotification, nullptr, [this](const Fnd::Notification&) { ++turns; });
        driver->runUntilIdle();
        // Set-up may post the notification too. Restarting the count after the loop is idle leaves
        // the turns a test causes itself.
        turns = 0;
    }

    Gfx::Size windowSize() const { return window->bounds().size; }

    std::shared_ptr<OrientedScreen> root;
    std::shared_ptr<UI::NavigationController> navigation;
    std::shared_ptr<UI::TabBarController> tabs;
    std::shared_ptr<int> counter { std::make_shared<int>(0) };
    int turns { 0 };
};

constexpr Gfx::Size portraitSize { 375, 812 };
constexpr Gfx::Size landscapeSize { 812, 375 };

// A landscape-only screen turns the window as it comes on top, and the window, the screen's
// bounds, the containers, their bars and the screen's view take 812 x 375; another screen on
// top (portrait, or allowing both) turns it back, and so does the landscape screen's leaving.
TEST_F(OrientationTest, TheWindowIsLandscapeWhileTheScreenOnTopAllowsNothingElse)
{
    auto video = orientedScreen(Orientation::landscape);
    navigation->pushViewController(video, false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(windowSize(), landscapeSize);
    EXPECT_EQ(UI::Screen::main().bounds().size, landscapeSize);
    EXPECT_TRUE(Orientation::isLandscape());
    EXPECT_EQ(tabs->view()->frame().size, landscapeSize);
    EXPECT_EQ(navigation->view()->frame().size, landscapeSize);
    // The width and the bottom edge are checked rather than the full frame, so the test does not
    // fix where the top of the view lies.
    EXPECT_EQ(video->view()->frame().width(), 812);
    EXPECT_EQ(video->view()->frame().maxY(), 375);
    EXPECT_EQ(navigation->navigationBar()->frame().width(), 812);
    EXPECT_EQ(tabs->tabBar()->frame().width(), 812);
    EXPECT_EQ(tabs->tabBar()->frame().maxY(), 375);
    EXPECT_EQ(turns, 1);
    // What the window shows is landscape too.
    auto picture = UI::ScreenRenderer::render(*window, 1);
    // The window is rendered at scale 1, so the picture's pixels equal the window's points: 812 x
    // 375.
    EXPECT_EQ(picture.width(), 812);
    EXPECT_EQ(picture.height(), 375);

    // Each mask goes on top of the landscape screen. allButUpsideDown permits landscape as well,
    // yet the window is expected to go back to portrait rather than stay as it is; landscapeRight
    // keeps the landscape size.
    struct Case {
        unsigned mask;
        Gfx::Size expected;
    } onTop[] = {
        { Orientation::portrait, portraitSize },
        { Orientation::allButUpsideDown, portraitSize },
        { Orientation::landscapeRight, landscapeSize },
    };
    // Each round ends with the pushed screen popped and the window landscape again, so the next
    // case starts from the same state.
    for (const auto& item : onTop) {
        navigation->pushViewController(orientedScreen(item.mask), false);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(windowSize(), item.expected) << item.mask;
        EXPECT_EQ(navigation->topViewController()->view()->frame().width(), item.expected.width) << item.mask;
        navigation->popViewController(false);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(windowSize(), landscapeSize) << item.mask;
        EXPECT_EQ(video->view()->frame().width(), 812) << item.mask;
    }

    // This pops the landscape screen itself, which leaves the portrait root on top: the width goes
    // from 812 back to 375 and the tab bar's bottom edge from 375 to 812.
    navigation->popViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(windowSize(), portraitSize);
    EXPECT_EQ(UI::Screen::main().bounds().size, portraitSize);
    EXPECT_EQ(root->view()->frame().width(), 375);
    EXPECT_EQ(tabs->tabBar()->frame().maxY(), 812);
    EXPECT_EQ(navigation->navigationBar()->frame().width(), 375);
}

// A presented screen counts as the screen on top; a screen whose answer changes turns the
// window when it asks again, once however often it asks in a turn.
TEST_F(OrientationTest, PresentedScreensAndChangedAnswersTurnTheWindow)
{
    auto presented = orientedScreen(Orientation::landscape);
    root->presentViewController(presented, false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(windowSize(), landscapeSize);
    ASSERT_NE(presented->presentationContainer(), nullptr);
    EXPECT_EQ(presented->presentationContainer()->frame().size, landscapeSize);
    EXPECT_EQ(presented->view()->frame().size, landscapeSize);
    presented->dismissViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(windowSize(), portraitSize);
    // One turn for presenting and one for dismissing.
    EXPECT_EQ(turns, 2);

    // Editing the mask tells nobody, so the window stays portrait until a rotation is attempted.
    root->mask = Orientation::landscape;
    EXPECT_EQ(windowSize(), portraitSize) << "not before it asks";
    UI::ViewController::attemptRotationToDeviceOrientation();
    // The second request comes before the loop has run, so both are answered by a single turn: the
    // count goes from 2 to 3, not 4.
    UI::ViewController::attemptRotationToDeviceOrientation();
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(windowSize(), landscapeSize);
    EXPECT_EQ(root->view()->frame().width(), 812);
    EXPECT_EQ(turns, 3);
    root->mask = Orientation::portrait;
    UI::ViewController::attemptRotationToDeviceOrientation();
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(windowSize(), portraitSize);
    EXPECT_EQ(turns, 4);
}

}
