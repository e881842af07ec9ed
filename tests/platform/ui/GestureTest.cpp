/*
 * Tests the gesture recognizers by sending touches through the window to a full-size pad view.
 * Handlers record states or count calls, so a test can check both that a recognizer fired and that
 * a competing one did not. Much of the ground covered is arbitration: tap against pan, inner view
 * against outer, recognizer against control. Recognition that depends on time is driven by the
 * loop's clock or by holding a finger, so the order of moves, holds and lifts in a test is part of
 * what it checks.
 */
#include "platform/ui/Button.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using State = UI::GestureRecognizer::State;

class GestureTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    GestureTest()
    {
        pad = UI::View::make({ 0, 0, 320, 480 });
        window->addSubview(pad);
    }
    std::shared_ptr<UI::View> pad;
};

class SimultaneousDelegate : public UI::GestureRecognizerDelegate {
public:
    // Agrees for every pair it is asked about, so whether two recognizers run together depends
    // just on where this delegate is set.
    std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(UI::GestureRecognizer&, UI::GestureRecognizer&) override
    {
        return true;
    }
};

TEST_F(GestureTest, TapRecognizesButPanDoesNotOnAStillTouch)
{
    int taps = 0;
    std::vector<State> panStates;
    auto tapRecognizer = UI::TapGestureRecognizer::make([&](UI::GestureRecognizer&) { ++taps; });
    // Records each state the handler is called with; an empty list means that the pan never
    // reported anything, a failure included.
    auto pan = UI::PanGestureRecognizer::make([&](UI::GestureRecognizer& g) { panStates.push_back(g.state()); });
    pad->addGestureRecognizer(tapRecognizer);
    pad->addGestureRecognizer(pan);
    EXPECT_EQ(tapRecognizer->view(), pad);

    tap({ 100, 100 });
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(panStates.empty());
    EXPECT_EQ(tapRecognizer->state(), State::Possible) << "back to possible once the touches lifted";
}

TEST_F(GestureTest, DragBeginsPanAfterTheMinimumDistanceAndFailsTheTap)
{
    int taps = 0;
    std::vector<State> panStates;
    Gfx::Point beganTranslation;
    auto tapRecognizer = UI::TapGestureRecognizer::make([&](UI::GestureRecognizer&) { ++taps; });
    auto pan = UI::PanGestureRecognizer::make([&](UI::GestureRecognizer& g) {
        panStates.push_back(g.state());
        // The cast is sound because this handler is given to a pan recognizer and to no other
        // kind. The translation is saved at this moment, as later moves change it.
        if (g.state() == State::Began)
            beganTranslation = static_cast<UI::PanGestureRecognizer&>(g).translationInView(pad.get());
    });
    pad->addGestureRecognizer(tapRecognizer);
    pad->addGestureRecognizer(pan);

    ScrollingTests::Finger finger(window, { 100, 100 });
    finger.moveTo({ 105, 100 }, 1);
    EXPECT_TRUE(panStates.empty()) << "5 points is below the pan's minimum distance";
    finger.moveTo({ 160, 100 }, 5);
    ASSERT_FALSE(panStates.empty());
    EXPECT_EQ(panStates.front(), State::Began);
    // The distance covered before recognition is not lost: the first reported translation already
    // holds at least 10 points.
    EXPECT_GE(beganTranslation.x, 10);
    EXPECT_EQ(tapRecognizer->state(), State::Failed);
    // Measured from the touch-down at x 100, not from where the pan began: 160 - 100 = 60.
    EXPECT_DOUBLE_EQ(pan->translationInView(pad.get()).x, 60);
    EXPECT_NEAR(pan->velocityInView(pad.get()).x, 600, 1) << "60 points over the last 0.1 s";
    // Resetting makes the present position the new origin, so the move from 160 to 170 reads as 10
    // and not 70.
    pan->setTranslation({ 0, 0 }, pad.get());
    finger.moveTo({ 170, 100 }, 1);
    EXPECT_DOUBLE_EQ(pan->translationInView(pad.get()).x, 10);
    finger.lift();
    EXPECT_EQ(panStates.back(), State::Ended);
    EXPECT_EQ(taps, 0);
}

TEST_F(GestureTest, TwoPansActTogetherOnlyWhenADelegateAllowsIt)
{
    // Both points of the drag, (50, 50) and (50, 120), lie in the inner view, so its recognizer
    // and the one on the pad around it compete for the same touch.
    auto inner = UI::View::make({ 0, 0, 200, 200 });
    pad->addSubview(inner);
    auto innerPan = UI::PanGestureRecognizer::make();
    auto outerPan = UI::PanGestureRecognizer::make();
    inner->addGestureRecognizer(innerPan);
    pad->addGestureRecognizer(outerPan);

    {
        ScrollingTests::Finger finger(window, { 50, 50 });
        finger.moveTo({ 50, 120 });
        EXPECT_EQ(innerPan->state(), State::Changed) << "the nearest view's recognizer wins";
        EXPECT_EQ(outerPan->state(), State::Failed);
        finger.lift();
    }
    auto simultaneous = std::make_shared<SimultaneousDelegate>();
    // The delegate sits on the outer pan alone; one side's consent is enough for both to run. The
    // local pointer keeps the delegate alive through the second drag.
    outerPan->setDelegate(simultaneous);
    {
        ScrollingTests::Finger finger(window, { 50, 50 });
        finger.moveTo({ 50, 120 });
        EXPECT_EQ(innerPan->state(), State::Changed);
        EXPECT_EQ(outerPan->state(), State::Changed);
        finger.lift();
    }
}

