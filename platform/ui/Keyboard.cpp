/*
 * Keeps one visible flag and one height per environment and turns changes of them into
 * notifications. show() and hide() flip the flag, post the frame change and the will- notification
 * at once, and leave the did- notification to the main run loop's timer.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"

namespace UI {

Keyboard::Keyboard(Fnd::Environment& environment)
    : m_environment(environment)
{
    environment.get<Fnd::NotificationCenter>();
    environment.get<Fnd::RunLoop>();
}

Keyboard& Keyboard::shared() { return Fnd::Environment::current().get<Keyboard>(); }

Gfx::Rect Keyboard::shownFrame() const
{
    Gfx::Rect screen = m_environment.get<Screen>().bounds();
    // With the default height of 291 on a 375 × 812 screen the frame starts at y = 812 - 291 =
    // 521; hiddenFrame() puts it at y = 812.
    return { 0, screen.height() - m_height, screen.width(), m_height };
}

Gfx::Rect Keyboard::hiddenFrame() const
{
    Gfx::Rect screen = m_environment.get<Screen>().bounds();
    return { 0, screen.height(), screen.width(), m_height };
}

void Keyboard::post(const char* name, const Gfx::Rect& frame)
{
    auto info = Fnd::Json::object({
        { frameEndKey, Fnd::Json::array({ frame.x(), frame.y(), frame.width(), frame.height() }) },
        { durationKey, m_duration },
        { curveKey, systemCurve },
    });
    m_environment.get<Fnd::NotificationCenter>().post(name, nullptr, std::move(info));
}

void Keyboard::setHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    if (m_visible)
        post(willChangeFrameNotification, shownFrame());
}

void Keyboard::show()
{
    if (m_visible)
        return;
    // Set before posting, so an observer that calls show() again returns at once.
    m_visible = true;
    post(willChangeFrameNotification, shownFrame());
    post(willShowNotification, shownFrame());
    // The flag is read again when the timer fires: a keyboard hidden by then posts no did-show.
    m_environment.get<Fnd::RunLoop>().dispatchAfter(m_duration, [this] {
        if (m_visible)
            post(didShowNotification, shownFrame());
    });
}

void Keyboard::hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    post(willChangeFrameNotification, hiddenFrame());
    post(willHideNotification, hiddenFrame());
    m_environment.get<Fnd::RunLoop>().dispatchAfter(m_duration, [this] {
        if (!m_visible)
            post(didHideNotification, hiddenFrame());
    });
}

}
