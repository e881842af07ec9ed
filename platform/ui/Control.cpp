/*
 * Turns the touch callbacks of a view into control events and runs the registered actions whose
 * event mask matches. A touch down starts tracking, and moves, lifts and cancellations count only
 * while tracking lasts. The touch handlers update tracking and highlight first and send events
 * afterwards, so an action sees the new state. Sending goes through the virtual sendAction, one
 * entry at a time.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace UI {

void Control::addTarget(std::weak_ptr<const void> target, Action action, unsigned events)
{
    m_targetActions.push_back({ true, std::move(target), std::move(action), events });
}

void Control::addTarget(std::weak_ptr<const void> target, std::function<void()> action, unsigned events)
{
    addTarget(std::move(target), [action = std::move(action)](Control&, Event*) { action(); }, events);
}

void Control::addAction(Action action, unsigned events)
{
    m_targetActions.push_back({ false, {}, std::move(action), events });
}

void Control::addAction(std::function<void()> action, unsigned events)
{
    addAction([action = std::move(action)](Control&, Event*) { action(); }, events);
}

void Control::removeTarget(const void* target, unsigned events)
{
    for (auto& entry : m_targetActions) {
        // An entry whose target has expired locks to null and so matches no non-null pointer. A
        // null argument skips this test and reaches the entries without target as well.
        if (target && (!entry.hasTarget || entry.target.lock().get() != target))
            continue;
        // Only the given bits go: an entry for touch down and touch up inside (1 | 64 = 65) loses
        // 64 and stays registered with 1.
        entry.events &= ~events;
    }
    std::erase_if(m_targetActions, [](const TargetAction& entry) { return entry.events == 0; });
}

void Control::sendActionsForControlEvents(unsigned events, Event* event)
{
    auto self = sharedView(); // an action may drop the last other reference
    // The loop runs over a copy because an action may add or remove entries. An entry removed by
    // an earlier action therefore still runs in this round.
    auto actions = m_targetActions;
    for (auto& entry : actions) {
        if (entry.events & events)
            sendAction(entry, event);
    }
}

void Control::sendAction(const TargetAction& entry, Event* event)
{
    if (!entry.action)
        return;
    if (entry.hasTarget) {
        // The locked pointer keeps the target alive until the action has returned.
        auto target = entry.target.lock();
        if (!target)
            return;
        entry.action(*this, event);
        return;
    }
    entry.action(*this, event);
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setNeedsDisplay();
    setNeedsLayout();
}

void Control::setSelected(bool selected)
{
    m_selected = selected;
    setNeedsDisplay();
    setNeedsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    setNeedsDisplay();
    setNeedsLayout();
}

unsigned Control::state() const
{
    unsigned state = ControlStateNormal;
    if (m_highlighted)
        state |= ControlStateHighlighted;
    if (!m_enabled)
        state |= ControlStateDisabled;
    if (m_selected)
        state |= ControlStateSelected;
    return state;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

bool Control::isInsideTrackingArea(Gfx::Point point) const
{
    // The negative inset enlarges the bounds by 70 points on each side: with bounds from 0 to 100,
    // an x of 160 is still inside and 180 is not.
    return bounds().insetBy(-70, -70).contains(point);
}

void Control::touchesBegan(const TouchSet& touches, Event* event)
{
    if (!m_enabled || touches.empty())
        return;
    auto self = sharedView();
    m_tracking = true;
    m_touchInside = true;
    setHighlighted(true);
    // Both bits go out in one call, so an action registered for both runs once.
    if (touches.front()->tapCount() > 1)
        sendActionsForControlEvents(ControlEventTouchDown | ControlEventTouchDownRepeat, event);
    else
        sendActionsForControlEvents(ControlEventTouchDown, event);
}

void Control::touchesMoved(const TouchSet& touches, Event* event)
{
    // Tracking is tested rather than the enabled flag, so a control disabled during a touch still
    // follows it to its end.
    if (!m_tracking || touches.empty())
        return;
    auto self = sharedView();
    bool inside = isInsideTrackingArea(touches.front()->locationInView(this));
    unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Crossing the border adds enter or exit to the inside or outside event of the same move.
    if (inside != m_touchInside)
        events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    m_touchInside = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(events, event);
}

void Control::touchesEnded(const TouchSet& touches, Event* event)
{
    if (!m_tracking || touches.empty())
        return;
    auto self = sharedView();
    // The place of the lift decides, not the result of the last move.
    bool inside = isInsideTrackingArea(touches.front()->locationInView(this));
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside, event);
}

void Control::touchesCancelled(const TouchSet&, Event* event)
{
    if (!m_tracking)
        return;
    auto self = sharedView();
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel, event);
}

std::shared_ptr<View> Control::hitTest(Gfx::Point point, Event* event)
{
    // Returning before View::hitTest keeps touches from the subviews of a disabled control too.
    if (!m_enabled)
        return nullptr;
    return View::hitTest(point, event);
}

}
