/*
 * Keeps a tree of layers with their geometry, appearance, clock and keyed animations. Setters
 * change the model values and ask the nearest view up the tree to redraw; the presentation methods
 * work out what shows now from the model and the animations at the layer's local time. That time
 * comes from the media time through the timing of every layer from the root down.
 * finishElapsedAnimations() reports starts and ends, and nextAnimationEndInMediaTime() tells when
 * the next one is due. Callbacks may change the animation list, so they run outside the loops over
 * it.
 */
#include "platform/ui/Layer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace UI {

void Layer::dealloc()
{
    // Sublayers can be held elsewhere and outlive this layer, and their back pointer is a raw one.
    for (auto& sublayer : m_sublayers)
        sublayer->m_superlayer = nullptr;
    // Animations still running end unfinished.
    auto animations = std::move(m_animations);
    // The animations now sit in a local list, so a didStop callback that reaches this layer finds
    // it empty and cannot disturb the loop.
    m_animations.clear();
    for (auto& [key, animation] : animations) {
        if (!animation->stopped) {
            animation->stopped = true;
            if (animation->didStop)
                animation->didStop(false);
        }
    }
    Object::dealloc();
}

// --- Geometry

void Layer::setPosition(Gfx::Point position)
{
    m_position = position;
    setNeedsDisplay();
}

void Layer::setBounds(const Gfx::Rect& bounds)
{
    m_bounds = bounds;
    setNeedsDisplay();
}

void Layer::setTransform(const Gfx::AffineTransform& transform)
{
    m_transform = transform;
    setNeedsDisplay();
}

Gfx::Rect Layer::presentationFrame() const
{
    Gfx::Rect bounds = presentationBounds();
    Gfx::Point position = presentationPosition();
    double w = bounds.width(), h = bounds.height();
    // The position is the centre of the box; the transform has no part in this frame.
    return { position.x - w / 2, position.y - h / 2, w, h };
}

Gfx::Rect Layer::frame() const
{
    double w = m_bounds.width(), h = m_bounds.height();
    if (m_transform.isIdentity())
        return { m_position.x - w / 2, m_position.y - h / 2, w, h };
    // The corners are taken around the centre, which is the point the transform turns about. A 100
    // × 40 layer at (50, 20) under a quarter turn reaches 20 to each side and 50 up and down, so
    // its frame is (30, -30, 40, 100).
    Gfx::Point corners[4] = { { -w / 2, -h / 2 }, { w / 2, -h / 2 }, { -w / 2, h / 2 }, { w / 2, h / 2 } };
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (auto corner : corners) {
        auto p = m_transform.apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Sines and cosines of quarter turns are not exact zeros.
    auto clean = [](double value) { return std::round(value * 1e9) / 1e9; };
    return { clean(m_position.x + x0), clean(m_position.y + y0), clean(x1 - x0), clean(y1 - y0) };
}

void Layer::setFrame(const Gfx::Rect& frame)
{
    m_position = { frame.x() + frame.width() / 2, frame.y() + frame.height() / 2 };
    if (m_transform.isIdentity()) {
        m_bounds.size = frame.size;
    } else {
        // Keep the transformed box: the untransformed size whose transformed bounding box is the
        // frame (a quarter turn swaps width and height). A transform for which no such size
        // exists (an eighth turn) keeps the sizes along its own axes.
        double a = std::abs(m_transform.a), b = std::abs(m_transform.b);
        double c = std::abs(m_transform.c), d = std::abs(m_transform.d);
        // A box of w × h has a transformed bounding box of a·w + c·h by b·w + d·h, and these two
        // equations are solved for w and h. For a quarter turn (a = d = 0, b = c = 1) and a 40 ×
        // 100 frame det is -1, which gives w = 100 and h = 40.
        double det = a * d - c * b;
        // Sines and cosines of quarter turns are not exact zeros.
        auto clean = [](double value) { return std::round(value * 1e9) / 1e9; };
        // Near an eighth turn the two equations become the same one, and dividing by det would
        // blow the size up.
        if (std::abs(det) > 1e-6) {
            double width = (frame.width() * d - c * frame.height()) / det;
            double height = (a * frame.height() - b * frame.width()) / det;
            // A solution can still be impossible: a turn of 30 degrees with a 100 × 10 frame gives
            // a height of about -82.7, so the sizes along the axes are used instead.
            if (width >= 0 && height >= 0) {
                m_bounds.size = { clean(width), clean(height) };
                setNeedsDisplay();
                return;
            }
        }
        // The lengths of the transformed unit axes are the scales along them. A scale of 0 leaves
        // the frame's size undivided.
        double sx = std::sqrt(m_transform.a * m_transform.a + m_transform.b * m_transform.b);
        double sy = std::sqrt(m_transform.c * m_transform.c + m_transform.d * m_transform.d);
        m_bounds.size = { sx > 0 ? frame.width() / sx : frame.width(), sy > 0 ? frame.height() / sy : frame.height() };
    }
    setNeedsDisplay();
}

// --- Appearance

void Layer::setOpacity(double opacity)
{
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    setNeedsDisplay();
}

void Layer::setHidden(bool hidden)
{
    m_hidden = hidden;
    setNeedsDisplay();
}

void Layer::setBackgroundColor(const Gfx::Color& color)
{
    m_backgroundColor = color;
    setNeedsDisplay();
}

void Layer::setMasksToBounds(bool masks)
{
    m_masksToBounds = masks;
    setNeedsDisplay();
}

void Layer::setCornerRadius(double radius)
{
    m_cornerRadius = std::max(0.0, radius);
    setNeedsDisplay();
}

void Layer::setMaskedCorners(unsigned corners)
{
    // Bits outside the known corners are dropped.
    m_maskedCorners = corners & AllCorners;
    setNeedsDisplay();
}

void Layer::setBorderWidth(double width)
{
    m_borderWidth = std::max(0.0, width);
    setNeedsDisplay();
}

void Layer::setBorderColor(const Gfx::Color& color)
{
    m_borderColor = color;
    setNeedsDisplay();
}

void Layer::setShadowColor(const Gfx::Color& color)
{
    m_shadowColor = color;
    setNeedsDisplay();
}

void Layer::setShadowOpacity(double opacity)
{
    m_shadowOpacity = std::clamp(opacity, 0.0, 1.0);
    setNeedsDisplay();
}

void Layer::setShadowOffset(Gfx::Size offset)
{
    m_shadowOffset = offset;
    setNeedsDisplay();
}

void Layer::setShadowRadius(double radius)
{
    m_shadowRadius = std::max(0.0, radius);
    setNeedsDisplay();
}

// --- Tree

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) { insertSublayer(layer, m_sublayers.size()); }

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, size_t index)
{
    if (!layer || layer.get() == this)
        return;
    // Holds a share of the layer while it is taken out of its old place.
    auto keep = layer;
    if (layer->m_superlayer == this) {
        auto it = std::find(m_sublayers.begin(), m_sublayers.end(), layer);
        size_t old = it - m_sublayers.begin();
        m_sublayers.erase(it);
        // The index counts places before the removal. Moving A to 2 in [A, B, C] leaves [B, C] and
        // index 1, so the result is [B, A, C].
        if (old < index)
            --index;
    } else {
        layer->removeFromSuperlayer();
    }
    // An index past the end appends.
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + index, layer);
    layer->m_superlayer = this;
    setNeedsDisplay();
    // The layer now also runs on this layer's clock, so its animations may end at another media
    // time and the animator has to hear of it.
    if (layer->hasAnimations() || m_speed != 1)
        layer->timingChanged();
}

