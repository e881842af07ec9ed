#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <memory>

namespace ScrollingTests {

// A finger that goes down, moves in steps of 1/60 s on the virtual clock and lifts.
class Finger {
public:
    Finger(std::shared_ptr<UI::Window> window, Gfx::Point at)
        : m_window(std::move(window))
    {
        m_touch = UI::Touch::make(m_window, at, now());
        send();
    }
    void moveTo(Gfx::Point to, int steps = 6)
    {
        Gfx::Point from = m_touch->locationInWindow();
        for (int i = 1; i <= steps; ++i) {
            Fnd::RunLoop::main().advance(1.0 / 60);
            m_touch->setPhase(UI::Touch::Phase::Moved);
            m_touch->moveTo({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps }, now());
            send();
        }
    }
    void hold(double seconds) { Fnd::RunLoop::main().advance(seconds); }
    void lift()
    {
        m_touch->setPhase(UI::Touch::Phase::Ended);
        m_touch->setTimestamp(now());
        send();
    }
    const std::shared_ptr<UI::Touch>& touch() const { return m_touch; }

private:
    static double now() { return Fnd::RunLoop::main().clock().now(); }
    void send()
    {
        auto event = UI::Event::make(now());
        event->allTouches = { m_touch };
        m_window->sendEvent(*event);
    }
    std::shared_ptr<UI::Window> m_window;
    std::shared_ptr<UI::Touch> m_touch;
};

// A quick drag from `from` to `to` that lifts at once.
inline void flick(const std::shared_ptr<UI::Window>& window, Gfx::Point from, Gfx::Point to)
{
    Finger finger(window, from);
    finger.moveTo(to);
    finger.lift();
}

// A slow drag that rests before lifting (no velocity).
inline void dragAndRest(const std::shared_ptr<UI::Window>& window, Gfx::Point from, Gfx::Point to)
{
    Finger finger(window, from);
    finger.moveTo(to, 20);
    finger.hold(0.3);
    finger.lift();
}

}
