#pragma once

#include "platform/ui/KeyInput.h"

namespace UI {

class Window;

// A view on top of a window that takes the desktop's keys before the screens do (a
// full-screen browser).
class KeyResponder {
public:
    virtual ~KeyResponder() = default;
    // True when handled.
    virtual bool pressKey(KeyInput key) = 0;

    // Offers the key to the window's shown subviews that take keys, topmost first; true when
    // one handled it.
    static bool offer(Window& window, KeyInput key);
};

}