void Layer::removeFromSuperlayer()
{
    auto* superlayer = m_superlayer;
    if (!superlayer)
        return;
    // Must come before the link is cut: the search for a view to redraw climbs through
    // m_superlayer.
    setNeedsDisplay();
    // Both the value to erase and a share that keeps the layer alive once the list has let go of
    // it.
    auto self = sharedAs<Layer>();
    std::erase(superlayer->m_sublayers, self);
    m_superlayer = nullptr;
}

// --- Timing

void Layer::setSpeed(double speed)
{
    m_speed = speed;
    timingChanged();
}

void Layer::setTimeOffset(double offset)
{
    m_timeOffset = offset;
    timingChanged();
}

void Layer::setBeginTime(double time)
{
    m_beginTime = time;
    timingChanged();
}

double Layer::currentMediaTime()
{
    auto* environment = Fnd::Environment::currentOrNull();
    return environment ? environment->get<Fnd::Clock>().mediaTime() : 0;
}

double Layer::convertTime(double time, const Layer* from) const
{
    // Media time -> this layer: apply every layer's mapping from the root down.
    auto toLocal = [](const Layer* layer, double mediaTime) {
        // Collected from the leaf up and applied in reverse, since each layer's time is measured
        // in its parent's. With begin time 10, speed 2 and offset 1, a parent time of 13 becomes
        // (13 - 10) × 2 + 1 = 7.
        std::vector<const Layer*> chain;
        for (auto* l = layer; l; l = l->m_superlayer)
            chain.push_back(l);
        double t = mediaTime;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            t = (t - (*it)->m_beginTime) * (*it)->m_speed + (*it)->m_timeOffset;
        return t;
    };
    // Without a source layer the time is already media time.
    double media = time;
    if (from) {
        // Invert `from`'s chain (leaf up to the root).
        for (auto* l = from; l; l = l->m_superlayer) {
            // At speed 0 every parent time maps to the same local time, so there is nothing to
            // invert; the result is this layer's time at media time 0.
            if (l->m_speed == 0)
                return toLocal(this, 0);
            media = (media - l->m_timeOffset) / l->m_speed + l->m_beginTime;
        }
    }
    return toLocal(this, media);
}

