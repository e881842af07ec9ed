/*
 * Works out what an animation shows at a given layer time. valueAt turns the time into a position
 * within one cycle, then into progress from 0 to 1, and passes that through the curve to the
 * interpolation; activeDuration sets the time from which the end value holds.
 */
#include "platform/ui/Animation.h"

#include <cmath>

namespace UI {

std::shared_ptr<Animation> Animation::make(std::string keyPath)
{
    auto animation = alloc<Animation>();
    animation->keyPath = std::move(keyPath);
    return animation;
}

double Animation::activeDuration() const
{
    double cycles = repeatCount > 0 ? repeatCount : 1;
    if (std::isinf(cycles))
        return HUGE_VAL;
    return duration * cycles * (autoreverses ? 2 : 1);
}

AnimationValue Animation::valueAt(double layerTime) const
{
    double elapsed = layerTime - beginTime;
    // Handles a zero duration before the division and fmod below, which would have 0 as divisor;
    // such an animation jumps to its end value at beginTime.
    if (elapsed <= 0 || duration <= 0) {
        if (duration <= 0 && elapsed >= 0)
            return autoreverses ? fromValue : toValue;
        return fromValue;
    }
    double active = activeDuration();
    if (elapsed >= active)
        return autoreverses ? fromValue : toValue;
    double cycle = autoreverses ? duration * 2 : duration;
    double phase = std::fmod(elapsed, cycle);
    double t = phase / duration;
    // The second half of a cycle runs backwards: with duration 2 and elapsed 3, t is 1.5 and
    // becomes 0.5.
    if (autoreverses && t > 1)
        t = 2 - t;
    return interpolateAnimationValue(fromValue, toValue, applyAnimationCurve(curve, t));
}

std::shared_ptr<Animation> Animation::copy() const
{
    auto other = alloc<Animation>();
    other->keyPath = keyPath;
    other->fromValue = fromValue;
    other->toValue = toValue;
    other->duration = duration;
    other->beginTime = beginTime;
    other->repeatCount = repeatCount;
    other->autoreverses = autoreverses;
    other->removedOnCompletion = removedOnCompletion;
    other->fillsBackwards = fillsBackwards;
    other->curve = curve;
    // The callbacks are copied but not started and stopped, so the copy begins as one that has
    // reported nothing.
    other->didStart = didStart;
    other->didStop = didStop;
    return other;
}

}
