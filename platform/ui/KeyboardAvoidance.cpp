/*
 * Listens for the keyboard's frame changes and moves the scroll view around the first responder by
 * the height the keyboard covers. The scroll view moved last and its offset from before are
 * remembered as a pair, which restore() uses and then forgets.
 */
#include "platform/ui/KeyboardAvoidance.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace UI {

KeyboardAvoidance::KeyboardAvoidance(Fnd::Environment& environment)
    : m_environment(environment)
    , m_observer(std::make_shared<int>(0))
{
    environment.get<Fnd::NotificationCenter>().addObserver(
        m_observer, Keyboard::willChangeFrameNotification, nullptr, [this](const Fnd::Notification& notification) {
            const Fnd::Json& frame = notification.userInfo[Keyboard::frameEndKey];
            if (frame.isArray() && frame.size() == 4)
                keyboardWillChangeFrame(
                    Gfx::Rect { frame[0].doubleValue(), frame[1].doubleValue(), frame[2].doubleValue(), frame[3].doubleValue() });
        });
}

// The observer goes with its owner token.
KeyboardAvoidance::~KeyboardAvoidance() = default;

KeyboardAvoidance& KeyboardAvoidance::shared() { return Fnd::Environment::current().get<KeyboardAvoidance>(); }

void KeyboardAvoidance::restore()
{
    if (auto moved = m_moved.lock())
        moved->setContentOffset(m_movedFrom);
    m_moved.reset();
}

void KeyboardAvoidance::keyboardWillChangeFrame(const Gfx::Rect& end)
{
    auto window = Screen::main().keyWindow();
    // Comes before the enabled check, so a scroll view moved earlier is also put back when the
    // switch was turned off in between.
    if (!window || end.minY() >= window->bounds().maxY()) {
        restore();
        return;
    }
    if (!m_enabled)
        return;
    auto field = std::dynamic_pointer_cast<View>(window->firstResponder());
    if (!field)
        return;
    std::shared_ptr<ScrollView> scroll;
    for (auto view = field->superview(); view && !scroll; view = view->superview())
        scroll = std::dynamic_pointer_cast<ScrollView>(view);
    if (!scroll)
        return;
    // A field ending at 600 with the keyboard's top at 521 gives 600 + 10 - 521 = 89, so the
    // offset grows by 89.
    const double overlap = field->convertRectTo(field->bounds(), nullptr).maxY() + gap - end.minY();
    if (overlap <= 0)
        return;
    // The offset is saved on the first move only: a later height change scrolls further but still
    // returns to the start. Another scroll view puts the former one back first.
    if (m_moved.lock() != scroll) {
        restore();
        m_moved = scroll;
        m_movedFrom = scroll->contentOffset();
    }
    const Gfx::Point offset = scroll->contentOffset();
    scroll->setContentOffset(Gfx::Point { offset.x, offset.y + overlap });
}

}
