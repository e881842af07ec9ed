/*
 * Builds SDL events by hand and pushes them into SDL's queue, addressed to one desktop window by
 * its id. Each function fills a zeroed event with just the fields it needs and returns at once;
 * nothing is handled until the window next pumps its events. Keys are looked up in a table of key
 * symbols and modifiers, and presses and releases of mouse buttons share one helper.
 */
#include "tests/support/DesktopInput.h"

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

    // Each DesktopKey needs a row here, or pushKey() fails the test. Keys with the same symbol
    // differ by modifier alone: Left, AltLeft and ShiftLeft are all SDLK_LEFT.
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

    void pushButton(const Desk::DesktopWindow& window, int x, int y, bool pressed, bool rightButton)
    {
        SDL_Event event {};
        event.button.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window.windowId();
        event.button.button = rightButton ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        // Every press says it is a single click, even when several follow each other at one point.
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

}

void pushKey(const Desk::DesktopWindow& window, DesktopKey key)
{
    const auto* row
        = std::find_if(std::begin(keyRows), std::end(keyRows), [key](const KeyRow& each) { return each.key == key; });
    // A key without a row fails the test but doesn't stop it, and no event is pushed.
    if (row == std::end(keyRows)) {
        ADD_FAILURE() << "no row for key " << static_cast<int>(key);
        return;
    }
    // Only the press is pushed, with no release after it. The scancode stays zero, so a handler
    // has to go by the symbol and the modifiers.
    SDL_Event event {};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = window.windowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = row->sym;
    event.key.keysym.mod = row->mod;
    SDL_PushEvent(&event);
}

void pushMouseClick(const Desk::DesktopWindow& window, int x, int y, bool rightButton)
{
    // The queue keeps the order, so the press is handled before its release.
    pushButton(window, x, y, true, rightButton);
    pushButton(window, x, y, false, rightButton);
}

void pushMouse(const Desk::DesktopWindow& window, DesktopMouse action, int x, int y)
{
    // Down and Up are left-button events; only Move needs a motion event.
    if (action != DesktopMouse::Move) {
        pushButton(window, x, y, action == DesktopMouse::Down, false);
        return;
    }
    SDL_Event event {};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = window.windowId();
    // Says that the left button is held, whether or not a Down was pushed before.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void pushWheel(const Desk::DesktopWindow& window, int x, int y, int notchesY)
{
    SDL_Event event {};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window.windowId();
    // Whole notches; in SDL a positive value scrolls away from the user.
    event.wheel.y = notchesY;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void pushText(const Desk::DesktopWindow& window, const std::string& text)
{
    SDL_Event event {};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = window.windowId();
    // SDL2's text field has 32 bytes, so at most 31 bytes of `text` go in, counted in bytes and
    // not in characters.
    text.copy(event.text.text, sizeof event.text.text - 1); // the event is zeroed: the copy ends in NUL
    SDL_PushEvent(&event);
}

void pushComposition(const Desk::DesktopWindow& window, const std::string& text, int cursor)
{
    SDL_Event event {};
    event.edit.type = SDL_TEXTEDITING;
    event.edit.windowID = window.windowId();
    // Cut to the field's size as in pushText().
    text.copy(event.edit.text, sizeof event.edit.text - 1);
    // The length of the selection stays 0, so the event gives a cursor and no selected range.
    event.edit.start = cursor;
    SDL_PushEvent(&event);
}

}
