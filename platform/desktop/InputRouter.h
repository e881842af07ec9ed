#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <string>

namespace Fnd {
class Timer;
}

namespace UI {
class Touch;
class View;
class Window;
}

namespace Desk {

// Turns desktop input into what a phone's window receives. Points are in the window's
// coordinates (points, not pixels).
//   - A pointer pressed, moved and released is one touch (began, moved, ended), delivered
//     through UI::Window::sendEvent, so gestures, controls and scroll views see a finger.
//   - The wheel moves what a drag at the pointer would: the nearest scroll view whose pan
//     would begin that way, together with those whose pans recognize with it, by changing
//     their content offsets directly, left within their scrolling ranges (no deceleration);
//     delegates hear of it as of any offset change. When none of them can move that way, the
//     next nearest scroll view does. Towards the end, a load-more strip in view of one of them
//     starts as under a drag.
//   - The wheel over a page the web engine shows goes to that page.
//   - Text, backspace, return and an input method's composition go to the window's first
//     responder when it is a text field, a text view or a web view showing a page in an engine
//     (once tapped).
//   - Escape and the arrows go first to the views on top of the window (a full-screen
//     browser; a full-screen player, where Escape presses its back button), then to a page that has the keyboard (with Up, Down, Home, End and Tab),
//     which Escape also takes the keyboard from; Escape that none of them takes goes back.
//     A web view that keeps the back keys (a game) never gets Escape: it goes back at once.
//   - The pointer moving with no button down is shown to the page under it, whose cursor the
//     window then shows.
//   - Ctrl+V and Shift+Insert paste the clipboard's text into a focused text field or text
//     view as typed text; Ctrl+A selects all of it, Ctrl+C copies the selection to the
//     clipboard, Ctrl+X cuts it (secure entry gives nothing); the arrows, Home and End move its
//     caret, with Shift its selection. A long press or a right click on one focuses it and
//     shows the edit menu with the items that apply (EditMenu).
//   - Back pops the navigation controller on top; at the root of a presented screen's
//     stack it dismisses that screen. Nothing goes back while a view that is not the top
//     screen's own covers its back button (an overlay over the navigation controller's view
//     or the window): the overlay's own buttons close it.
// Main thread only.
class InputRouter {
public:
    // Points the wheel moves per notch.
    static constexpr double wheelStep = 40;

    explicit InputRouter(std::shared_ptr<UI::Window> window);
    ~InputRouter();

    UI::Window& window() const { return *m_window; }

    void touchDown(Gfx::Point point);
    void touchMove(Gfx::Point point);
    void touchUp(Gfx::Point point);
    // Ends a touch in progress as cancelled (the pointer left the window, focus was lost).
    void cancelTouch();
    bool isTouching() const { return m_touch != nullptr; }
    // A touch that begins and ends at the point.
    void tap(Gfx::Point point);

    // Moves the content under the point by (dx, dy) points; true when a scroll view moved.
    bool scroll(Gfx::Point point, double dx, double dy);

    // Keyboard; each returns false when no text input is first responder.
    bool insertText(const std::string& text);
    bool deleteBackward();
    bool pressReturn();

    // The composition an input method shows ("" ends it); the next insertText commits it.
    // `cursor` counts characters into `text`.
    bool setMarkedText(const std::string& text, int cursor);

    // Offers the key to the window's top views; false when none took it.
    bool pressKey(UI::KeyInput key);
    // Escape: to the window's top views, else to a page that has the keyboard, else back;
    // false when nothing took it.
    bool pressEscape();

    // Keys of a page that has the keyboard; false when no page has it.
    enum class PageKey { Left, Right, Up, Down, Home, End, Tab, Escape };
    bool pressPageKey(PageKey key);

    // The pointer at a point with no button down, and the cursor to show there.
    enum class Cursor { Arrow, Hand, Text };
    void hover(Gfx::Point point);
    Cursor cursor() const;

    // Pops or dismisses the screen on top; false when there is nothing to go back from or an
    // overlay covers the screen's back button.
    bool goBack();

    // Seconds a pointer held still on a text input shows the edit menu.
    static constexpr double longPressDuration = 0.5;
    // The clipboard's text into the first responder when it is a text field or a text view,
    // as typed text (its change check, then its change actions); false when there is no such
    // responder, the clipboard holds no text, or the check refused it.
    bool paste();
    // A long press or a right click: over a text field or text view it focuses it and shows
    // the edit menu: "选择" and "全选" while it holds text that is not all selected (选择: the
    // word at the point), "剪切" and "拷贝" with a selection (cut where editable; neither for
    // secure entry), "粘贴" when the clipboard holds text; after a selecting item the menu shows
    // again. False when no text input is there.
    bool showEditMenu(Gfx::Point point);
    // The edit menu shown, or null.
    std::shared_ptr<UI::View> editMenu() const;

    // The editing keys of the first responder when it is a text field or a text view; false
    // when there is none, or nothing was copied or cut (no selection, secure entry, refused).
    bool selectAll();
    bool copy();
    bool cut();
    bool moveSelection(UI::TextInput::Motion motion, bool extend);

private:
    void sendTouch(int phase, Gfx::Point point);

    std::shared_ptr<UI::Window> m_window;
    std::shared_ptr<UI::Touch> m_touch;
    Gfx::Point m_hover;

    void startPressTimer(Gfx::Point point);
    void stopPressTimer();

    std::shared_ptr<Fnd::Timer> m_pressTimer;
    Gfx::Point m_pressStart;
};

}
