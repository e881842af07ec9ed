#pragma once

namespace Fnd {
class Environment;
}

namespace UI {

// The app-wide keyboard-avoidance manager's switches: whether it keeps the edited field above
// the keyboard, and whether it adds its input toolbar. Both start on; screens with keyboard
// code of their own switch them off while they are on screen.
class KeyboardAvoidance {
public:
    explicit KeyboardAvoidance(Fnd::Environment&) { }
    static KeyboardAvoidance& shared();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isAutoToolbarEnabled() const { return m_autoToolbar; }
    void setAutoToolbarEnabled(bool enabled) { m_autoToolbar = enabled; }
    // Both switches at once, as screens turn them.
    void setAllEnabled(bool enabled) { m_enabled = m_autoToolbar = enabled; }

private:
    bool m_enabled { true };
    bool m_autoToolbar { true };
};

}
