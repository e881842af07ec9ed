/*
 * Checks that a text field in a scroll view is moved clear of the keyboard when it takes focus,
 * and that the scroll view goes back to its earlier offset when editing ends. The fixture places
 * one field that the keyboard covers and one that it leaves free. The tests then change focus,
 * keyboard height and the on/off switch, and read the result from window coordinates and the
 * content offset.
 */
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace KeyboardAvoidanceTests {

// A form in a scroll view with a field near the bottom of the window, under the keyboard.
class KeyboardAvoidanceTest : public testing::Test {
protected:
    KeyboardAvoidanceTest()
    {
        UI::KeyboardAvoidance::shared();
        const Gfx::Rect screen = UI::Screen::main().bounds();
        fixture.window->setFrame(screen);
        scroll = UI::ScrollView::make(screen);
        // Twice the screen height, so there is room to scroll the low field up.
        scroll->setContentSize({ screen.width(), screen.height() * 2 });
        fixture.window->addSubview(scroll);
        // The bottom edge lies at height - 60 + 40, which is 20 points above the bottom of the
        // screen.
        low = UI::TextField::make({ 10, screen.height() - 60, 300, 40 });
        high = UI::TextField::make({ 10, 40, 300, 40 });
        scroll->addSubview(low);
        scroll->addSubview(high);
    }

    UiTests::UiFixture fixture;
    std::shared_ptr<UI::ScrollView> scroll;
    std::shared_ptr<UI::TextField> low;
    std::shared_ptr<UI::TextField> high;
};

TEST_F(KeyboardAvoidanceTest, KeepsTheEditedFieldAboveTheKeyboardAndScrollsBack)
{
    // Starting at 20 instead of 0 tells restoring the earlier offset apart from scrolling to the
    // top.
    scroll->setContentOffset({ 0, 20 });
    ASSERT_TRUE(low->becomeFirstResponder());
    const double keyboardTop = UI::Keyboard::shared().shownFrame().minY();
    EXPECT_DOUBLE_EQ(low->convertRectTo(low->bounds(), nullptr).maxY(), keyboardTop - UI::KeyboardAvoidance::gap);
    // A taller keyboard moves it further.
    UI::Keyboard::shared().setHeight(UI::Keyboard::shared().height() + 30);
    EXPECT_DOUBLE_EQ(low->convertRectTo(low->bounds(), nullptr).maxY(), keyboardTop - 30 - UI::KeyboardAvoidance::gap);
    low->resignFirstResponder();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 20);

    // A field the keyboard leaves free: nothing moves.
    ASSERT_TRUE(high->becomeFirstResponder());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 20);
    high->resignFirstResponder();
}

TEST_F(KeyboardAvoidanceTest, SwitchedOffLeavesTheViewAlone)
{
    UI::KeyboardAvoidance::shared().setEnabled(false);
    ASSERT_TRUE(low->becomeFirstResponder());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    low->resignFirstResponder();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

}
