#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Geometry.h"

#include <cstddef>
#include <filesystem>

namespace Gfx {
class Painter;
struct PixelBuffer;
}

namespace UI {

class Layer;
class View;

// Draws a view subtree as it shows now (presentation values of running animations): per
// layer its shadow, background, own content, sublayers and subviews in order, border;
// alpha < 1 as the group opacity of the subtree; clipping to bounds with rounded corners
// (all or some); transforms around the centre. Hidden layers draw nothing.
class ViewRenderer {
public:
    // The view's bounds at `scale` pixels per point; the view's own position is ignored.
    static Gfx::Bitmap render(View& view, double scale = 1);
    // Draws the same into the caller's pixels; false, drawing nothing, when they are not the
    // view's size at `scale`.
    static bool render(View& view, double scale, const Gfx::PixelBuffer& pixels);
    // Draws only `area` (the view's bounds coordinates, widened to whole pixels) into pixels
    // that hold the view's last picture; false, drawing nothing, as above, and when the view
    // does not paint all of its pixels (its canvas would start clear).
    static bool render(View& view, double scale, const Gfx::PixelBuffer& pixels, const Gfx::Rect& area);
    // The whole pixels that hold `area` (points) at `scale`, in pixels.
    static Gfx::Rect pixelsCovering(const Gfx::Rect& area, double scale);
    // Draws the view with the painter's current state as its bounds coordinates.
    static void drawView(Gfx::Painter& painter, View& view);
    // Draws a layer (and what lies in it) in its superlayer's coordinates.
    static void drawLayer(Gfx::Painter& painter, Layer& layer);

    // The index of the lowest sublayer of `layer` that shows within its bounds: the topmost one
    // that paints all of them opaque (not clipped by rounded corners), else 0.
    static size_t firstShownSublayer(Layer& layer);

private:
    // Where drawing starts (the lowest sublayer that shows), whether the view's own background
    // and content are under a cover, and whether every pixel gets painted opaque.
    struct Plan {
        size_t first;
        bool covered;
        bool painted;
    };
    static Plan plan(View& view, double scale);
    static bool fits(View& view, double scale, const Gfx::PixelBuffer& pixels);
    // From sublayer `firstSublayer` on; `covered`: without the layer's own background and content.
    static void drawViewFrom(Gfx::Painter& painter, View& view, size_t firstSublayer, bool covered);
    static void drawLayerContents(Gfx::Painter& painter, Layer& layer, size_t firstSublayer = 0, bool covered = false);
};

}
