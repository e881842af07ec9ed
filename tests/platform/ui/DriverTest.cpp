/*
 * Tests the UI driver, which finds views, taps them and moves the loop's clock much as a person at
 * the screen would. The fixture shows one root controller; each test adds views to its content and
 * then asks the driver what it finds or what a tap reached. Lookups skip views that cannot be seen
 * unless told otherwise, and taps go through hit testing, so a view that is found may still not
 * get its tap. Transitions run on the loop's clock, so a test that starts one runs the loop before
 * checking the outcome.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;

class DriverTest : public ::testing::Test, public ControllerFixture {
protected:
    DriverTest()
    {
        root = screen("Root");
        setRoot(root);
        content = root->view();
    }
    // Returns the label so that a caller can hide or fade it in the same statement. The frame is
    // in the parent's coordinates.
    std::shared_ptr<UI::Label> addLabel(const std::shared_ptr<UI::View>& parent, const char* text, Gfx::Rect frame)
    {
        auto label = UI::Label::make(frame);
        label->setText(text);
        parent->addSubview(label);
        return label;
    }

    std::shared_ptr<ControllerTests::RecordingController> root;
    std::shared_ptr<UI::View> content;
};

TEST_F(DriverTest, FindsOnlyWhatAPersonCouldSee)
{
    addLabel(content, "shown", { 10, 100, 100, 20 });
    addLabel(content, "hidden", { 10, 130, 100, 20 })->setHidden(true);
    // The label put in this parent is not hidden itself, so finding it would mean that the
    // ancestors were not checked.
    auto hiddenParent = UI::View::make({ 0, 160, 375, 40 });
    hiddenParent->setHidden(true);
    content->addSubview(hiddenParent);
    addLabel(hiddenParent, "in hidden parent", { 10, 0, 100, 20 });
    // An alpha of 0.005 is not zero, yet a view this faint counts as unseen.
    addLabel(content, "transparent", { 10, 200, 100, 20 })->setAlpha(0.005);
    // The clipper is 100 points wide and its first label starts at x 120, wholly outside. The
    // unclipped parent below repeats that geometry, and there the label stays visible.
    auto clipper = UI::View::make({ 0, 230, 100, 40 });
    clipper->setClipsToBounds(true);
    content->addSubview(clipper);
    addLabel(clipper, "clipped away", { 120, 0, 100, 20 });
    addLabel(clipper, "inside clipper", { 0, 0, 100, 20 });
    auto unclipped = UI::View::make({ 0, 280, 100, 40 });
    content->addSubview(unclipped);
    addLabel(unclipped, "outside unclipping parent", { 120, 0, 100, 20 });
    addLabel(content, "off screen", { 400, 300, 100, 20 });
    addLabel(content, "empty frame", { 10, 330, 0, 0 });

    struct Case {
        const char* text;
        bool visible;
    };
    const Case cases[] = {
        { "shown", true },
        { "hidden", false },
        { "in hidden parent", false },
        { "transparent", false },
        { "clipped away", false },
        { "inside clipper", true },
        { "outside unclipping parent", true },
        { "off screen", false },
        { "empty frame", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(driver->viewWithText(c.text) != nullptr, c.visible);
        // Passing false drops the visibility condition. Finding the label this way shows that a
        // null result above comes from its being unseen, not from its being absent.
        EXPECT_NE(driver->viewWithText(c.text, false), nullptr);
    }
    // Comparing the whole list also checks the order, which here is the order of adding, and that
    // no text comes twice.
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string> { "shown", "inside clipper", "outside unclipping parent" }));
}

TEST_F(DriverTest, FindsByClassTagAndAccessibilityId)
{
    auto button = UI::Button::make({ 10, 400, 120, 44 });
    button->setTitle("购买");
    button->setTag(7);
    button->setAccessibilityIdentifier("buy");
    content->addSubview(button);
    auto field = UI::TextField::make({ 10, 460, 200, 30 });
    field->setText("玩家");
    content->addSubview(field);

    EXPECT_EQ(driver->viewWithTag(7), button);
    EXPECT_EQ(driver->viewWithAccessibilityId("buy"), button);
    EXPECT_EQ(driver->viewWithText("购买"), button) << "a button before its title label";
    EXPECT_EQ(driver->viewWithText("玩家"), field);
    EXPECT_EQ(driver->first<UI::TextField>(), field);
    // The name matches derived classes too: the button and the text field are both controls, which
    // gives 2. A controller is not a view, so its class name yields an empty list.
    EXPECT_EQ(driver->viewsOfClass("UIControl").size(), 2u);
    EXPECT_EQ(driver->viewsOfClass("UIViewController").size(), 0u);
    button->setHidden(true);
    EXPECT_EQ(driver->viewWithTag(7), nullptr);
    EXPECT_EQ(driver->viewWithTag(7, false), button);
}

TEST_F(DriverTest, TapsGoThroughHitTesting)
{
    int taps = 0;
    auto button = UI::Button::make({ 10, 400, 120, 44 });
    button->setTitle("领取");
    button->addAction([&] { ++taps; }, UI::ControlEventTouchUpInside);
    content->addSubview(button);

    EXPECT_TRUE(driver->tapText("领取"));
    EXPECT_EQ(taps, 1);

    // Added after the button, so it lies on top; its y range of 380 to 480 contains the button's
    // 400 to 444.
    auto cover = UI::View::make({ 0, 380, 375, 100 });
    content->addSubview(cover);
    driver->advance(1);
    EXPECT_FALSE(driver->tap(button)) << "covered";
    EXPECT_EQ(taps, 1);
    cover->setUserInteractionEnabled(false);
    EXPECT_TRUE(driver->tap(button)) << "a cover that takes no touches lets them through";
    EXPECT_EQ(taps, 2);

    button->setHidden(true);
    driver->advance(1);
    EXPECT_FALSE(driver->tap(button));
    EXPECT_FALSE(driver->tapText("领取")) << "hidden views are not found";
    EXPECT_EQ(taps, 2);
    // The point lies inside the cover as well, but the cover takes no touches and the button is
    // hidden, so the hit falls through both.
    EXPECT_EQ(driver->tapAt({ 50, 420 }), content) << "the point hits the screen under the hidden button";
}

TEST_F(DriverTest, AFullScreenPresentationHidesWhatIsUnderIt)
{
    addLabel(content, "below", { 10, 100, 100, 20 });
    auto modal = screen("Modal");
    addLabel(modal->view(), "above", { 10, 100, 100, 20 });
    root->presentViewController(modal, true);
    // The presentation is animated. Until it has finished, both screens could be showing, so a
    // loop that does not settle ends the test here.
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string> { "above" }));
    EXPECT_EQ(driver->topViewController(), modal);
    modal->dismissViewController(true);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(driver->visibleTexts(), (std::vector<std::string> { "below" }));
}

TEST_F(DriverTest, RunUntilIdleMovesTheClockThroughRunningAnimations)
{
    auto label = addLabel(content, "fading", { 10, 100, 100, 20 });
    double start = loop().clock().now();
    bool finished = false;
    // finished takes the completion's argument, so it turns true only if the completion ran and
    // reported a full run.
    UI::View::animate(4, [&] { label->setAlpha(0); }, [&](bool done) { finished = done; });
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(finished);
    EXPECT_GE(loop().clock().now() - start, 4.0);
    // The upper bound keeps the loop from overshooting: it may pass the end of the 4-second
    // animation by less than 0.1 s.
    EXPECT_LT(loop().clock().now() - start, 4.1);

    // A repeating timer is not a transition: the loop is idle between its ticks.
    int ticks = 0;
    auto timer = Fnd::Timer::make(1, true, [&](Fnd::Timer&) { ++ticks; });
    loop().addTimer(timer);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(ticks, 0);
    // Unlike runUntilIdle, advance moves the clock by a fixed span, so the 1-second timer fires at
    // 1, 2 and 3.
    driver->advance(3);
    EXPECT_EQ(ticks, 3);
    // The timer's callback refers to the local ticks, so the timer is stopped before that variable
    // goes away.
    timer->invalidate();
}

}
