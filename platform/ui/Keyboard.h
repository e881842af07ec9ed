#pragma once

#include "platform/render/Geometry.h"

namespace Fnd {
class Environment;
}

namespace UI {

// The on-screen keyboard model: shown while a text input is first responder. Showing and
// hiding post "UIKeyboardWillShowNotification" / "UIKeyboardDidShowNotification" and
// "UIKeyboardWillHideNotification" / "UIKeyboardDidHideNotification" with userInfo
// { "UIKeyboardFrameEndUserInfoKey": [x, y, w, h], "UIKeyboardAnimationDurationUserInfoKey": d };
// the did- notifications follow after the duration on the clock. Every change of the frame
// (showing, hiding, a new height while shown) first posts "UIKeyboardWillChangeFrameNotification"
// with the same keys and the curve "UIKeyboardAnimationCurveUserInfoKey" (7, the system curve),
// which the other notifications carry too.
class Keyboard {
public:
    static constexpr const char* willShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* didShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* willHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* didHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* willChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
    static constexpr const char* frameEndKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* durationKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr const char* curveKey = "UIKeyboardAnimationCurveUserInfoKey";
    static constexpr int systemCurve = 7;

    explicit Keyboard(Fnd::Environment&);
    static Keyboard& shared();

    bool isVisible() const { return m_visible; }
    double height() const { return m_height; }
    // A new height while shown moves the keyboard (a number pad and a text keyboard differ).
    void setHeight(double height);
    // The frame in screen coordinates when shown (below the screen when hidden).
    Gfx::Rect shownFrame() const;
    Gfx::Rect hiddenFrame() const;

    void show();
    void hide();

private:
    void post(const char* name, const Gfx::Rect& frame);

    Fnd::Environment& m_environment;
    bool m_visible { false };
    double m_height { 291 };
    double m_duration { 0.25 };
};

}
