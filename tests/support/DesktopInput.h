#pragma once

#include <string>

namespace Desk {
class DesktopWindow;
}

namespace TestSupport {

// Puts input into the window system's queue as if a person gave it; the window's next
// pumpEvents() handles it, through its real input. Positions are window pixels. A program that
// uses it links platform_desktop.

// The keys a test presses in a desktop window.
enum class DesktopKey {
    Escape, AltLeft, Left, Right, Backspace, Return, Home, CtrlV, ShiftInsert,
    // The editing keys of text inputs.
    CtrlA, CtrlC, CtrlX, ShiftLeft, ShiftRight, ShiftUp, ShiftDown, ShiftHome, End, Up, Down
};
void pushKey(const Desk::DesktopWindow& window, DesktopKey key);

// A press and a release of a button at one point.
void pushMouseClick(const Desk::DesktopWindow& window, int x, int y, bool rightButton = false);
// The left button pressed, the pointer moved with it held, the button released.
enum class DesktopMouse { Down, Move, Up };
void pushMouse(const Desk::DesktopWindow& window, DesktopMouse action, int x, int y);
void pushWheel(const Desk::DesktopWindow& window, int x, int y, int notchesY);

void pushText(const Desk::DesktopWindow& window, const std::string& text);
// An input method's composition (as SDL_TEXTEDITING): `cursor` characters into `text`.
void pushComposition(const Desk::DesktopWindow& window, const std::string& text, int cursor);

}
