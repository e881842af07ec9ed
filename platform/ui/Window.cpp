/*
 * Gathers the redraw and layout requests of a view tree and routes touch events into it. Redraw
 * requests merge into one flag and one area until the flag is cleared, so the observer runs only
 * on the step from clean to dirty. Layout requests collapse into one queued run-loop turn. An
 * event goes to the interceptor first and, unless consumed there, to deliverTouches. Without a
 * current environment the window leaves the screen alone and queues no layout.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"

#include <map>

namespace UI {

std::shared_ptr<Window> Window::make(const Gfx::Rect& frame)
{
    Gfx::Rect windowFrame = frame;
    if (frame.isEmpty() && Fnd::Environment::currentOrNull())
        windowFrame = Screen::main().bounds();
    auto window = makeView<Window>(windowFrame);
    // Touches go through the gesture recognizers first.
    GestureArena::install(*window);
    return window;
}

Window::Window()
{
    m_window = this;
}

void Window::dealloc()
{
    // Dropped before the base teardown, so neither callback can run during it and whatever they
    // captured is released.
    m_redrawObserver = nullptr;
    m_eventInterceptor = nullptr;
    View::dealloc();
}

void Window::makeKeyAndVisible()
{
    makeKeyWindow();
    setHidden(false);
}

void Window::makeKeyWindow()
{
    if (Fnd::Environment::currentOrNull())
        Screen::main().setKeyWindow(sharedAs<Window>());
}

bool Window::isKeyWindow() const
{
    return Fnd::Environment::currentOrNull() && Screen::main().keyWindow().get() == this;
}

std::shared_ptr<Responder> Window::nextResponder() const
{
    if (auto controller = viewController())
        return controller;
    return Fnd::Environment::currentOrNull() ? Screen::main().applicationResponder() : nullptr;
}

void Window::markNeedsRedraw()
{
    // An empty area with the flag set means the whole window, so this is reset even when a smaller
    // redraw is already pending.
    m_redrawArea = {};
    if (m_needsRedraw)
        return;
    m_needsRedraw = true;
    if (m_redrawObserver)
        m_redrawObserver();
}

void Window::markNeedsRedraw(const Gfx::Rect& area)
{
    // Storing an empty area would turn "nothing changed" into "everything changed".
    if (area.isEmpty())
        return;
    if (m_needsRedraw) {
        // Empty while needing a redraw: the whole window already.
        if (!m_redrawArea.isEmpty())
            m_redrawArea = m_redrawArea.united(area);
        return;
    }
    m_redrawArea = area;
    m_needsRedraw = true;
    if (m_redrawObserver)
        m_redrawObserver();
}

void Window::scheduleLayoutPass()
{
    if (m_layoutScheduled || !Fnd::Environment::currentOrNull())
        return;
    m_layoutScheduled = true;
    // The queued turn doesn't keep the window alive; if it is gone by then, the layout is skipped.
    std::weak_ptr<Window> weak = sharedAs<Window>();
    Fnd::RunLoop::main().dispatchAsync([weak] {
        if (auto window = weak.lock())
            window->layoutPass();
    });
}

void Window::layoutPass()
{
    // Cleared before the layout, so a request made while views are being laid out can queue
    // another turn.
    m_layoutScheduled = false;
    layoutIfNeeded();
}

void Window::sendEvent(Event& event)
{
    if (m_eventInterceptor && m_eventInterceptor(*this, event))
        return;
    deliverTouches(event);
}

void Window::deliverTouches(Event& event)
{
    // Touches that begin are given to the view under them.
    for (auto& touch : event.allTouches) {
        // A touch that already has a view keeps it, even when the finger has moved over another
        // one.
        if (touch->phase() == Touch::Phase::Began && !touch->view()) {
            auto hit = hitTest(convertPointFrom(touch->locationInWindow(), nullptr), &event);
            touch->setView(hit);
        }
    }
    // Grouped per view and phase, in order of first appearance.
    struct Batch {
        // Owning the view keeps it alive until its batch is delivered, even if an earlier handler
        // removes it from the tree. Two touches moving on view A, one ending on A and one ending
        // on B make three batches.
        std::shared_ptr<View> view;
        Touch::Phase phase;
        TouchSet touches;
    };
    std::vector<Batch> batches;
    for (auto& touch : event.allTouches) {
        auto view = touch->view();
        if (!view || touch->phase() == Touch::Phase::Stationary)
            continue;
        auto it = std::find_if(batches.begin(), batches.end(),
            [&](const Batch& b) { return b.view == view && b.phase == touch->phase(); });
        if (it == batches.end())
            batches.push_back({ view, touch->phase(), { touch } });
        else
            it->touches.push_back(touch);
    }
    for (auto& batch : batches) {
        switch (batch.phase) {
        case Touch::Phase::Began:
            batch.view->touchesBegan(batch.touches, &event);
            break;
        case Touch::Phase::Moved:
            batch.view->touchesMoved(batch.touches, &event);
            break;
        case Touch::Phase::Ended:
            batch.view->touchesEnded(batch.touches, &event);
            break;
        case Touch::Phase::Cancelled:
            batch.view->touchesCancelled(batch.touches, &event);
            break;
        case Touch::Phase::Stationary:
            break;
        }
    }
}

}
