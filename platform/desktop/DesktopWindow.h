#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class Window;
}

namespace Desk {

class EventWaiter;
class InputRouter;

// A desktop window that shows a phone's UI::Window: draws it with the screen renderer at the
// largest scale from 0.5 to 2 pixels per point at which it fits the display's usable bounds
// (fractional ones too: laid out and drawn at that scale), chosen again for each orientation as
// the window turns; it opens centred inside those bounds and, as it turns, keeps its centre
// and stays inside them. It turns the pointer, the wheel and the keyboard into touches, scrolling, typing, keys
// and going back (see InputRouter; Escape and the arrows reach a full-screen browser or player
// first, then a page that has the keyboard, then Escape and Alt+Left go back; the pointer's
// cursor follows the page), redraws when the view tree changes and while animations run, and
// lets the run loop wait in the window system's event queue.
//
// In a focused text field or text view, the arrows (after a full-screen browser), Home and End
// move the caret, with Shift the selection; Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V select all, copy,
// cut and paste.
//
// Only one may be open at a time; main thread only.
class DesktopWindow {
public:
    struct Options {
        std::string title { "Zentho" };
        // Pixels per point, kept; 0 chooses the largest that fits the display (at most 2), again
        // at every turn.
        double scale { 0 };
        // Create the window without showing it (tests on a virtual display may still read it).
        bool hidden { false };
    };

    // Whether a display is configured at all (DISPLAY or WAYLAND_DISPLAY).
    static bool hasDisplay();

    // Opens the window for `window`; null with the reason in `error` when it cannot.
    static std::unique_ptr<DesktopWindow> open(
        std::shared_ptr<UI::Window> window, const Options& options, std::string* error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The open window, or null.
    static DesktopWindow* current();
    // Where the window lies on the screen, in the screen's pixels.
    Gfx::Rect screenFrame() const;
    // The usable part of the window's display (without panels), in its pixels; empty when the
    // window system does not tell.
    Gfx::Rect usableBounds() const;

    double scale() const { return m_scale; }
    UI::Window& window() const { return *m_window; }
    InputRouter& input() const { return *m_input; }

    // Makes the run loop wait through this window, runs it until the window is closed (or
    // the loop is stopped), then gives the loop its plain waiter back.
    void run();

    // Handles every pending window-system event; returns how many were handled.
    int pumpEvents();
    // Draws the UI window into the desktop window when it changed, or always when forced.
    // Returns whether it drew.
    bool present(bool force = false);
    // Whether animations or transitions are running (the window then redraws every frame).
    bool isAnimating() const;

    // The window system's id of the window, which the events of its queue carry.
    std::uint32_t windowId() const;

    // What the desktop window shows now, read back from the window's pixels, in the layout
    // of Gfx::Bitmap (opaque).
    Gfx::Bitmap readPixels() const;

private:
    struct Native;

    DesktopWindow(std::shared_ptr<UI::Window> window, std::unique_ptr<Native> native, double scale, bool choosesScale);
    // After a turn (the window's size in points changed): the scale for the new orientation
    // (when chosen) and the desktop window's new size and place.
    void followTurn();
    // Sizes the desktop window for the window's size in points (choosing the scale when it
    // does) and places it, with its frame, inside the display's usable bounds: around its
    // centre, or (at open) around theirs.
    void place(bool keepCentre);
    // Draws the frame straight into the window's pixels and shows it: only what changed when
    // they hold the last frame; false, drawing nothing, when they cannot take it.
    bool presentInPlace();
    // The waiter's hook: handles events, draws; the longest wait allowed.
    double service();
    void handle(const void* event);
    // Shows the cursor the page under the pointer asks for.
    void showCursor();
    Gfx::Point pointOf(int x, int y) const;

    std::shared_ptr<UI::Window> m_window;
    std::unique_ptr<Native> m_native;
    std::unique_ptr<InputRouter> m_input;
    std::shared_ptr<EventWaiter> m_waiter;
    double m_scale { 1 };
    const bool m_choosesScale;
    // The window's size in points the desktop window was made or last turned for.
    Gfx::Size m_shownSize;
    bool m_dirty { true };
    // The window system lost the window's picture (exposed, resized): all of it is shown again.
    bool m_exposed { true };
    // The window's pixels the last frame was drawn into, and their size, stride and scale.
    void* m_framePixels { nullptr };
    int m_frameWidth { 0 };
    int m_frameHeight { 0 };
    int m_framePitch { 0 };
    double m_frameScale { 0 };
    bool m_closed { false };
    double m_lastFrame { 0 };
};

}
