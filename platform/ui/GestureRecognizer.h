#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/Object.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UI {

class Event;
class GestureArena;
class GestureRecognizer;
class Touch;
class View;

// Questions a recognizer asks its delegate. Every method is optional: std::nullopt means
// "not implemented" and the recognizer uses its default (begin: yes; simultaneous: no;
// receive touch: yes).
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual std::optional<bool> gestureRecognizerShouldBegin(GestureRecognizer&) { return std::nullopt; }
    virtual std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& /*other*/)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> gestureRecognizerShouldReceiveTouch(GestureRecognizer&, Touch&) { return std::nullopt; }
};

// Turns the touches of a view (and of its subviews) into a gesture. Attached to a view with
// View::addGestureRecognizer; the window's gesture arena (GestureArena) feeds it every touch
// that begins in that view's subtree, before the hit view sees the touch.
//
// States: Possible → (discrete gestures) Ended or Failed; (continuous gestures) Began →
// Changed… → Ended or Cancelled; or Failed before beginning. Actions run on Began, Changed,
// Ended and Cancelled. When every touch has lifted the recognizer returns to Possible
// (reset()).
//
// When a recognizer begins (or a discrete one ends), every other recognizer of the same
// touches that is still possible fails, unless either delegate allows simultaneous
// recognition; a recognizer that wants to begin while another non-simultaneous one already
// recognizes fails instead. With cancelsTouchesInView (the default) the views under the
// touches get touchesCancelled once the gesture is recognized and see no more of them.
class GestureRecognizer : public Object {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    static constexpr State Recognized = State::Ended;

    using Action = std::function<void(GestureRecognizer&)>;

    UI_OBJECT_IDENTITY(GestureRecognizer, Object, "UIGestureRecognizer")

    GestureRecognizer();
    ~GestureRecognizer() override;

    // Actions: a target (weak) identifies the action for removal; an action whose target is
    // gone is not run. An action without target always runs.
    void addTarget(std::weak_ptr<const void> target, Action action);
    void addTarget(std::weak_ptr<const void> target, std::function<void()> action);
    void addAction(Action action);

    State state() const { return m_state; }
    // Subclasses (and the owner, e.g. to cancel) move the state; see the class comment.
    void setState(State state);

    std::weak_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }

    // A disabled recognizer takes no touches; disabling it while it recognizes cancels it.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

    // The view the recognizer is attached to (weak).
    std::shared_ptr<View> view() const { return m_view.lock(); }

    // Centroid of the touches now down (or of the last ones), in a view's coordinates; null
    // view: window coordinates.
    Gfx::Point locationInView(const View* view) const;
    int numberOfTouches() const { return static_cast<int>(m_touches.size()); }
    const std::vector<std::shared_ptr<Touch>>& touches() const { return m_touches; }

    // Overridable policies.
    // Whether this recognizer may begin now (asked before the delegate).
    virtual bool shouldBegin() { return true; }
    // Whether this recognizer may act together with another (asked before the delegates).
    virtual bool canRecognizeSimultaneouslyWith(const GestureRecognizer&) const { return false; }

    // Touch input, fed by the arena; subclasses call the base first.
    virtual void touchesBegan(const TouchSet& touches, Event* event);
    virtual void touchesMoved(const TouchSet& touches, Event* event);
    virtual void touchesEnded(const TouchSet& touches, Event* event);
    virtual void touchesCancelled(const TouchSet& touches, Event* event);
    // Back to Possible after the touches lifted; subclasses clear their state, base last.
    virtual void reset();

    // --- Used by View and GestureArena.
    void attachToView(const std::weak_ptr<View>& view) { m_view = view; }
    void setArena(const std::weak_ptr<GestureArena>& arena) { m_arena = arena; }
    // True for Began and Changed.
    bool isActive() const { return m_state == State::Began || m_state == State::Changed; }
    // True once the gesture is over or failed.
    bool isFinished() const
    {
        return m_state == State::Ended || m_state == State::Cancelled || m_state == State::Failed;
    }

protected:
    void sendActions();
    void forgetTouches(const TouchSet& touches);

private:
    struct TargetAction {
        bool hasTarget { false };
        std::weak_ptr<const void> target;
        Action action;
    };

    std::vector<TargetAction> m_actions;
    std::vector<std::shared_ptr<Touch>> m_touches;
    Gfx::Point m_lastLocation;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    std::weak_ptr<View> m_view;
    std::weak_ptr<GestureArena> m_arena;
    State m_state { State::Possible };
    bool m_enabled { true };
    bool m_cancelsTouchesInView { true };
};

}
