#pragma once

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

#include <variant>

namespace UI {

// A value an animation interpolates.
using AnimationValue = std::variant<double, Gfx::Point, Gfx::Size, Gfx::Rect, Gfx::AffineTransform, Gfx::Color>;

// Linear blend of two values of the same kind at progress t (0..1); `to` when the kinds differ.
AnimationValue interpolateAnimationValue(const AnimationValue& from, const AnimationValue& to, double t);

// Timing curves of view and layer animations.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// The curve applied to linear progress t (0..1).
double applyAnimationCurve(AnimationCurve curve, double t);

}
