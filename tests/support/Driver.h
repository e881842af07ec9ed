#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace UI {
class TextField;
class View;
class ViewController;
class Window;
}

namespace TestSupport {

// Drives the UI as a person would: finds views (by class name, text, tag or accessibility
// id; visible ones only unless asked), taps them through the window's hit-testing and touch
// delivery, types, drags over time on the virtual clock, lets the loop settle (running
// transitions included) and reads what the screen shows.
//
// Visible: in the window, neither it nor an ancestor hidden or (nearly) transparent, some of
// it inside the window and every clipping ancestor, and not under a full-screen presented
// container.
class Driver {
public:
    // The key window when none is given.
    explicit Driver(std::shared_ptr<UI::Window> window = nullptr);

    UI::Window& window() const { return *m_window; }

    // --- Finding (in tree order, depth first).
    std::vector<std::shared_ptr<UI::View>> findAll(const std::function<bool(UI::View&)>& match, bool visibleOnly = true) const;
    std::vector<std::shared_ptr<UI::View>> viewsOfClass(std::string_view className, bool visibleOnly = true) const;
    std::shared_ptr<UI::View> viewOfClass(std::string_view className, bool visibleOnly = true) const;
    template<class T>
    std::shared_ptr<T> first(bool visibleOnly = true) const
    {
        return std::dynamic_pointer_cast<T>(viewOfClass(T::staticClassName(), visibleOnly));
    }
    // Labels by text, buttons by current title, text fields by text.
    std::vector<std::shared_ptr<UI::View>> viewsWithText(std::string_view text, bool visibleOnly = true) const;
    std::shared_ptr<UI::View> viewWithText(std::string_view text, bool visibleOnly = true) const;
    std::shared_ptr<UI::View> viewWithTag(std::int64_t tag, bool visibleOnly = true) const;
    std::shared_ptr<UI::View> viewWithAccessibilityId(std::string_view identifier, bool visibleOnly = true) const;
    bool isVisible(const UI::View& view) const;
    // The text a view shows (label, button title, text field); nil for other views.
    static Fnd::Str textOf(const UI::View& view);
    // Whether the controller is where the account flow starts: the login, or the mobile
    // registration that stands for it.
    static bool isLoginScreen(const UI::ViewController& controller);

    // --- Acting.
    // Taps the view's centre; true when the touch reached the view (it, a subview, or, for a
    // view that takes no touches, the ancestor that does), false when another view covers it.
    // An invisible view is not tapped.
    bool tap(const std::shared_ptr<UI::View>& view);
    // Taps the first visible view with the text; false when there is none or it is covered.
    bool tapText(std::string_view text);
    // A finger down and up at a window point; returns the view hit.
    std::shared_ptr<UI::View> tapAt(Gfx::Point pointInWindow);
    // A touch from one window point to another over `duration` seconds of the clock.
    void drag(Gfx::Point from, Gfx::Point to, double duration = 0.3, int steps = 10);
    // Focuses the field and types the text at its end (or, while a composition is open, in
    // place of it, committing it); false when the field refused.
    bool typeText(const std::shared_ptr<UI::TextField>& field, std::string_view text);
    // An input method's unfinished text: focuses the field and puts `text` in place of the open
    // composition (at the end when none), marked. typeText commits it.
    bool compose(const std::shared_ptr<UI::TextField>& field, std::string_view text);

    // --- Time.
    void advance(double seconds);
    // Runs the loop until idle, moving the virtual clock through running transitions (at most
    // `virtualLimit` seconds of it); false when it did not settle.
    bool runUntilIdle(double virtualLimit = 60);

    // --- Reading.
    // The texts of visible labels and text fields, in tree order.
    std::vector<std::string> visibleTexts() const;
    std::shared_ptr<UI::ViewController> rootViewController() const;
    // From the root: into navigation tops and selected tabs, then along presented ones.
    std::shared_ptr<UI::ViewController> topViewController() const;
    // The root, then each presented controller above it.
    std::vector<std::shared_ptr<UI::ViewController>> presentedChain() const;
    // The window at a scale (0: the screen's).
    Gfx::Bitmap render(double scale = 0) const;

private:
    std::shared_ptr<UI::Window> m_window;
};

}
