/*
 * Blends two animation values of the same kind and bends linear progress with a timing curve.
 * Affine transforms are split into translation, rotation, scale and shear, blended part by part
 * and composed again, so a shape keeps its size while it turns, which a blend of the raw matrix
 * entries would not give.
 */
#include "platform/ui/AnimationValue.h"

#include <cmath>

namespace UI {

namespace {

double animBlendScalar(double a, double b, double t) { return a + (b - a) * t; }

struct AnimDecomposedTransform {
    double tx, ty, sx, sy, angle, shear;
};

// The x axis (a, b) gives sx and the angle; the determinant over sx gives sy, which is negative
// for a mirrored transform. Shear is kept relative to sx, and animComposeAffine multiplies it
// back. For a=0, b=2, c=-3, d=0 this gives sx 2, a quarter turn, sy 3 and shear 0.
AnimDecomposedTransform animDeanimComposeAffine(const Gfx::AffineTransform& m)
{
    AnimDecomposedTransform d {};
    d.tx = m.tx;
    d.ty = m.ty;
    d.sx = std::sqrt(m.a * m.a + m.b * m.b);
    d.angle = std::atan2(m.b, m.a);
    // An x axis of length 0 can't be divided by, so sy becomes the plain length of the y axis and
    // shear stays 0.
    if (d.sx != 0) {
        double det = m.a * m.d - m.b * m.c;
        d.sy = det / d.sx;
        d.shear = (m.a * m.c + m.b * m.d) / (d.sx * d.sx);
    } else {
        d.sy = std::sqrt(m.c * m.c + m.d * m.d);
    }
    return d;
}

Gfx::AffineTransform animComposeAffine(const AnimDecomposedTransform& d)
{
    // Rotation × upper-triangular scale/shear.
    double k = d.shear * d.sx;
    double cosine = std::cos(d.angle), sine = std::sin(d.angle);
    return { d.sx * cosine, d.sx * sine, k * cosine - d.sy * sine, k * sine + d.sy * cosine, d.tx, d.ty };
}

Gfx::AffineTransform animBlendTransforms(const Gfx::AffineTransform& a, const Gfx::AffineTransform& b, double t)
{
    auto da = animDeanimComposeAffine(a);
    auto db = animDeanimComposeAffine(b);
    // Going from 170 to -170 degrees, the raw difference is -340; adding a full turn makes it 20,
    // so the blend passes through 180 and not back through 0.
    double delta = db.angle - da.angle;
    // Turn the short way round.
    while (delta > M_PI)
        delta -= 2 * M_PI;
    while (delta < -M_PI)
        delta += 2 * M_PI;
    AnimDecomposedTransform r {
        animBlendScalar(da.tx, db.tx, t),
        animBlendScalar(da.ty, db.ty, t),
        animBlendScalar(da.sx, db.sx, t),
        animBlendScalar(da.sy, db.sy, t),
        da.angle + delta * t,
        animBlendScalar(da.shear, db.shear, t),
    };
    return animComposeAffine(r);
}

}

AnimationValue interpolateAnimationValue(const AnimationValue& from, const AnimationValue& to, double t)
{
    if (from.index() != to.index())
        return to;
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    // The case numbers are positions in the AnimationValue type list, so a change of order there
    // must be repeated here.
    switch (from.index()) {
    case 0:
        return animBlendScalar(std::get<double>(from), std::get<double>(to), t);
    case 1: {
        auto& a = std::get<Gfx::Point>(from);
        auto& b = std::get<Gfx::Point>(to);
        return Gfx::Point { animBlendScalar(a.x, b.x, t), animBlendScalar(a.y, b.y, t) };
    }
    case 2: {
        auto& a = std::get<Gfx::Size>(from);
        auto& b = std::get<Gfx::Size>(to);
        return Gfx::Size { animBlendScalar(a.width, b.width, t), animBlendScalar(a.height, b.height, t) };
    }
    case 3: {
        auto& a = std::get<Gfx::Rect>(from);
        auto& b = std::get<Gfx::Rect>(to);
        return Gfx::Rect { animBlendScalar(a.x(), b.x(), t), animBlendScalar(a.y(), b.y(), t),
            animBlendScalar(a.width(), b.width(), t), animBlendScalar(a.height(), b.height(), t) };
    }
    case 4:
        return animBlendTransforms(std::get<Gfx::AffineTransform>(from), std::get<Gfx::AffineTransform>(to), t);
    case 5: {
        auto& a = std::get<Gfx::Color>(from);
        auto& b = std::get<Gfx::Color>(to);
        return Gfx::Color { animBlendScalar(a.r, b.r, t), animBlendScalar(a.g, b.g, t), animBlendScalar(a.b, b.b, t),
            animBlendScalar(a.a, b.a, t) };
    }
    }
    return to;
}

double applyAnimationCurve(AnimationCurve curve, double t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (curve) {
    case AnimationCurve::Linear:
        return t;
    case AnimationCurve::EaseIn:
        return t * t;
    case AnimationCurve::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case AnimationCurve::EaseInOut:
        // Starts and ends with slope 0: t 0.25 gives 0.15625, and 0.5 stays 0.5.
        return t * t * (3 - 2 * t);
    }
    return t;
}

}
