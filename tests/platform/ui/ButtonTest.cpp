/*
 * Checks how a button passes on touches and how it lays out its title. Most of the touch tests
 * concern a guard that lets one action through and drops those that follow within an interval,
 * after which a reset run by the loop opens it again. Taps go through the fixture's window, and
 * the loop is advanced between them to decide whether the reset has happened. The remaining tests
 * cover expired targets, touches that slide off, fallback between control states and title
 * placement, which is read after a layout pass.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Differs from a plain button only in its type and the class name it reports. That is enough for
// two taps with no pause to both get through, so tests also use it to keep the guard out of the
// way.
class FancyButton : public UI::Button {
public:
    const char* className() const override { return "FancyButton"; }
};

struct TapGuardCase {
    const char* name;
    bool subclass;
    double interval; // 0: the default
    double gap;      // seconds between the two taps
    int expectedActions;
};

class ButtonTapGuard : public testing::TestWithParam<TapGuardCase> { };

TEST_P(ButtonTapGuard, SecondTapDeliveredOnlyAfterTheInterval)
{
    auto& c = GetParam();
    UiTests::UiFixture fixture;
    auto button = c.subclass ? UI::View::makeView<FancyButton>({ 10, 10, 100, 40 })
                             : UI::Button::make({ 10, 10, 100, 40 });
    button->setTimeInterval(c.interval);
    fixture.window->addSubview(button);
    int actions = 0;
    button->addAction([&] { ++actions; }, UI::ControlEventTouchUpInside);

    fixture.tap({ 50, 30 });
    fixture.loop().advance(c.gap);
    fixture.tap({ 50, 30 });
    EXPECT_EQ(actions, c.expectedActions);
}

// The default interval is bracketed by gaps of 0.1 s, where the second tap is dropped, and 0.3 s,
// where it passes. The rows with a 1 s interval do the same with 0.5 s and 1.1 s.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonTapGuard,
    testing::Values(TapGuardCase { "plain_0_1s", false, 0, 0.1, 1 }, TapGuardCase { "plain_0_3s", false, 0, 0.3, 2 },
        TapGuardCase { "interval1_0_5s", false, 1.0, 0.5, 1 }, TapGuardCase { "interval1_1_1s", false, 1.0, 1.1, 2 },
        TapGuardCase { "subclass_0s", true, 0, 0, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonTapGuardDetails, ZeroIntervalIsStoredBackAndEveryActionOfATapPasses)
{
    UiTests::UiFixture fixture;
    auto button = UI::Button::make({ 0, 0, 100, 40 });
    fixture.window->addSubview(button);
    std::vector<std::string> sent;
    auto target = std::make_shared<int>(0);
    button->addTarget(target, [&] { sent.push_back("down"); }, UI::ControlEventTouchDown);
    button->addTarget(target, [&] { sent.push_back("up"); }, UI::ControlEventTouchUpInside);
    EXPECT_EQ(button->timeInterval(), 0);
    fixture.tap({ 10, 10 });
    // The stored interval was 0 before the tap and reads 0.2 after it, so the guard writes its
    // default into the button when it first handles an action.
    EXPECT_EQ(button->timeInterval(), 0.2);
    // Touch-down went through the guard first; the touch-up of the same tap is dropped.
    EXPECT_EQ(sent, (std::vector<std::string> { "down" }));
    EXPECT_TRUE(button->isIgnoreEvent());

    // Programmatic sends pass through the guard too.
    fixture.loop().advance(0.25);
    // The 0.25 s just advanced outlasts the 0.2 s interval, so the first send passes and closes
    // the guard for the second.
    button->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    button->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(sent, (std::vector<std::string> { "down", "up" }));
}

TEST(ButtonTapGuardDetails, ResetWaitsWhileTheLoopTracks)
{
    UiTests::UiFixture fixture;
    auto button = UI::Button::make({ 0, 0, 100, 40 });
    fixture.window->addSubview(button);
    int actions = 0;
    button->addAction([&] { ++actions; }, UI::ControlEventTouchUpInside);

    fixture.tap({ 10, 10 });
    fixture.loop().enterTracking();
    // Half a second is well over the default interval, yet the second tap is still dropped because
    // the reset does not run while the loop is tracking.
    fixture.loop().advance(0.5);
    fixture.tap({ 10, 10 });
    EXPECT_EQ(actions, 1);
    fixture.loop().leaveTracking();
    // The overdue reset runs once tracking has ended and the loop gets a turn, so the third tap
    // counts.
    fixture.loop().runUntilIdle();
    fixture.tap({ 10, 10 });
    EXPECT_EQ(actions, 2);
}

TEST(ButtonTargets, ExpiredTargetsGetNothingAndTouchesOutsideDoNotFire)
{
    UiTests::UiFixture fixture;
    // The subclass lets quick taps through. With a plain button the second tap below would be
    // dropped by the guard, and the test could not tell that from an expired target.
    auto button = UI::View::makeView<FancyButton>({ 0, 0, 100, 40 });
    fixture.window->addSubview(button);
    int actions = 0;
    auto target = std::make_shared<int>(0);
    button->addTarget(target, [&] { ++actions; }, UI::ControlEventTouchUpInside);
    fixture.tap({ 10, 10 });
    EXPECT_EQ(actions, 1);
    // This was the only owner of the target, so the button must not be keeping it alive. Its
    // action stays registered but is no longer called.
    target.reset();
    fixture.tap({ 10, 10 });
    EXPECT_EQ(actions, 1);

    // A finger that slides far away ends as touch-up-outside.
    int outside = 0;
    button->addAction([&] { ++outside; }, UI::ControlEventTouchUpOutside);
    auto touch = UI::Touch::make(fixture.window, { 10, 10 }, 0);
    auto down = UI::Event::make(0);
    down->allTouches = { touch };
    fixture.window->sendEvent(*down);
    EXPECT_TRUE(button->isHighlighted());
    // The point lies far beyond the 100 × 40 button. The same event object is sent again, with
    // only its touch changed.
    touch->moveTo({ 300, 300 }, 0);
    touch->setPhase(UI::Touch::Phase::Ended);
    fixture.window->sendEvent(*down);
    EXPECT_EQ(outside, 1);
    EXPECT_FALSE(button->isHighlighted());

    // A disabled button takes no touches.
    button->setEnabled(false);
    EXPECT_NE(fixture.window->hitTest({ 10, 10 }, nullptr), button);
}

TEST(ButtonContent, StatesFallBackToNormalAndInsetsPlaceTheContent)
{
    UiTests::UiFixture fixture;
    auto button = UI::Button::make({ 0, 0, 200, 40 });
    button->setTitle("查看全部");
    button->setTitle("收起", UI::ControlStateSelected);
    button->setTitleColor(Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(button->currentTitle(), "查看全部");
    EXPECT_EQ(button->titleForState(UI::ControlStateHighlighted), "查看全部");
    button->setSelected(true);
    EXPECT_EQ(button->titleLabel()->text(), "收起");
    // No colour was set for the selected state, so the normal one is returned, whereas the title
    // has its own selected value.
    EXPECT_EQ(button->titleColorForState(UI::ControlStateSelected), Gfx::Color::rgb(0x288DFF));

    // A right title inset moves a centred title left by half of it.
    button->setSelected(false);
    button->layoutIfNeeded();
    double centred = button->titleLabel()->frame().midX();
    EXPECT_NEAR(centred, 100, 1e-6);
    button->setTitleEdgeInsets({ 0, 0, 0, 40 });
    button->layoutIfNeeded();
    // The 40-point inset leaves 160 of the 200 points for the title, whose middle is therefore 80.
    EXPECT_NEAR(button->titleLabel()->frame().midX(), 80, 1e-6);
}

TEST(ButtonContent, ATitleFontSetAfterTheTitleResizesTheTitle)
{
    UiTests::UiFixture fixture;
    auto button = UI::Button::make({ 0, 0, 200, 40 });
    button->setTitle("立即注册");
    button->layoutIfNeeded();
    double small = button->titleLabel()->frame().width();
    // The font is changed on the label itself, not through a button method, and the button's next
    // layout still has to measure and centre the title anew.
    button->titleLabel()->setFont(Gfx::Font::system(24));
    button->layoutIfNeeded();
    EXPECT_GT(button->titleLabel()->frame().width(), small * 1.4);
    EXPECT_NEAR(button->titleLabel()->frame().midX(), 100, 1e-6);
}

}
