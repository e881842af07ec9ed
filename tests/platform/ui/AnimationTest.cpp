/*
 * Checks how animated view and layer changes behave over time on a run loop that the tests move by
 * hand. A fixture supplies a window and the loop. A test starts an animation, advances the loop by
 * a set number of seconds and compares the presentation value on screen with the model value,
 * which the view holds at once. Probes and event lists record when completion, start and stop
 * blocks run and whether they report a finished animation. The layer tests add animations directly
 * under a key and work with the layer's own time. Blocks arrive through the loop, so a test has to
 * run or advance it before it looks at a recorded result.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using UI::View;

// Records the outcome of one completion block. An empty `finished` means the block has not run,
// which is different from a stored false, so read `calls` or the optional itself before
// dereferencing. The block captures `this`, so the probe must stay in place and outlive any
// animation holding it.
struct CompletionProbe {
    std::optional<bool> finished;
    int calls = 0;
    std::function<void(bool)> block()
    {
        return [this](bool f) {
            finished = f;
            ++calls;
        };
    }
};

TEST(ViewAnimation, ModelValueAtOnceCompletionAfterTheEndOnALaterTurn)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 100, 100 });
    fixture.window->addSubview(view);
    CompletionProbe probe;
    View::animate(1.0, 0, { UI::AnimationCurve::Linear }, [&] {
        view->setAlpha(0);
        view->setFrame({ 100, 0, 100, 100 });
    }, probe.block());

    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->frame().x(), 100);
    // Nothing has advanced yet, so the screen still shows the starting opacity although the model
    // is already at 0.
    EXPECT_EQ(view->layer().presentationOpacity(), 1);

    fixture.loop().advance(0.25);
    // A quarter of a linear one-second run: opacity is 1 − 0.25 = 0.75. The position is the view's
    // centre, which goes from x 50 to x 150 and so stands at 50 + 0.25 × 100 = 75.
    EXPECT_NEAR(view->layer().presentationOpacity(), 0.75, 1e-9);
    EXPECT_NEAR(view->layer().presentationPosition().x, 75, 1e-9);
    // Tests that the optional is empty, meaning no call so far, and not that a call reported
    // false.
    EXPECT_FALSE(probe.finished);

    fixture.loop().advance(0.75);
    // Reaching the end time is kept apart from delivering the completion. Idling the loop gives
    // the block the later turn it may need.
    fixture.loop().runUntilIdle();
    ASSERT_EQ(probe.calls, 1);
    EXPECT_TRUE(*probe.finished);
    EXPECT_EQ(view->layer().presentationOpacity(), 0);
    EXPECT_FALSE(view->layer().hasAnimations());
}

TEST(ViewAnimation, ZeroDurationCompletesAtTheStartOfTheNextTurn)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    CompletionProbe probe;
    View::animate(0, [&] { view->setAlpha(0.5); }, probe.block());
    EXPECT_EQ(probe.calls, 0);
    // With no duration there is nothing to interpolate, so the new value shows before the loop has
    // turned even once. Only the completion waits for the turn.
    EXPECT_EQ(view->layer().presentationOpacity(), 0.5);
    fixture.loop().runOnce();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(*probe.finished);
}

TEST(ViewAnimation, DelayShowsTheOldValueUntilItStarts)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    CompletionProbe probe;
    // The first number is the duration, 3 s, and the second the delay, 2 s, so the fade covers
    // seconds 2 to 5.
    View::animate(3, 2, { UI::AnimationCurve::Linear }, [&] { view->setAlpha(0); }, probe.block());
    fixture.loop().advance(1);
    EXPECT_EQ(view->layer().presentationOpacity(), 1);
    fixture.loop().advance(2.5);
    // The clock is at 3.5 s, which is 1.5 s into a 3 s fade, hence half. The last advance brings
    // it to 5 s, the end.
    EXPECT_NEAR(view->layer().presentationOpacity(), 0.5, 1e-9);
    fixture.loop().advance(1.5);
    EXPECT_EQ(probe.calls, 1);
}

// Every way of removing an animation early reports finished = NO.
struct EarlyEndCase {
    const char* name;
    std::function<void(UiTests::UiFixture&, View&)> end;
    // Set when ending the animation means starting another one. The model value is then the new
    // target and a transition is still running, so the closing checks of the test do not apply.
    bool replaces = false;
};

class ViewAnimationEarlyEnd : public testing::TestWithParam<EarlyEndCase> { };

TEST_P(ViewAnimationEarlyEnd, CompletionGetsNotFinished)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    CompletionProbe probe;
    View::animate(4, [&] { view->setAlpha(0); }, probe.block());
    // One second into a four-second animation, so whatever ends it now does so well before its
    // natural end.
    fixture.loop().advance(1);
    GetParam().end(fixture, *view);
    // A tiny step gives the loop a turn to deliver the completion. It is far too short for the
    // four-second animation to have ended by itself.
    fixture.loop().advance(0.01);
    ASSERT_EQ(probe.calls, 1);
    EXPECT_FALSE(*probe.finished);
    if (GetParam().replaces)
        return;
    EXPECT_EQ(view->alpha(), 0); // the model value stays
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transition), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ViewAnimationEarlyEnd,
    testing::Values(EarlyEndCase { "removeAllAnimations", [](auto&, View& v) { v.removeAllAnimations(); } },
        EarlyEndCase { "leavingTheWindow", [](auto&, View& v) { v.removeFromSuperview(); } },
        EarlyEndCase { "appEntersBackground",
            [](auto&, View&) {
                // Only the notification is posted, so this case covers code that listens for it.
                // Neither of the block's arguments is needed.
                Fnd::NotificationCenter::defaultCenter().post(Fnd::Application::didEnterBackgroundNotification);
            } },
        EarlyEndCase { "replacedOnTheSameProperty",
            [](auto&, View& v) { View::animate(1, [&] { v.setAlpha(1); }); }, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewAnimation, ReplacementStartsFromTheValueOnScreenAndFinishes)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    CompletionProbe first, second;
    View::animate(1, 0, { UI::AnimationCurve::Linear }, [&] { view->setAlpha(0); }, first.block());
    fixture.loop().advance(0.5);
    View::animate(1, 0, { UI::AnimationCurve::Linear }, [&] { view->setAlpha(1); }, second.block());
    // Adding the second animation must not make the picture jump: the fade was at 0.5 and the new
    // one takes that as its start, not the model value 0.
    EXPECT_NEAR(view->layer().presentationOpacity(), 0.5, 1e-9);
    fixture.loop().advance(0.5);
    // Half of the way from 0.5 to 1 is 0.75. Had the replacement started from the model value 0,
    // this would read 0.5.
    EXPECT_NEAR(view->layer().presentationOpacity(), 0.75, 1e-9);
    fixture.loop().advance(0.6);
    // The replaced animation reports not finished, while the second has passed its one-second end
    // at 1.1 s and reports finished.
    EXPECT_FALSE(*first.finished);
    EXPECT_TRUE(*second.finished);
}

TEST(ViewAnimation, RunningAnimationKeepsTheLoopBusy)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    View::animate(0.3, [&] { view->setCenter({ 50, 50 }); });
    // The count rises as soon as the animation is created, without a loop turn, so code that waits
    // for transitions cannot slip past one that was just started.
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transition), 1);
    fixture.loop().advance(0.3);
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transition), 0);
}

// A layer's ambient animations (a spinner's, say) keep no transition going; the same
// animation on another layer does.
TEST(ViewAnimation, AmbientAnimationsAreNoTransition)
{
    UiTests::UiFixture fixture;
    auto spinner = View::make({ 0, 0, 10, 10 });
    auto other = View::make({ 0, 20, 10, 10 });
    fixture.window->addSubview(spinner);
    fixture.window->addSubview(other);
    // The flag belongs to the layer, not to one animation, and is set here before the animation is
    // added.
    spinner->layer().setAmbientAnimations(true);
    View::animate(0.3, [&] { spinner->setCenter({ 50, 50 }); });
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transition), 0);
    View::animate(0.3, [&] { other->setCenter({ 50, 80 }); });
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transition), 1);
    fixture.loop().advance(0.3);
    EXPECT_EQ(fixture.loop().busyCount(Fnd::BusyKind::Transition), 0);
}

TEST(LayerTiming, PauseAndResumeByMediaTimeContinueWhereItStopped)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    auto& layer = view->layer();
    auto fade = UI::Animation::make("opacity");
    fade->fromValue = 0.0;
    fade->toValue = 1.0;
    fade->duration = 10;
    bool stopped = false;
    // Stores the reported flag, so `stopped` becomes true only for a natural end. A cut-off
    // animation would leave it false.
    fade->didStop = [&](bool finished) { stopped = finished; };
    layer.addAnimation(fade, "fade");
    ASSERT_TRUE(layer.animationForKey("fade"));
    EXPECT_EQ(layer.animationForKey("fade")->keyPath, "opacity");

    fixture.loop().advance(3);
    EXPECT_NEAR(layer.presentationOpacity(), 0.3, 1e-9);

    // Pause: speed 0, time offset = the layer's time now.
    double pausedAt = layer.convertTime(UI::Layer::currentMediaTime(), nullptr);
    // The layer's time has to be read before the speed drops to 0. From then on it no longer moves
    // with the clock, and the time offset alone keeps it at the paused moment.
    layer.setSpeed(0);
    layer.setTimeOffset(pausedAt);
    // A paused animation is not work in progress.
    EXPECT_TRUE(fixture.loop().runUntilIdle());
    fixture.loop().advance(5);
    EXPECT_NEAR(layer.presentationOpacity(), 0.3, 1e-9);

    // Resume: begin time = layer time now − the paused offset.
    double offset = layer.timeOffset();
    // The old offset is saved first because the next lines clear it. The begin time is also zeroed
    // before converting, so that the conversion yields plain running time. With the pause at p and
    // 5 s spent paused, the begin time becomes (p + 5) − p = 5, which puts the layer back at p.
    layer.setSpeed(1);
    layer.setTimeOffset(0);
    layer.setBeginTime(0);
    layer.setBeginTime(layer.convertTime(UI::Layer::currentMediaTime(), nullptr) - offset);
    EXPECT_NEAR(layer.presentationOpacity(), 0.3, 1e-9);
    fixture.loop().advance(2);
    EXPECT_NEAR(layer.presentationOpacity(), 0.5, 1e-9);
    EXPECT_FALSE(stopped);
    // 3 s before the pause, 2 s after it and these 5 s make up the full 10 s. The 5 s spent paused
    // do not count.
    fixture.loop().advance(5);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(layer.animationForKey("fade"), nullptr);
}

TEST(LayerTiming, NamedRotationRepeatsForeverWithoutKeepingTheLoopBusy)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    auto spin = UI::Animation::make("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * M_PI;
    spin->duration = 1;
    // HUGE_VAL is infinity as a double, so the animation has no end that the loop could wait for.
    spin->repeatCount = HUGE_VAL;
    view->layer().addAnimation(spin, "rotationAnimation");
    fixture.loop().advance(2.25);
    Gfx::AffineTransform t = view->layer().presentationTransform();
    // After 2.25 turns of one second each the angle is 90° into the third turn, and `b` holds its
    // sine, 1.
    EXPECT_NEAR(t.b, 1, 1e-9); // a quarter turn
    EXPECT_TRUE(fixture.loop().runUntilIdle());
    // An animation added to the layer changes only what is presented. The view's own transform
    // stays as it was.
    EXPECT_EQ(view->transform(), Gfx::AffineTransform::identity());
}


// The start is reported from the loop when the layer's time reaches the begin time, once,
// before the stop; an animation removed before it began reports no start.
TEST(LayerTiming, StartIsReportedOnTheClockBeforeTheStop)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    auto& layer = view->layer();
    std::vector<std::string> events;
    // Builds a two-second spin that logs its start and its end. A delayed begin time is given in
    // the layer's own time, so the current local time is added, while 0 is passed for no delay.
    // The blocks copy `name` because the parameter is gone when they run, but refer to `events`,
    // which must outlive them.
    auto make = [&](const std::string& name, double delay) {
        auto spin = UI::Animation::make("transform.rotation.z");
        spin->toValue = 1.0;
        spin->duration = 2;
        spin->beginTime = delay > 0 ? layer.localTime() + delay : 0;
        spin->didStart = [&events, name] { events.push_back(name + " start"); };
        spin->didStop = [&events, name](bool finished) { events.push_back(name + (finished ? " end" : " cut")); };
        return spin;
    };
    layer.addAnimation(make("now", 0), "now");
    layer.addAnimation(make("later", 1), "later");
    layer.addAnimation(make("removed", 1), "removed");
    EXPECT_TRUE(events.empty());

    // Advancing by 0 moves no time but lets the loop take a turn, and that is enough to report a
    // start that is already due.
    fixture.loop().advance(0);
    EXPECT_EQ(events, (std::vector<std::string> { "now start" }));
    fixture.loop().advance(0.5);
    // Removal happens at 0.5 s, before the begin time of 1 s, so the log shows a cut without a
    // start.
    layer.removeAnimationForKey("removed");
    fixture.loop().advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string> { "now start", "removed cut", "later start" }));
    // The clock goes from 1 s to 3 s in one step. "now" ends at 2 s and "later" at 3 s, and the
    // log must list them in that order.
    fixture.loop().advance(2);
    EXPECT_EQ(events, (std::vector<std::string> { "now start", "removed cut", "later start", "now end", "later end" }));
    EXPECT_FALSE(layer.hasAnimations());
}


// A rotation animation sets the angle: a model transform already turned (the rest angle set
// when the spin starts) is not turned again.
TEST(LayerTiming, RotationReplacesTheModelAngle)
{
    UiTests::UiFixture fixture;
    auto view = View::make({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    view->setTransform(Gfx::AffineTransform::rotation(1.0));
    auto spin = UI::Animation::make("transform.rotation.z");
    spin->fromValue = 1.0;
    spin->toValue = 3.0;
    spin->duration = 2;
    view->layer().addAnimation(spin, "spin");
    fixture.loop().advance(1);
    auto t = view->layer().presentationTransform();
    // Halfway from 1 to 3 is 2 radians. If the animated angle were added to the model's 1 radian,
    // this would be 3. The next check shows that the scale stays 1.
    EXPECT_NEAR(std::atan2(t.b, t.a), 2.0, 1e-9);
    EXPECT_NEAR(std::hypot(t.a, t.b), 1.0, 1e-9);
}

}
