#pragma once

#include "platform/ui/AnimationValue.h"
#include "platform/ui/Object.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace UI {

class Layer;

// A basic animation of one key path of a layer, from a value to a value over a duration.
// View animations make one per changed property ("position", "bounds", "transform", "opacity",
// "backgroundColor"); screens add named ones ("transform.rotation.z", "transform.scale",
// "opacity") with Layer::addAnimation. Times are in the layer's own time.
class Animation : public Object {
public:
    UI_OBJECT_IDENTITY(Animation, Object, "CABasicAnimation")

    static std::shared_ptr<Animation> make(std::string keyPath);

    std::string keyPath;
    AnimationValue fromValue { 0.0 };
    AnimationValue toValue { 0.0 };
    double duration { 0.25 };
    // In the layer's time; 0 = the layer's time when added.
    double beginTime { 0 };
    // HUGE_VAL repeats forever.
    double repeatCount { 0 };
    bool autoreverses { false };
    bool removedOnCompletion { true };
    // Shows fromValue before beginTime (view animations with a delay).
    bool fillsBackwards { false };
    AnimationCurve curve { AnimationCurve::Linear };
    // Runs once from the run loop (never inside addAnimation) when the layer's time reaches
    // beginTime; never for an animation removed before it began. An animation reports its
    // start before its stop.
    std::function<void()> didStart;
    // Runs once when the animation stops: finished is false when it was removed before its end.
    std::function<void(bool finished)> didStop;

    // The active span in the layer's time (begin to end; infinite when repeating forever).
    double activeDuration() const;
    double endTime() const { return beginTime + activeDuration(); }
    // The value at the given layer time (clamped to the span).
    AnimationValue valueAt(double layerTime) const;

    std::shared_ptr<Animation> copy() const;

    // Set by the layer once didStart (didStop) has run.
    bool started { false };
    bool stopped { false };

    Animation() = default;
};

}
