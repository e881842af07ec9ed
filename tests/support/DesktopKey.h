#pragma once

namespace Desk {
class DesktopWindow;
}

namespace TestSupport {

// The keys a test presses in a desktop window.
enum class DesktopKey {
    Escape, AltLeft, Left, Right, Backspace, Return, Home, CtrlV, ShiftInsert,
    // The editing keys of text inputs.
    CtrlA, CtrlC, CtrlX, ShiftLeft, ShiftRight, ShiftUp, ShiftDown, ShiftHome, End, Up, Down
};

// Puts the key's press into the window system's queue as if a person gave it; the window's next
// pumpEvents() handles it. A program that uses it links platform_desktop.
void pushKey(const Desk::DesktopWindow& window, DesktopKey key);

}
