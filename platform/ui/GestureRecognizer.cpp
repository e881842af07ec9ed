/*
 * Moves a recognizer through its states and keeps the touches and actions that go with them. The
 * touch methods only maintain the touch list and the last centroid; moving the state is left to
 * setState, which asks shouldBegin, then the delegate, then the arena before a gesture is
 * recognized, and runs the actions afterwards. Once the touches have lifted, reset makes the
 * recognizer ready for the next gesture.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/GestureArena.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace UI {

GestureRecognizer::GestureRecognizer() = default;
GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(std::weak_ptr<const void> target, Action action)
{
    m_actions.push_back({ true, std::move(target), std::move(action) });
}

void GestureRecognizer::addTarget(std::weak_ptr<const void> target, std::function<void()> action)
{
    addTarget(std::move(target), [action = std::move(action)](GestureRecognizer&) {
        if (action)
            action();
    });
}

void GestureRecognizer::addAction(Action action) { m_actions.push_back({ false, {}, std::move(action) }); }

void GestureRecognizer::sendActions()
{
    // Iterates over a copy, since an action may add another one and so reallocate m_actions.
    auto actions = m_actions;
    for (auto& entry : actions) {
        if (!entry.action)
            continue;
        if (entry.hasTarget) {
            // The locked pointer also keeps the target alive while its action runs.
            auto target = entry.target.lock();
            if (!target)
                continue;
            entry.action(*this);
        } else {
            entry.action(*this);
        }
    }
}

void GestureRecognizer::setState(State state)
{
    // Only Changed may repeat, so each further move is reported while a second Ended does nothing.
    if (state == m_state && state != State::Changed)
        return;
    // An action may drop the last outside reference to this recognizer.
    auto keepAlive = shared_from_this();
    bool recognizing = state == State::Began || (state == State::Ended && m_state == State::Possible);
    if (recognizing) {
        bool allowed = shouldBegin();
        if (allowed) {
            if (auto delegate = m_delegate.lock())
                allowed = delegate->gestureRecognizerShouldBegin(*this).value_or(true);
        }
        auto arena = m_arena.lock();
        if (allowed && arena)
            allowed = arena->mayBegin(*this);
        // A refusal sets the state directly, so no action runs.
        if (!allowed) {
            m_state = State::Failed;
            return;
        }
        m_state = state;
        if (arena)
            arena->didRecognize(*this);
    } else {
        m_state = state;
    }
    // Tests m_state instead of the argument, because calls made from didRecognize may have changed
    // it.
    if (m_state != State::Possible && m_state != State::Failed)
        sendActions();
}

void GestureRecognizer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        return;
    if (isActive())
        setState(State::Cancelled);
    else if (m_state == State::Possible && m_arena.lock())
        setState(State::Failed);
}

Gfx::Point GestureRecognizer::locationInView(const View* view) const
{
    Gfx::Point point = m_lastLocation;
    if (!m_touches.empty()) {
        point = {};
        for (auto& touch : m_touches) {
            Gfx::Point p = touch->locationInWindow();
            point.x += p.x;
            point.y += p.y;
        }
        // Touches at (10, 20) and (30, 40) give (20, 30).
        point.x /= m_touches.size();
        point.y /= m_touches.size();
    }
    return view ? view->convertPointFrom(point, nullptr) : point;
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, Event*)
{
    for (auto& touch : touches) {
        if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end())
            m_touches.push_back(touch);
    }
    m_lastLocation = locationInView(nullptr);
}

void GestureRecognizer::touchesMoved(const TouchSet&, Event*) { m_lastLocation = locationInView(nullptr); }

void GestureRecognizer::forgetTouches(const TouchSet& touches)
{
    // Taken before the touches are removed, so the location still includes the fingers that lift.
    m_lastLocation = locationInView(nullptr);
    for (auto& touch : touches)
        std::erase(m_touches, touch);
}

void GestureRecognizer::touchesEnded(const TouchSet& touches, Event*) { forgetTouches(touches); }

void GestureRecognizer::touchesCancelled(const TouchSet& touches, Event*) { forgetTouches(touches); }

void GestureRecognizer::reset()
{
    m_touches.clear();
    m_state = State::Possible;
}

}
