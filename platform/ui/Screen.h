#pragma once

#include "platform/render/Geometry.h"

#include <memory>

namespace Fnd {
class Environment;
}

namespace UI {

class Responder;
class Window;

// The main screen of the current environment: its bounds and scale (from the device
// profile), the key window, the application responder at the end of every responder chain,
// and the design-width rule of the screens (a design value on the 375-point width).
class Screen {
public:
    explicit Screen(Fnd::Environment&);

    static Screen& main();

    // The device profile's screen, its sides swapped while the interface is in landscape.
    Gfx::Rect bounds() const;
    bool isLandscape() const { return m_landscape; }
    // Set by InterfaceOrientation as the window turns.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    double width() const { return bounds().width(); }
    double height() const { return bounds().height(); }
    double scale() const;
    double statusBarHeight() const;
    double bottomInset() const;

    // designValue × screen width ÷ 375.
    double fit(double designValue) const { return designValue * width() / 375.0; }
    static double fitted(double designValue) { return main().fit(designValue); }

    std::shared_ptr<Window> keyWindow() const { return m_keyWindow.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window) { m_keyWindow = window; }

    std::shared_ptr<Responder> applicationResponder() const { return m_applicationResponder.lock(); }
    void setApplicationResponder(std::weak_ptr<Responder> responder) { m_applicationResponder = std::move(responder); }

private:
    Fnd::Environment& m_environment;
    std::weak_ptr<Window> m_keyWindow;
    std::weak_ptr<Responder> m_applicationResponder;
    bool m_landscape { false };
};

}
