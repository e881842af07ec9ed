/*
 * Recognises a press held in place by racing a timer against the finger. A touch starts the timer;
 * if it fires while the state is still Possible, the press begins. Moving too far, adding a finger
 * or lifting first stops the timer and fails the gesture. Once the press has begun, moves report
 * changes and the lift ends it.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace UI {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::make(Action action)
{
    auto recognizer = alloc<LongPressGestureRecognizer>();
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

LongPressGestureRecognizer::~LongPressGestureRecognizer() { stopTimer(); }

void LongPressGestureRecognizer::stopTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesBegan(touches, event);
    if (state() != State::Possible)
        return;
    // With one touch required, a second finger during the wait fails the press; after the press
    // has begun, the check above returns first.
    if (numberOfTouches() > m_touchesRequired) {
        stopTimer();
        setState(State::Failed);
        return;
    }
    if (numberOfTouches() != m_touchesRequired)
        return;
    m_start = locationInView(nullptr);
    stopTimer();
    // The recognizer owns the timer, so a strong pointer in its callback would keep both alive in
    // a cycle.
    std::weak_ptr<LongPressGestureRecognizer> weak = sharedAs<LongPressGestureRecognizer>();
    // Common modes: a press is timed while a scroll view tracks too.
    m_timer = Fnd::Timer::make(m_minimumPressDuration, false, [weak](Fnd::Timer&) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_timer.reset();
        if (self->state() == State::Possible && self->numberOfTouches() > 0)
            self->setState(State::Began);
    });
    Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Common);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesMoved(touches, event);
    if (isActive()) {
        setState(State::Changed);
        return;
    }
    Gfx::Point now = locationInView(nullptr);
    // The distance is a straight line from the start: a shift of 6 by 8 points is exactly 10 and
    // still allowed, 7 by 8 is about 10.6 and fails.
    if (state() == State::Possible && std::hypot(now.x - m_start.x, now.y - m_start.y) > m_allowableMovement) {
        stopTimer();
        setState(State::Failed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesEnded(touches, event);
    // A lift after 0.3 seconds of a 0.5 second wait finds the state still Possible, so it fails
    // instead of ending.
    stopTimer();
    if (isActive())
        setState(State::Ended);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesCancelled(touches, event);
    stopTimer();
    if (isActive())
        setState(State::Cancelled);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void LongPressGestureRecognizer::reset()
{
    stopTimer();
    GestureRecognizer::reset();
}

}
