#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/Object.h"

#include <memory>
#include <vector>

namespace UI {

class View;
class Window;

// One finger on the screen, from touch-down to lift-off.
class Touch : public Object {
public:
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };

    UI_OBJECT_IDENTITY(Touch, Object, "UITouch")

    static std::shared_ptr<Touch> make(std::shared_ptr<Window> window, Gfx::Point locationInWindow, double timestamp);

    Phase phase() const { return m_phase; }
    void setPhase(Phase phase) { m_phase = phase; }
    int tapCount() const { return m_tapCount; }
    void setTapCount(int count) { m_tapCount = count; }
    double timestamp() const { return m_timestamp; }
    void setTimestamp(double timestamp) { m_timestamp = timestamp; }

    std::shared_ptr<Window> window() const { return m_window.lock(); }
    // The view hit at touch-down; it receives the touch until it ends.
    std::shared_ptr<View> view() const { return m_view.lock(); }
    void setView(const std::shared_ptr<View>& view) { m_view = view; }

    // Moves the touch.
    void moveTo(Gfx::Point locationInWindow, double timestamp);
    // The location in the view's coordinates; a null view gives window coordinates.
    Gfx::Point locationInView(const View* view) const;
    Gfx::Point locationInWindow() const { return m_location; }

    Touch() = default;

private:
    std::weak_ptr<Window> m_window;
    std::weak_ptr<View> m_view;
    Gfx::Point m_location;
    Phase m_phase { Phase::Began };
    int m_tapCount { 1 };
    double m_timestamp { 0 };
};

// A touch event: the touches that changed in this delivery.
class Event : public Object {
public:
    UI_OBJECT_IDENTITY(Event, Object, "UIEvent")

    static std::shared_ptr<Event> make(double timestamp);

    double timestamp() const { return m_timestamp; }
    std::vector<std::shared_ptr<Touch>> allTouches;

    Event() = default;

private:
    double m_timestamp { 0 };
};

}
