#pragma once

#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/render/ContentMode.h"
#include "platform/render/Geometry.h"
#include "platform/render/Path.h"
#include <filesystem>
#include <memory>
#include <vector>

namespace Gfx {

class Image;
class TextLayout;

// Corners of a rect, combinable.
enum RectCorner : unsigned {
    CornerTopLeft = 1,
    CornerTopRight = 2,
    CornerBottomLeft = 4,
    CornerBottomRight = 8,
    CornerAll = 15,
};

struct Shadow {
    Size offset { 0, -3 };
    double radius { 3 }; // blur radius in points
    double opacity { 0 };
    Color color { Color::black() };
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct StrokeStyle {
    double width { 1 };
    Color color { Color::black() };
    std::vector<double> dash; // on, off, ... in points; empty: solid
    double dashPhase { 0 };
    LineCap cap { LineCap::Butt };
    LineJoin join { LineJoin::Miter };
};

// Colours along a line; start and end are in the unit space of the filled rect
// ((0, 0) top-left, (1, 1) bottom-right). Locations 0..1; empty: evenly spread.
struct LinearGradient {
    std::vector<Color> colors;
    std::vector<double> locations;
    Point start { 0.5, 0 };
    Point end { 0.5, 1 };
};

// Pixels the caller owns, in Bitmap's layout.
struct PixelBuffer {
    uint8_t* data { nullptr };
    int width { 0 };
    int height { 0 };
    int stride { 0 };
};

// Draws into a bitmap of size × scale pixels; every coordinate is in points. Starts clear, or
// (Start::Covered) uncleared, for a caller whose first drawing paints every pixel opaque.
class Painter {
public:
    enum class Start { Clear, Covered };

    Painter(Size size, double scale = 1, Start start = Start::Clear);
    // Draws into the caller's pixels (its size in points: theirs over `scale`), which must
    // outlive the painter; bitmap() and takeBitmap() then give an empty bitmap.
    Painter(PixelBuffer pixels, double scale, Start start = Start::Clear);
    // The canvas's pixels along `points` at `scale`.
    static int pixelsFor(double points, double scale);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    Size size() const { return m_size; }
    double scale() const { return m_scale; }

    // State: transform and clip.
    void save();
    void restore();
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);
    AffineTransform transform() const; // points -> points of the canvas

    void clipToRect(const Rect& rect);
    void clipToRoundedRect(const Rect& rect, double radius, unsigned corners = CornerAll);

    // Fills.
    void clear(const Color& color); // the whole canvas, ignoring clip and transform
    void fillRect(const Rect& rect, const Color& color);
    void fillRoundedRect(const Rect& rect, double radius, const Color& color, unsigned corners = CornerAll);
    void fillPath(const Path& path, const Color& color, bool evenOdd = false);
    void fillLinearGradient(const Rect& rect, const LinearGradient& gradient);

    // Strokes. A border lies inside the rect, as the kit draws layer borders.
    void strokeBorder(const Rect& rect, double radius, double width, const Color& color, unsigned corners = CornerAll);
    void strokePath(const Path& path, const StrokeStyle& style);
    void strokeLine(Point from, Point to, const StrokeStyle& style);

    // A blurred shadow of a (rounded) rect shape, drawn under what follows.
    void drawShadow(const Rect& shape, double cornerRadius, const Shadow& shadow);

    // Images by content mode inside rect.
    void drawImage(const Image& image, const Rect& rect, ContentMode mode = ContentMode::ScaleToFill, double opacity = 1);
    void drawBitmap(const Bitmap& bitmap, const Rect& destination, double opacity = 1);

    // Text.
    void drawText(TextLayout& layout, const Rect& rect, bool centreVertically = false);

    // Group opacity: what is drawn between begin and end is composited at once with alpha.
    void beginGroup();
    void endGroup(double alpha = 1);
    // Ends the group, composited through the alpha of the mask image drawn at rect.
    void endGroupWithMask(const Image& mask, const Rect& rect);

    // The picture so far.
    Bitmap bitmap() const;
    // Hands over the picture without a copy; the painter draws on an empty canvas afterwards.
    Bitmap takeBitmap();

    // The cairo context (cairo_t*), for drawing code that speaks cairo itself (the render
    // library's, the web engine's page pictures).
    void* nativeContext() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Size m_size;
    double m_scale { 1 };
};

}
