/*
 * A two-state control of fixed size: a tracked touch that ends inside flips the state through
 * setOn, which asks for the redraw, and then the value-changed action goes out.
 */
#include "platform/ui/Switch.h"

#include "platform/render/Painter.h"
#include "platform/ui/Touch.h"

namespace UI {

void Switch::initWithFrame(const Gfx::Rect& frame)
{
    Control::initWithFrame({ frame.x(), frame.y(), 51, 31 });
}

void Switch::setOn(bool on, bool)
{
    m_on = on;
    setNeedsDisplay();
}

void Switch::touchesEnded(const TouchSet& touches, Event* event)
{
    bool inside = !touches.empty() && isInsideTrackingArea(touches.front()->locationInView(this));
    // Read before the base class ends the touch, which may reset it.
    bool wasTracking = isTracking();
    Control::touchesEnded(touches, event);
    if (wasTracking && inside) {
        setOn(!m_on);
        sendActionsForControlEvents(ControlEventValueChanged, event);
    }
}

void Switch::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    Gfx::Rect box = bounds();
    double radius = box.height() / 2;
    painter.fillRoundedRect(box, radius, m_on ? m_onTintColor : Gfx::Color::white(0.9));
    double knob = box.height() - 4;
    // At 51 by 31 the knob is 27 wide and x is 22 when on, 2 when off.
    double x = m_on ? box.maxX() - knob - 2 : box.x() + 2;
    painter.fillRoundedRect({ x, box.y() + 2, knob, knob }, knob / 2, Gfx::Color::whiteColor());
}

}
