/*
 * Checks the toasts ToolClass puts into the key window: their box and label, their fading and
 * removal, and how they move out of the way of a given view. Time is virtual, so a test advances
 * the run loop by seconds and then looks at the opacity or the superview. Removal happens in a
 * completion on a later loop turn, which is why advancing the time is followed by running the loop
 * before a toast is expected to be gone.
 */
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace ToolClassToastTests {

// A fresh environment on the virtual clock with a key window of the device's screen (375 × 812).
class ToastTest : public testing::Test {
protected:
    // The window must be key before a message is shown; without one no toast appears, as the last
    // test shows.
    ToastTest()
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
    }

    Fnd::RunLoop& loop() { return Fnd::RunLoop::main(); }
    // Runs the loop turns that are due now (completions run on a later turn).
    void settle()
    {
        // Ends when runOnce returns false or after ten turns, so it can be used while another
        // toast is still fading and the loop is not idle.
        for (int turn = 0; turn < 10 && loop().runOnce(); ++turn) { }
    }

    // New toasts are added at the end of the subviews, so the last one is the newest. Null when
    // the window is empty, hence the ASSERT_TRUE in the tests before the box is used.
    std::shared_ptr<UI::View> lastToast() { return window->subviews().empty() ? nullptr : window->subviews().back(); }

    // Repeats the measurement behind the box size. Its font is not the label's: the size comes
    // from HelveticaNeue 17, while the label draws in bold system 15. The height of 9000 leaves
    // room for long text, so the width of 300 decides the wrapping.
    static Gfx::Size measured(const std::string& text)
    {
        return Gfx::TextLayout::measure(text, Gfx::Font::named("HelveticaNeue", 17), { 300, 9000 });
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
};

TEST_F(ToastTest, BoxFromTheMeasuredTextAtAThirdOfTheScreen)
{
    const std::string text = "网络连接失败，请检查您的网络";
    ToolClass::showMessage(text);
    auto box = lastToast();
    ASSERT_TRUE(box);
    Gfx::Size size = measured(text);
    ASSERT_GT(size.width, 0);
    // The box is the text plus 10 points left and right and 5 above and below, centred in the 375
    // points of the screen. A text 200 wide gives a box 220 wide at x = 77.5.
    EXPECT_EQ(box->frame(), (Gfx::Rect { (375 - size.width - 20) / 2, 812.0 / 3, size.width + 20, size.height + 10 }));
    EXPECT_EQ(box->backgroundColor(), Gfx::Color::black());
    EXPECT_EQ(box->layer().cornerRadius(), 5);
    EXPECT_TRUE(box->clipsToBounds());

    ASSERT_EQ(box->subviews().size(), 1u);
    auto label = std::dynamic_pointer_cast<UI::Label>(box->subviews()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), text);
    // The frame is kept as centre and bounds: its origin may come back a few units off.
    EXPECT_DOUBLE_EQ(label->frame().x(), 10);
    EXPECT_DOUBLE_EQ(label->frame().y(), 5);
    EXPECT_EQ(label->frame().size, size);
    EXPECT_EQ(label->font(), Gfx::Font::boldSystem(15));
    EXPECT_EQ(label->textColor(), Gfx::Color::whiteColor());
    EXPECT_EQ(label->textAlignment(), Gfx::TextAlignment::Center);
    // 0 lifts the line limit, which wrapped messages need.
    EXPECT_EQ(label->numberOfLines(), 0);
}

TEST_F(ToastTest, LongTextWrapsAtThreeHundredPoints)
{
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += "您对此游戏下载操作太频繁！";
    ToolClass::showMessage(text);
    auto box = lastToast();
    ASSERT_TRUE(box);
    Gfx::Size oneLine = measured("您");
    // 300 points of text plus twice 10 of padding.
    EXPECT_LE(box->frame().width(), 320);
    EXPECT_GT(box->frame().width(), 250);
    // The 10 is the vertical padding, so the text itself must be higher than two lines.
    EXPECT_GT(box->frame().height(), 2 * oneLine.height + 10);
    EXPECT_EQ(box->frame().height(), measured(text).height + 10);
}