// Both views could claim the first tap, as the button lies inside the pad. The second tap at (200,
// 300) misses the button and shows that the pad's recognizer does work.
TEST_F(GestureTest, TapOnAButtonInsideAViewWithATapRecognizerGoesToTheButton)
{
    int viewTaps = 0;
    int buttonTaps = 0;
    pad->addGestureRecognizer(UI::TapGestureRecognizer::make([&](UI::GestureRecognizer&) { ++viewTaps; }));
    auto button = UI::Button::make({ 10, 10, 100, 44 });
    button->addAction([&] { ++buttonTaps; }, UI::ControlEventTouchUpInside);
    pad->addSubview(button);

    tap({ 50, 30 });
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(viewTaps, 0);
    tap({ 200, 300 });
    EXPECT_EQ(viewTaps, 1);
}

TEST_F(GestureTest, RecognizedTapCancelsTheTouchesOfAPlainControlUnlessToldNot)
{
    // A recognizer on the control itself is not subject to the control rule.
    int actions = 0;
    auto control = UI::Control::make({ 0, 0, 100, 100 });
    control->addAction([&] { ++actions; }, UI::ControlEventTouchUpInside);
    pad->addSubview(control);
    auto recognizer = UI::TapGestureRecognizer::make();
    control->addGestureRecognizer(recognizer);

    tap({ 50, 50 });
    EXPECT_EQ(actions, 0) << "the tap took the touch";
    // The same tap is repeated with one setting changed, so the action count going from 0 to 1 is
    // due to that setting.
    recognizer->setCancelsTouchesInView(false);
    tap({ 50, 50 });
    EXPECT_EQ(actions, 1);
}

TEST_F(GestureTest, DoubleTapCountsTapsCloseInTime)
{
    int doubles = 0;
    auto recognizer = UI::TapGestureRecognizer::make([&](UI::GestureRecognizer&) { ++doubles; });
    recognizer->setNumberOfTapsRequired(2);
    pad->addGestureRecognizer(recognizer);
    tap({ 100, 100 });
    loop().advance(0.1);
    // The second tap comes 0.1 s later and a point or two away, which still counts as the same
    // spot.
    tap({ 102, 101 });
    EXPECT_EQ(doubles, 1);
    // The pause separates the next tap from the pair above; without it that tap could be counted
    // together with the earlier ones.
    loop().advance(1.0);
    tap({ 100, 100 });
    loop().advance(1.0);
    tap({ 100, 100 });
    EXPECT_EQ(doubles, 1) << "taps a second apart are two single taps";
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationOnTheClockAndFailsWhenMoved)
{
    std::vector<State> states;
    auto press = UI::LongPressGestureRecognizer::make([&](UI::GestureRecognizer& g) { states.push_back(g.state()); });
    pad->addGestureRecognizer(press);

    ScrollingTests::Finger held(window, { 100, 100 });
    // Time held adds up: nothing at 0.4 s, begun by 0.6 s. The press is reported while the finger
    // is still down, not at the lift.
    held.hold(0.4);
    EXPECT_TRUE(states.empty());
    held.hold(0.2);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], State::Began);
    held.lift();
    EXPECT_EQ(states.back(), State::Ended);

    states.clear();
    ScrollingTests::Finger moved(window, { 100, 100 });
    // A move of 40 points ends the attempt. The hold that follows is longer than the one that
    // succeeded above, so the empty list is due to the movement and not to a lack of time.
    moved.moveTo({ 100, 140 });
    moved.hold(1.0);
    moved.lift();
    EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, EdgePanStartsOnlyNearTheLeftEdge)
{
    int began = 0;
    auto edge = UI::ScreenEdgePanGestureRecognizer::make([&](UI::GestureRecognizer& g) {
        if (g.state() == State::Began)
            ++began;
    });
    pad->addGestureRecognizer(edge);
    // This flick also runs to the right, by 100 points, so its start at x 150 is what rules it
    // out. The next one starts at x 5 and begins once.
    ScrollingTests::flick(window, { 150, 200 }, { 250, 200 });
    EXPECT_EQ(began, 0);
    ScrollingTests::flick(window, { 5, 200 }, { 150, 200 });
    EXPECT_EQ(began, 1);
}

TEST_F(GestureTest, RemovedOrDisabledRecognizersTakeNoTouches)
{
    int taps = 0;
    auto recognizer = UI::TapGestureRecognizer::make([&](UI::GestureRecognizer&) { ++taps; });
    pad->addGestureRecognizer(recognizer);
    recognizer->setEnabled(false);
    tap({ 10, 10 });
    // Enabled again before it is removed, so that the second tap tests removal by itself.
    recognizer->setEnabled(true);
    pad->removeGestureRecognizer(recognizer);
    EXPECT_EQ(recognizer->view(), nullptr);
    tap({ 10, 10 });
    EXPECT_EQ(taps, 0);
}

}
