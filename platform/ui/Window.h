#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {

// The root of a view tree on screen. The key window receives touches and holds the first
// responder. It collects the redraw signal of its views (needsRedraw) and lays out its tree
// on the loop turn after a view asked for layout.
class Window : public View {
public:
    UI_OBJECT_IDENTITY(Window, View, "UIWindow")

    // A window with the given frame; an empty frame takes the screen's bounds.
    static std::shared_ptr<Window> make(const Gfx::Rect& frame = {});
    Window();
    void dealloc() override;

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    // The next responder of a window: the application object (set by the application layer).
    std::shared_ptr<Responder> nextResponder() const override;

    // The root view controller, owned by the window; the controller layer
    // (UI::setRootViewController) sets it and installs its view as the first subview.
    const std::shared_ptr<Responder>& rootViewControllerObject() const { return m_rootViewController; }
    void setRootViewControllerObject(std::shared_ptr<Responder> controller) { m_rootViewController = std::move(controller); }

    // Window level (0 normal, 1000 status bar, 2000 alert), as the kit's levels.
    static constexpr double levelNormal = 0;
    static constexpr double levelStatusBar = 1000;
    static constexpr double levelAlert = 2000;

    // First responder of this window.
    std::shared_ptr<Responder> firstResponder() const { return m_firstResponder.lock(); }

    // Redraw signal: any visual change in the tree sets it; the observer (the desktop
    // client's renderer) runs on the first change after each clear.
    bool needsRedraw() const { return m_needsRedraw; }
    void clearNeedsRedraw()
    {
        m_needsRedraw = false;
        m_redrawArea = {};
    }
    void setRedrawObserver(std::function<void()> observer) { m_redrawObserver = std::move(observer); }
    // The whole window changed.
    void markNeedsRedraw();
    // Only `area` (window coordinates) changed, unless more did.
    void markNeedsRedraw(const Gfx::Rect& area);
    // What changed since the last clear, in window coordinates: empty when nothing or when the
    // whole window did (needsRedraw tells them apart).
    const Gfx::Rect& redrawArea() const { return m_redrawArea; }

    // Delivers touches: a touch that begins is given to the view hit under it and stays with
    // that view until it ends. The interceptor (the gesture layer) sees the event first and
    // returns true when it consumed it.
    virtual void sendEvent(Event& event);
    using EventInterceptor = std::function<bool(Window&, Event&)>;
    void setEventInterceptor(EventInterceptor interceptor) { m_eventInterceptor = std::move(interceptor); }
    // Delivers the event's touches of one phase to their views (no interception).
    void deliverTouches(Event& event);

    // Lays out the whole tree now when a view asked for it.
    void layoutPass();

private:
    friend class View;

    void setFirstResponder(const std::shared_ptr<Responder>& responder) { m_firstResponder = responder; }
    void scheduleLayoutPass();

    std::weak_ptr<Responder> m_firstResponder;
    std::shared_ptr<Responder> m_rootViewController;
    std::function<void()> m_redrawObserver;
    EventInterceptor m_eventInterceptor;
    bool m_needsRedraw { true };
    Gfx::Rect m_redrawArea;
    bool m_layoutScheduled { false };
};

}
