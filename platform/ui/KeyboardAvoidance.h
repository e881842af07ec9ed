#pragma once

#include "platform/render/Geometry.h"

#include <memory>

namespace Fnd {
class Environment;
}

namespace UI {

class ScrollView;

// The app-wide keyboard-avoidance manager: while enabled, a keyboard that comes up over the
// edited field scrolls the field's nearest scroll view until the field sits 10 points above the
// keyboard, and the keyboard going away scrolls it back. Both switches start on; screens with
// keyboard code of their own switch them off while they are on screen. The input toolbar
// switch is bookkeeping only.
class KeyboardAvoidance {
public:
    static constexpr double gap = 10;

    explicit KeyboardAvoidance(Fnd::Environment&);
    ~KeyboardAvoidance();
    static KeyboardAvoidance& shared();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isAutoToolbarEnabled() const { return m_autoToolbar; }
    // Both switches at once, as screens turn them.
    void setAllEnabled(bool enabled) { m_enabled = m_autoToolbar = enabled; }

private:
    void keyboardWillChangeFrame(const Gfx::Rect& end);
    void restore();

    Fnd::Environment& m_environment;
    std::shared_ptr<int> m_observer;
    bool m_enabled { true };
    bool m_autoToolbar { true };
    std::weak_ptr<ScrollView> m_moved;
    Gfx::Point m_movedFrom;
};

}
