/*
 * Turns property changes made inside an animation block into layer animations and ends them on
 * time. runBlock pushes a block and runs the changes; record adds an animation for each one and
 * counts it in the block's group, whose completion is queued once the block is committed and no
 * animation is pending. Layers are held weakly in m_layers. reschedule keeps a single timer for
 * the earliest end among them, and tick finishes what has elapsed and schedules again.
 */
#include "platform/ui/Animator.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace UI {

// Shared by the block and the didStop closures of its animations, so it can outlive runBlock.
// pending counts the animations still to stop, finished turns false for good once one of them is
// cut short, and done keeps the completion to a single run.
struct Animator::Group {
    std::function<void(bool)> completion;
    int pending { 0 };
    bool finished { true };
    bool committed { false };
    bool done { false };
};

Animator::Animator(Fnd::Environment& environment)
    : m_runLoop(environment.get<Fnd::RunLoop>())
{
    // The app entering the background stops every animation (finished = false).
    auto& center = environment.get<Fnd::NotificationCenter>();
    auto token = center.addObserver(Fnd::Application::didEnterBackgroundNotification, nullptr,
        [this](const Fnd::Notification&) {
            // Walks a copy, since a stopped animation's callback can start another one and so
            // change m_layers during the loop.
            auto layers = m_layers;
            for (auto& weak : layers) {
                if (auto layer = weak.lock())
                    layer->removeAllAnimations();
            }
            reschedule();
        });
    m_backgroundObserver = token.id;
}

Animator::~Animator()
{
    // The observer captures this, so it must be gone before the animator is. The environment may
    // already have been taken down, hence the null check.
    if (m_backgroundObserver) {
        if (auto* environment = Fnd::Environment::currentOrNull())
            environment->get<Fnd::NotificationCenter>().removeObserver(
                Fnd::NotificationCenter::Token { m_backgroundObserver });
        m_backgroundObserver = 0;
    }
    if (m_timer)
        m_timer->invalidate();
}

Animator* Animator::current()
{
    auto* environment = Fnd::Environment::currentOrNull();
    return environment ? &environment->get<Animator>() : nullptr;
}

Animator* Animator::existing()
{
    auto* environment = Fnd::Environment::currentOrNull();
    return environment && environment->has<Animator>() ? &environment->get<Animator>() : nullptr;
}

void Animator::runBlock(double duration, double delay, const AnimationOptions& options,
    const std::function<void()>& changes, std::function<void(bool)> completion)
{
    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    // Blocks form a stack and record reads the last one, so a nested block uses its own duration,
    // delay and curve until it is popped.
    m_blocks.push_back({ group, std::max(0.0, duration), std::max(0.0, delay), options.curve });
    if (changes)
        changes();
    m_blocks.pop_back();
    // Set only after the changes have run, so an animation that stops during them can't complete
    // the group early. A block that recorded nothing queues its completion from the next call,
    // with finished true.
    group->committed = true;
    finishGroupIfDone(group);
}

void Animator::runWithoutAnimation(const std::function<void()>& changes)
{
    // An empty block has no group, so isRecording is false until it is popped, even inside an
    // animating block.
    m_blocks.push_back({});
    if (changes)
        changes();
    m_blocks.pop_back();
}

bool Animator::isRecording() const { return !m_blocks.empty() && m_blocks.back().group; }

void Animator::record(Layer& layer, const char* key, const AnimationValue& from, const AnimationValue& to)
{
    if (!isRecording())
        return;
    auto& block = m_blocks.back();
    // With neither duration nor delay there is nothing to show over time. A delay alone still
    // needs an animation, which holds the old value until the delay has passed.
    if (block.duration <= 0 && block.delay <= 0)
        return;
    auto animation = Animation::make(key);
    animation->fromValue = from;
    animation->toValue = to;
    animation->duration = block.duration;
    animation->beginTime = layer.localTime() + block.delay;
    animation->fillsBackwards = true;
    animation->curve = block.curve;
    auto group = block.group;
    // Counted before the layer receives the animation, so a stop reported from within addAnimation
    // still finds it in pending.
    ++group->pending;
    animation->didStop = [group](bool finished) { groupMemberStopped(group, finished); };
    layer.addAnimation(animation, key);
}

void Animator::groupMemberStopped(const std::shared_ptr<Group>& group, bool finished)
{
    group->finished = group->finished && finished;
    --group->pending;
    finishGroupIfDone(group);
}

void Animator::finishGroupIfDone(const std::shared_ptr<Group>& group)
{
    if (!group->committed || group->pending > 0 || group->done)
        return;
    group->done = true;
    if (!group->completion)
        return;
    auto completion = std::move(group->completion);
    bool finished = group->finished;
    // The closure owns the callback and the result, so it needs neither the group nor the animator
    // when it runs.
    Fnd::RunLoop::main().dispatchAsync([completion = std::move(completion), finished] { completion(finished); });
}

void Animator::watch(const std::shared_ptr<Layer>& layer)
{
    bool known = std::any_of(m_layers.begin(), m_layers.end(), [&](auto& weak) { return weak.lock() == layer; });
    if (!known)
        m_layers.push_back(layer);
    reschedule();
}

void Animator::timingChanged() { reschedule(); }

void Animator::tick()
{
    // The timer that called us is done (non-repeating); the loop drops it.
    m_timer.reset();
    m_scheduledFor = 0;
    auto layers = m_layers;
    for (auto& weak : layers) {
        if (auto layer = weak.lock())
            layer->finishElapsedAnimations();
    }
    reschedule();
}

void Animator::reschedule()
{
    double earliest = HUGE_VAL;
    bool transition = false;
    // One pass both drops the layers that are gone or idle and gathers the earliest end and the
    // transition flag from the rest.
    std::erase_if(m_layers, [&](auto& weak) {
        auto layer = weak.lock();
        if (!layer || !layer->hasAnimations())
            return true;
        double end = layer->nextAnimationEndInMediaTime();
        earliest = std::min(earliest, end);
        // A layer whose animations have no finite end, or that has ambient ones, does not count as
        // a transition and so can't keep the run loop busy.
        transition = transition || (std::isfinite(end) && !layer->hasAmbientAnimations());
        return false;
    });
    // With no finite end there is nothing to wait for. Layers that animate forever stay in
    // m_layers and are looked at again on the next watch or timingChanged.
    if (!std::isfinite(earliest)) {
        if (m_timer)
            m_timer->invalidate();
        m_timer.reset();
        m_scheduledFor = 0;
        m_busy.reset();
        return;
    }
    if (!transition)
        m_busy.reset();
    else if (!m_busy)
        m_busy = std::make_unique<Fnd::BusyToken>(m_runLoop.beginBusy(Fnd::BusyKind::Transition, "view animation"));
    // The timer already waits for this very end, so it is kept.
    if (m_timer && m_scheduledFor == earliest)
        return;
    if (m_timer)
        m_timer->invalidate();
    double now = m_runLoop.clock().now();
    m_scheduledFor = earliest;
    // An end that has already passed gives a delay of 0: earliest 12.5 at time 12.25 waits 0.25,
    // at time 13 it fires as soon as it can.
    m_timer = Fnd::Timer::make(std::max(0.0, earliest - now), false, [this](Fnd::Timer&) { tick(); });
    m_runLoop.addTimer(m_timer, Fnd::RunLoopMode::Common);
}

}
