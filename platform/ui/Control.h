#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {

// Control events, combinable.
enum ControlEvent : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDownRepeat = 1u << 1,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchDragEnter = 1u << 4,
    ControlEventTouchDragExit = 1u << 5,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
    ControlEventAllTouchEvents = 0x00000FFFu,
    ControlEventAllEditingEvents = 0x000F0000u,
    ControlEventAllEvents = 0xFFFFFFFFu,
};

// Control states, combinable; Normal is 0.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that turns touches into events and sends actions to targets per event. Targets are
// weak: an action whose target has gone is not sent. An action without target always runs.
class Control : public View {
public:
    using Action = std::function<void(Control& sender, Event* event)>;
    struct TargetAction {
        bool hasTarget { false };
        std::weak_ptr<const void> target;
        Action action;
        unsigned events { 0 };
    };

    UI_OBJECT(Control, View, "UIControl")

    // Adds an action for the events; `target` (weak) identifies it for removal.
    void addTarget(std::weak_ptr<const void> target, Action action, unsigned events);
    void addTarget(std::weak_ptr<const void> target, std::function<void()> action, unsigned events);
    // An action without a target.
    void addAction(Action action, unsigned events);
    void addAction(std::function<void()> action, unsigned events);
    // Removes the actions of target (null: of every target) for the events.
    void removeTarget(const void* target, unsigned events = ControlEventAllEvents);

    // Sends the actions registered for any of the events, in order of adding.
    void sendActionsForControlEvents(unsigned events, Event* event = nullptr);
    // Sends one action; subclasses may filter here (every action of a control passes).
    virtual void sendAction(const TargetAction& action, Event* event);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return m_tracking; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }

    // Tracking: touch down, drags inside/outside (with the kit's 70-point slop), touch up.
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void touchesCancelled(const TouchSet& touches, Event* event) override;

    // Disabled controls take no touches.
    std::shared_ptr<View> hitTest(Gfx::Point point, Event* event) override;

protected:
    bool isInsideTrackingArea(Gfx::Point point) const;

private:
    std::vector<TargetAction> m_targetActions;
    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_tracking { false };
    bool m_touchInside { false };
    ContentHorizontalAlignment m_horizontalAlignment { ContentHorizontalAlignment::Center };
    ContentVerticalAlignment m_verticalAlignment { ContentVerticalAlignment::Center };
};

}
