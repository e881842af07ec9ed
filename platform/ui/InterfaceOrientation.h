#pragma once

namespace UI {

class Window;

// The window's interface orientation. The window is portrait unless the screen on top (the
// visible controller) allows landscape only: then it turns to landscape, the screen's bounds
// swap (375 × 812 becomes 812 × 375), the controllers' views are laid out in the new size,
// `didChangeNotification` is posted and every view in the window is laid out again (so a view
// that scales by the screen's width makes its frames and fonts again in layoutSubviews). The application's own mask is not asked: a portrait-only
// application still shows a landscape-only screen (a full-screen video) in landscape.
class InterfaceOrientation {
public:
    // The kit's orientation mask bits.
    static constexpr unsigned portrait = 1u << 1;
    static constexpr unsigned portraitUpsideDown = 1u << 2;
    static constexpr unsigned landscapeRight = 1u << 3;
    static constexpr unsigned landscapeLeft = 1u << 4;
    static constexpr unsigned landscape = landscapeLeft | landscapeRight;
    static constexpr unsigned allButUpsideDown = portrait | landscape;

    static constexpr const char* didChangeNotification = "UIApplicationDidChangeStatusBarOrientationNotification";

    // Whether a screen with this mask is shown in landscape.
    static bool isLandscapeOnly(unsigned mask) { return (mask & landscape) != 0 && (mask & portrait) == 0; }

    // Asks the key window's screen on top on the next loop turn (once however often asked).
    static void setNeedsUpdate();
    // Asks now and turns the window when the answer differs from its orientation.
    static void update(Window& window);
    // Whether the main screen is in landscape.
    static bool isLandscape();
};

}