double Layer::localTime() const { return convertTime(currentMediaTime(), nullptr); }

double Layer::effectiveSpeed() const
{
    // One stopped layer anywhere up the chain makes the product 0.
    double speed = 1;
    for (auto* l = this; l; l = l->m_superlayer)
        speed *= l->m_speed;
    return speed;
}

void Layer::timingChanged()
{
    setNeedsDisplay();
    if (auto* animator = Animator::existing())
        animator->timingChanged();
}

// --- Animations

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key)
{
    if (!animation)
        return;
    // The flags and the begin time are set on a copy, so the caller's animation keeps its own.
    auto copy = animation->copy();
    copy->started = false;
    copy->stopped = false;
    // A begin time of 0 means now, on this layer's clock rather than in media time.
    if (copy->beginTime == 0)
        copy->beginTime = localTime();
    std::shared_ptr<Animation> replaced;
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& entry) { return entry.first == key; });
    if (it != m_animations.end()) {
        replaced = it->second;
        m_animations.erase(it);
    }
    m_animations.emplace_back(key, copy);
    // Stopped only after the new animation is in the list, so a didStop callback that looks up the
    // key finds the new one.
    if (replaced)
        stopAnimation(replaced, false);
    setNeedsDisplay();
    if (auto* animator = Animator::current())
        animator->watch(sharedAs<Layer>());
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const
{
    for (auto& [name, animation] : m_animations) {
        if (name == key)
            return animation;
    }
    return nullptr;
}

void Layer::removeAnimationForKey(const std::string& key)
{
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& entry) { return entry.first == key; });
    if (it == m_animations.end())
        return;
    auto animation = it->second;
    // Taken out before didStop runs, so the callback can add an animation under the same key
    // without losing it.
    m_animations.erase(it);
    stopAnimation(animation, false);
    setNeedsDisplay();
    if (auto* animator = Animator::existing())
        animator->timingChanged();
}

void Layer::removeAllAnimations()
{
    if (m_animations.empty())
        return;
    auto animations = std::move(m_animations);
    m_animations.clear();
    for (auto& entry : animations)
        stopAnimation(entry.second, false);
    setNeedsDisplay();
    if (auto* animator = Animator::existing())
        animator->timingChanged();
}

void Layer::stopAnimation(const std::shared_ptr<Animation>& animation, bool finished)
{
    // The flag lets an animation report its end once, whichever of removal, replacement and
    // completion comes first.
    if (animation->stopped)
        return;
    animation->stopped = true;
    if (animation->didStop) {
        // Called through a copy, so the callback may replace the animation's didStop while it
        // runs.
        auto didStop = animation->didStop;
        didStop(finished);
    }
}

void Layer::startDueAnimations(double now)
{
    // Gathered first because a didStart callback may add or remove animations, which would break a
    // loop over the list itself.
    std::vector<std::shared_ptr<Animation>> due;
    for (auto& entry : m_animations) {
        auto& animation = entry.second;
        // The small tolerance keeps a rounding error in the time conversion from putting a due
        // start off to the next call.
        if (!animation->started && !animation->stopped && now + 1e-9 >= animation->beginTime)
            due.push_back(animation);
    }
    for (auto& animation : due) {
        // An earlier start may have removed it.
        if (animation->started || animation->stopped)
            continue;
        animation->started = true;
        if (animation->didStart) {
            auto didStart = animation->didStart;
            didStart();
        }
    }
}

bool Layer::finishElapsedAnimations()
{
    double now = localTime();
    // Starts go first, so an animation that began and ended since the last call still reports its
    // start before its end.
    startDueAnimations(now);
    std::vector<std::shared_ptr<Animation>> ended;
    std::erase_if(m_animations, [&](auto& entry) {
        auto& animation = entry.second;
        // An animation that has ended but is kept on completion stays in the list for its value;
        // it must not end twice.
        if (animation->stopped)
            return false;
        double end = animation->endTime();
        if (!std::isfinite(end) || now + 1e-9 < end)
            return false;
        ended.push_back(animation);
        // Decides whether the entry leaves the list; both kinds are reported as finished below,
        // after the erasing is done.
        return animation->removedOnCompletion;
    });
    for (auto& animation : ended)
        stopAnimation(animation, true);
    if (!ended.empty())
        setNeedsDisplay();
    // Read after the callbacks, so animations they added count, as do ended ones that are kept.
    return !m_animations.empty();
}

