/*
 * Turns touch movement into a drag with a translation and a velocity, and adds a variant that
 * accepts only touches starting near chosen window edges. The first touch fixes an origin in
 * window coordinates, and moves are measured against it until the distance and touch count allow
 * the gesture to begin. Each handler lets the base class process the touches first, then reads the
 * location and state. Touch-down, move and lift also feed a short history of timed positions, from
 * which the velocity is worked out on request.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace UI {

namespace {

// Takes the newest time among the event and its touches; a null event counts as 0, so the touches
// alone decide.
double panLatestTimestamp(const TouchSet& touches, Event* event)
{
    double time = event ? event->timestamp() : 0;
    for (auto& touch : touches)
        time = std::max(time, touch->timestamp());
    return time;
}

// Window coordinates are the common storage form, so a null view needs no conversion.
Gfx::Point panPointInView(const View* view, Gfx::Point windowPoint)
{
    return view ? view->convertPointFrom(windowPoint, nullptr) : windowPoint;
}

}

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::make(Action action)
{
    auto recognizer = alloc<PanGestureRecognizer>();
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

void PanGestureRecognizer::addSample(double time)
{
    // At least two samples survive the trimming, however old. With samples at 1.00, 1.05 and 1.30
    // the cutoff is 1.10, yet only the first is removed.
    m_samples.push_back({ time, locationInView(nullptr) });
    // Only the recent movement matters for the velocity.
    while (m_samples.size() > 2 && m_samples.front().time < time - 0.2)
        m_samples.erase(m_samples.begin());
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, Event* event)
{
    // Has to be read before the base call, which takes in the new touches. Fingers added later
    // leave the origin and the history alone.
    bool first = numberOfTouches() == 0;
    GestureRecognizer::touchesBegan(touches, event);
    if (first) {
        m_origin = locationInView(nullptr);
        m_samples.clear();
        if (!acceptsStartLocation(m_origin)) {
            setState(State::Failed);
            return;
        }
    }
    addSample(panLatestTimestamp(touches, event));
    // Too many touches fail the gesture only before it has begun; an active drag carries on.
    if (state() == State::Possible && numberOfTouches() > m_maximumTouches)
        setState(State::Failed);
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesMoved(touches, event);
    addSample(panLatestTimestamp(touches, event));
    if (state() == State::Possible) {
        Gfx::Point delta = locationInView(nullptr) - m_origin;
        // The distance is a straight line, so 6 points across and 8 down reach the default of 10.
        // The origin is not moved on beginning, so the first reported translation already includes
        // that distance.
        if (numberOfTouches() >= m_minimumTouches && numberOfTouches() <= m_maximumTouches
            && std::hypot(delta.x, delta.y) >= m_minimumDistance)
            setState(State::Began);
    } else if (isActive()) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesEnded(touches, event);
    addSample(panLatestTimestamp(touches, event));
    // The drag lasts until the last finger lifts. If it never began, as with a tap, it fails
    // instead of ending.
    if (numberOfTouches() > 0)
        return;
    if (isActive())
        setState(State::Ended);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesCancelled(touches, event);
    // Works like a lift but adds no sample, and an active drag finishes as cancelled.
    if (numberOfTouches() > 0)
        return;
    if (isActive())
        setState(State::Cancelled);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void PanGestureRecognizer::reset()
{
    // The origin can stay, because the next first touch overwrites it.
    m_samples.clear();
    GestureRecognizer::reset();
}

Gfx::Point PanGestureRecognizer::translationInView(const View* view) const
{
    Gfx::Point current = locationInView(nullptr);
    // Both points are converted before subtracting, so the view's position cancels out and any
    // scaling still counts.
    return panPointInView(view, current) - panPointInView(view, m_origin);
}

void PanGestureRecognizer::setTranslation(Gfx::Point translation, const View* view)
{
    Gfx::Point current = locationInView(nullptr);
    // Solves for the origin that yields the requested translation: with the touch at x 150, a
    // translation of 20 puts the origin at 130. The samples are untouched, so the velocity does
    // not jump.
    Gfx::Point originInView = panPointInView(view, current) - translation;
    m_origin = view ? view->convertPointTo(originInView, nullptr) : originInView;
}

Gfx::Point PanGestureRecognizer::velocityInView(const View* view) const
{
    if (m_samples.size() < 2)
        return {};
    const Sample& last = m_samples.back();
    const Sample* reference = nullptr;
    for (auto& sample : m_samples) {
        // Picks the oldest sample within 0.1 s of the last one. Requiring it to be strictly
        // earlier keeps the divisor above zero; if there is none, the velocity is zero.
        if (sample.time >= last.time - 0.1 && sample.time < last.time) {
            reference = &sample;
            break;
        }
    }
    if (!reference)
        return {};
    double dt = last.time - reference->time;
    // A move from x 160 at 0.92 s to x 200 at 1.00 s covers 40 points in 0.08 s, giving 500 points
    // per second.
    Gfx::Point perSecond { (last.location.x - reference->location.x) / dt, (last.location.y - reference->location.y) / dt };
    Gfx::Point base = panPointInView(view, last.location);
    return panPointInView(view, last.location + perSecond) - base;
}

std::shared_ptr<ScreenEdgePanGestureRecognizer> ScreenEdgePanGestureRecognizer::make(Action action)
{
    auto recognizer = alloc<ScreenEdgePanGestureRecognizer>();
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

bool ScreenEdgePanGestureRecognizer::acceptsStartLocation(Gfx::Point location) const
{
    Gfx::Rect area;
    if (auto attached = view()) {
        if (auto* window = attached->window())
            area = window->bounds();
    }
    // Without a window, or with empty bounds, there is no edge to measure from and any start is
    // accepted.
    if (area.isEmpty())
        return true;
    // One enabled edge within reach is enough. In a window 320 wide, the right edge accepts x from
    // 300 upwards with the default width of 20.
    return ((m_edges & EdgeLeft) && location.x - area.minX() <= m_edgeWidth)
        || ((m_edges & EdgeRight) && area.maxX() - location.x <= m_edgeWidth)
        || ((m_edges & EdgeTop) && location.y - area.minY() <= m_edgeWidth)
        || ((m_edges & EdgeBottom) && area.maxY() - location.y <= m_edgeWidth);
}

}
