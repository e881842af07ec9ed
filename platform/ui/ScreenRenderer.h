#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Geometry.h"

#include <filesystem>

namespace Gfx {
struct PixelBuffer;
}

namespace UI {

class Window;

// Draws a whole window as the screen shows it: the root controller's view with its bars and
// the presented containers above it, after a layout pass. A scale of 0 takes the screen's
// (2 on the default device: 750 x 1624 pixels for 375 x 812 points). At a fractional scale the
// last column and row, which the window only partly covers, repeat the ones before them.
class ScreenRenderer {
public:
    static Gfx::Bitmap render(Window& window, double scale = 0);
    // Draws the same into the caller's pixels; false, drawing nothing, when they are not the
    // window's size at `scale`.
    static bool render(Window& window, double scale, const Gfx::PixelBuffer& pixels);
    // Draws into pixels that hold the window's last frame what changed since (its redraw area,
    // once laid out), or the whole window when more changed or that area alone cannot be
    // drawn. The pixels drawn; empty, drawing nothing, when they are not the window's size.
    static Gfx::Rect renderChanges(Window& window, double scale, const Gfx::PixelBuffer& pixels);
    // The key window; an empty bitmap when there is none.
    static Gfx::Bitmap renderKeyWindow(double scale = 0);
    static bool writePng(Window& window, const std::filesystem::path& path, double scale = 0);
};

}