TEST_F(ToastTest, FadesOverFourSecondsThenLeavesTheWindow)
{
    ToolClass::showMessage("ok");
    auto box = lastToast();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->layer().presentationOpacity(), 1);
    loop().advance(2);
    double halfway = box->layer().presentationOpacity();
    // The wide bounds ask just for a fade under way at half time and leave the curve open.
    EXPECT_GT(halfway, 0.05);
    EXPECT_LT(halfway, 0.95);
    EXPECT_EQ(box->superview(), window);
    loop().advance(2);
    // The fade is over after the 4 seconds, but the box leaves the window in the completion that
    // runs here.
    EXPECT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(box->superview(), nullptr);
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(ToastTest, TwoToastsShowTogetherAndFadeIndependently)
{
    ToolClass::showMessage("first");
    auto first = lastToast();
    // The first toast runs from second 0 to 4, the second from 1 to 5. Advancing by 3 more ends
    // just the first, and the last second ends the other. A shared timer or a shared box would
    // break this.
    loop().advance(1);
    ToolClass::showMessage("second");
    auto second = lastToast();
    ASSERT_NE(first, second);
    EXPECT_EQ(window->subviews().size(), 2u);

    // The second toast still fades, so the loop is not idle: run the turns that are due.
    loop().advance(3);
    settle();
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), window);
    EXPECT_GT(second->layer().presentationOpacity(), 0);

    loop().advance(1);
    EXPECT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(ToastTest, DelayedToastStaysThenFadesOverThreeSeconds)
{
    ToolClass::showDelayMessage("later", 2);
    auto box = lastToast();
    ASSERT_TRUE(box);
    // A delayed toast sits lower than a plain one: 812 / 2.1 is about 386.7, against 270.7 for a
    // third of the screen.
    EXPECT_EQ(box->frame().y(), 812 / 2.1);
    loop().advance(2);
    // The whole delay has passed and the toast is still opaque, so the fade starts after the delay
    // and not along with it.
    EXPECT_EQ(box->layer().presentationOpacity(), 1);
    // 2.9 of the 3 fading seconds: the toast must still be attached at 4.9 seconds in total and
    // gone at 5.
    loop().advance(2.9);
    settle();
    EXPECT_EQ(box->superview(), window);
    loop().advance(0.1);
    EXPECT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(box->superview(), nullptr);
}

// A toast keeps clear of the view it was told to: just above it, or below it when the status bar
// leaves no room above; a view out of the key window or hidden moves no toast.
TEST_F(ToastTest, ToastsKeepClearOfTheGivenView)
{
    // A toast that has come and gone is left alone.
    ToolClass::showMessage("gone");
    loop().advance(4);
    ASSERT_TRUE(loop().runUntilIdle());
    ASSERT_TRUE(window->subviews().empty());
    // The cover fills the window, so a toast still tracked would have to move. It is taken out
    // again so that it does not influence the cases below.
    auto cover = UI::View::make(window->bounds());
    window->addSubview(cover);
    ToolClass::keepToastsClearOf(cover);
    cover->removeFromSuperview();

    const double h = measured("ok").height + 10;
    auto other = UI::Window::make();
    enum class Where { key, other, none };
    struct Case {
        const char* name;
        // The area is in window coordinates, and top is the y expected for the toast.
        Gfx::Rect area;
        Where where;
        bool hidden;
        double statusBar;
        double top;
    };
    // A toast normally starts at 812 / 3, about 270.7. The first area spans 238 to 574 and meets
    // it, so the toast goes 8 points above, to 238 - 8 - h. An area from 60 leaves no room under a
    // status bar of 44, so the toast goes 8 points below its end: 60 + 400 + 8 = 468. An area from
    // 500 does not reach the toast, which stays.
    const Case cases[] = {
        { "meeting it", { 38, 238, 299, 336 }, Where::key, false, 44, 238 - 8 - h },
        // The status bar ends just where the toast above the view would start.
        { "room above to the point", { 0, 100, 375, 300 }, Where::key, false, 100 - 8 - h, 100 - 8 - h },
        { "no room above", { 0, 60, 375, 400 }, Where::key, false, 44, 468 },
        { "not meeting it", { 0, 500, 375, 100 }, Where::key, false, 44, 812.0 / 3 },
        { "out of the window", { 38, 238, 299, 336 }, Where::none, false, 44, 812.0 / 3 },
        { "in another window", { 38, 238, 299, 336 }, Where::other, false, 44, 812.0 / 3 },
        { "hidden", { 38, 238, 299, 336 }, Where::key, true, 44, 812.0 / 3 },
    };
    auto& device = environment.env().get<Fnd::DeviceProfile>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.setStatusBarHeight(c.statusBar);
        auto holder = UI::View::make({ 0, 0, 375, 812 });
        // The area sits 10 points too high in its holder, and the holder is then moved down by 10,
        // so it ends up at c.area in the window. Code that used the area's own frame without
        // converting it would be 10 points off.
        auto area = UI::View::make({ c.area.x(), c.area.y() - 10, c.area.width(), c.area.height() });
        area->setHidden(c.hidden);
        holder->addSubview(area);
        holder->setFrame({ 0, 10, 375, 812 });
        if (c.where != Where::none)
            (c.where == Where::key ? window : other)->addSubview(holder);
        ToolClass::showMessage("ok");
        // No time passes between the cases, so earlier toasts are still in the window; the newest
        // is again the last subview.
        auto before = lastToast();
        ToolClass::keepToastsClearOf(area);
        EXPECT_DOUBLE_EQ(before->frame().y(), c.top) << "a toast already shown moves";
        ToolClass::showMessage("ok");
        EXPECT_DOUBLE_EQ(lastToast()->frame().y(), c.top) << "a new toast";
        // Nobody tells ToolClass that the view has gone; the next toast must find out by itself.
        holder->removeFromSuperview();
        ToolClass::showMessage("ok");
        EXPECT_DOUBLE_EQ(lastToast()->frame().y(), 812.0 / 3) << "the view gone, toasts are back";
    }
    device.setStatusBarHeight(44);
}

TEST(ToastWithoutWindow, ShowsNothing)
{
    TestSupport::TestEnvironment environment;
    ToolClass::showMessage("nobody sees this");
    // Going idle shows that no fade was started either.
    EXPECT_TRUE(Fnd::RunLoop::main().runUntilIdle());
}

}
