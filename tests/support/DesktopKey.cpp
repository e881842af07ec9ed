/*
 * Turns a DesktopKey into an SDL key press for one desktop window. pushKey() finds the key's row
 * in a fixed table, copies its symbol and modifiers into an event and queues it; the window sees
 * it when it next pumps its events.
 */
#include "tests/support/DesktopKey.h"

#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace TestSupport {

namespace {

    // What the window system says was pressed for a key, and with which modifiers.
    struct KeyRow {
        DesktopKey key;
        SDL_Keycode sym;
        Uint16 mod;
    };

    // A new DesktopKey needs a row here. CtrlV, for example, is SDLK_v with KMOD_LCTRL: one event
    // carries the modifier, and no separate press of Ctrl is sent.
    constexpr KeyRow keyRows[] = {
        { DesktopKey::Escape, SDLK_ESCAPE, KMOD_NONE },
        { DesktopKey::AltLeft, SDLK_LEFT, KMOD_LALT },
        { DesktopKey::Left, SDLK_LEFT, KMOD_NONE },
        { DesktopKey::Right, SDLK_RIGHT, KMOD_NONE },
        { DesktopKey::Backspace, SDLK_BACKSPACE, KMOD_NONE },
        { DesktopKey::Return, SDLK_RETURN, KMOD_NONE },
        { DesktopKey::Home, SDLK_HOME, KMOD_NONE },
        { DesktopKey::CtrlV, SDLK_v, KMOD_LCTRL },
        { DesktopKey::ShiftInsert, SDLK_INSERT, KMOD_LSHIFT },
        { DesktopKey::CtrlA, SDLK_a, KMOD_LCTRL },
        { DesktopKey::CtrlC, SDLK_c, KMOD_LCTRL },
        { DesktopKey::CtrlX, SDLK_x, KMOD_LCTRL },
        { DesktopKey::ShiftLeft, SDLK_LEFT, KMOD_LSHIFT },
        { DesktopKey::ShiftRight, SDLK_RIGHT, KMOD_LSHIFT },
        { DesktopKey::ShiftUp, SDLK_UP, KMOD_LSHIFT },
        { DesktopKey::ShiftDown, SDLK_DOWN, KMOD_LSHIFT },
        { DesktopKey::ShiftHome, SDLK_HOME, KMOD_LSHIFT },
        { DesktopKey::End, SDLK_END, KMOD_NONE },
        { DesktopKey::Up, SDLK_UP, KMOD_NONE },
        { DesktopKey::Down, SDLK_DOWN, KMOD_NONE },
    };

}

void pushKey(const Desk::DesktopWindow& window, DesktopKey key)
{
    const auto* row
        = std::find_if(std::begin(keyRows), std::end(keyRows), [key](const KeyRow& each) { return each.key == key; });
    // Fails the test without stopping it, and leaves the queue as it was.
    if (row == std::end(keyRows)) {
        ADD_FAILURE() << "no row for key " << static_cast<int>(key);
        return;
    }
    // Zeroed, so fields not set below, such as the scancode and the repeat count, are 0. No
    // release follows the press.
    SDL_Event event {};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = window.windowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = row->sym;
    event.key.keysym.mod = row->mod;
    SDL_PushEvent(&event);
}

}
