/*
 * Recognizes taps by following the touches from press to lift. The touch methods gather start
 * points, the highest finger count and the highest tap count, and touchesEnded judges them once no
 * finger is left. Too much movement, too many fingers or a cancel fails the attempt earlier, and
 * reset clears what was gathered for the next one.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/Control.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace UI {

namespace {
constexpr double kTapAllowableMovement = 10;
}

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::make(Action action)
{
    auto recognizer = alloc<TapGestureRecognizer>();
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

// Climbs from the view first touched to the recognizer's own view, which is not tested itself. An
// enabled control on the way refuses the tap; a disabled one does not. Multi-tap and multi-finger
// recognizers skip the test.
bool TapGestureRecognizer::shouldBegin()
{
    if (m_tapsRequired != 1 || m_touchesRequired != 1)
        return true;
    auto own = view();
    for (auto hit = m_hitView.lock(); hit && hit != own; hit = hit->superview()) {
        if (auto* control = dynamic_cast<Control*>(hit.get()); control && control->isEnabled())
            return false;
    }
    return true;
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesBegan(touches, event);
    for (auto& touch : touches) {
        m_starts.emplace_back(touch, touch->locationInWindow());
        m_tapCount = std::max(m_tapCount, touch->tapCount());
        if (m_hitView.expired())
            m_hitView = touch->view();
    }
    m_maximumTouches = std::max(m_maximumTouches, numberOfTouches());
    if (m_maximumTouches > m_touchesRequired)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesMoved(touches, event);
    // Checks every recorded touch, not just those in this event. A move of (6, 8) is exactly 10
    // and still passes; (8, 8) is about 11.3 and fails.
    for (auto& [weak, start] : m_starts) {
        auto touch = weak.lock();
        if (!touch)
            continue;
        Gfx::Point now = touch->locationInWindow();
        if (std::hypot(now.x - start.x, now.y - start.y) > kTapAllowableMovement) {
            setState(State::Failed);
            return;
        }
    }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesEnded(touches, event);
    // Waits for the last finger, and leaves an attempt that has already failed as it is.
    if (numberOfTouches() > 0 || state() != State::Possible)
        return;
    if (m_maximumTouches != m_touchesRequired) {
        setState(State::Failed);
        return;
    }
    // With two taps required, the first lift has count 1 and matches neither branch, so the state
    // stays Possible for the second. With one required, any tap count is accepted.
    if (m_tapsRequired == 1 || m_tapCount == m_tapsRequired)
        setState(State::Ended);
    else if (m_tapCount > m_tapsRequired)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& touches, Event* event)
{
    GestureRecognizer::touchesCancelled(touches, event);
    if (state() == State::Possible)
        setState(State::Failed);
}

void TapGestureRecognizer::reset()
{
    m_starts.clear();
    m_hitView.reset();
    m_maximumTouches = 0;
    m_tapCount = 0;
    GestureRecognizer::reset();
}

}