double Layer::nextAnimationEndInMediaTime() const
{
    double speed = effectiveSpeed();
    // Time that stands still or runs backwards does not reach an end, so there is nothing to wait
    // for.
    if (speed <= 0)
        return HUGE_VAL;
    double local = localTime();
    double media = currentMediaTime();
    double earliest = HUGE_VAL;
    for (auto& entry : m_animations) {
        auto& animation = entry.second;
        if (animation->stopped)
            continue;
        // A start still to report is due at the begin time.
        double end = !animation->started && animation->didStart ? animation->beginTime : animation->endTime();
        if (!std::isfinite(end))
            continue;
        // The local time left is divided by the speed: at local time 4 with an end at 6, speed 2
        // and media time 10, the end is due at 10 + 2 / 2 = 11. An end already past is due now.
        earliest = std::min(earliest, media + std::max(0.0, end - local) / speed);
    }
    return earliest;
}

std::optional<AnimationValue> Layer::animatedValue(const std::string& key) const
{
    // Looks up the key given to addAnimation(), not the animation's key path.
    auto animation = animationForKey(key);
    if (!animation)
        return std::nullopt;
    double now = localTime();
    if (now < animation->beginTime && !animation->fillsBackwards)
        return std::nullopt;
    // A stopped animation still gives its value when it is kept on completion.
    if (animation->stopped && animation->removedOnCompletion)
        return std::nullopt;
    return animation->valueAt(now);
}

Gfx::Point Layer::presentationPosition() const
{
    // A value of another type is passed over and the model's position is used.
    if (auto value = animatedValue("position"); value && std::holds_alternative<Gfx::Point>(*value))
        return std::get<Gfx::Point>(*value);
    return m_position;
}

Gfx::Rect Layer::presentationBounds() const
{
    if (auto value = animatedValue("bounds"); value && std::holds_alternative<Gfx::Rect>(*value))
        return std::get<Gfx::Rect>(*value);
    return m_bounds;
}

Gfx::AffineTransform Layer::presentationTransform() const
{
    Gfx::AffineTransform transform = m_transform;
    if (auto value = animatedValue("transform"); value && std::holds_alternative<Gfx::AffineTransform>(*value))
        transform = std::get<Gfx::AffineTransform>(*value);
    // Named key-path animations: keyed by any name, matched by key path.
    double now = localTime();
    // Goes in the order of adding, each step building on the transform so far: scales multiply,
    // while a later rotation replaces the angle set by an earlier one.
    for (auto& entry : m_animations) {
        auto& animation = entry.second;
        if (animation->stopped && animation->removedOnCompletion)
            continue;
        if (now < animation->beginTime && !animation->fillsBackwards)
            continue;
        auto value = animation->valueAt(now);
        if (!std::holds_alternative<double>(value))
            continue;
        // For a rotation the present angle is subtracted first: a transform at 30 degrees with a
        // value of 90 degrees is turned by another 60.
        double v = std::get<double>(value);
        // A rotation sets the transform's angle: the model's own rotation is replaced.
        if (animation->keyPath == "transform.rotation.z" || animation->keyPath == "transform.rotation")
            transform = Gfx::AffineTransform::rotation(v - std::atan2(transform.b, transform.a)).concat(transform);
        else if (animation->keyPath == "transform.scale")
            transform = Gfx::AffineTransform::scale(v, v).concat(transform);
        else if (animation->keyPath == "transform.scale.x")
            transform = Gfx::AffineTransform::scale(v, 1).concat(transform);
        else if (animation->keyPath == "transform.scale.y")
            transform = Gfx::AffineTransform::scale(1, v).concat(transform);
    }
    return transform;
}

double Layer::presentationOpacity() const
{
    double now = localTime();
    // Searched from the newest back, so the animation added last wins; one that has not begun and
    // does not fill backwards leaves the opacity to an older one.
    for (auto it = m_animations.rbegin(); it != m_animations.rend(); ++it) {
        auto& animation = it->second;
        if (animation->keyPath != "opacity")
            continue;
        if (animation->stopped && animation->removedOnCompletion)
            continue;
        if (now < animation->beginTime && !animation->fillsBackwards)
            continue;
        auto value = animation->valueAt(now);
        if (std::holds_alternative<double>(value))
            return std::clamp(std::get<double>(value), 0.0, 1.0);
    }
    return m_opacity;
}

Gfx::Color Layer::presentationBackgroundColor() const
{
    if (auto value = animatedValue("backgroundColor"); value && std::holds_alternative<Gfx::Color>(*value))
        return std::get<Gfx::Color>(*value);
    return m_backgroundColor;
}

void Layer::setNeedsDisplay()
{
    const Layer* layer = this;
    // Climbs to the nearest layer that has a view; a tree without one has nothing to redraw.
    while (layer && !layer->m_view)
        layer = layer->m_superlayer;
    if (layer)
        layer->m_view->setNeedsDisplay();
}

}
