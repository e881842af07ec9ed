/*
 * Makes touches and events, and turns a touch's stored window position into the coordinates of a
 * view on request.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/Window.h"

namespace UI {

std::shared_ptr<Touch> Touch::make(std::shared_ptr<Window> window, Gfx::Point locationInWindow, double timestamp)
{
    auto touch = alloc<Touch>();
    touch->m_window = window;
    touch->m_location = locationInWindow;
    touch->m_timestamp = timestamp;
    return touch;
}

void Touch::moveTo(Gfx::Point locationInWindow, double timestamp)
{
    m_location = locationInWindow;
    m_timestamp = timestamp;
}

Gfx::Point Touch::locationInView(const View* view) const
{
    auto window = m_window.lock();
    if (!view || !window)
        return m_location;
    // Two steps: a null source means the root of the tree, so the point goes into the window's own
    // coordinates first, then into the view's.
    return view->convertPointFrom(window->convertPointFrom(m_location, nullptr), window.get());
}

std::shared_ptr<Event> Event::make(double timestamp)
{
    auto event = alloc<Event>();
    event->m_timestamp = timestamp;
    return event;
}

}
