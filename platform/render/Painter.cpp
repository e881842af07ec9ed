/*
 * Draws shapes, text, bitmaps, shadows and groups through one cairo context whose surface is
 * either the painter's own bitmap or the caller's pixels. The context starts with a scale from
 * points to pixels, and transforms and clips add to it until the matching restore. Fills and
 * strokes build a fresh path, set a source and consume the path; bitmaps, shadows and masks go
 * through temporary cairo surfaces. Since cairo writes straight into the pixel memory, it is
 * flushed before the picture is read and detached before the picture is handed over.
 */
#include "platform/render/Painter.h"

#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "platform/render/TextLayout.h"
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <fstream>

namespace Gfx {

namespace {

void painterRoundedRectPath(cairo_t* cr, const Rect& r, double radius, unsigned corners)
{
    // Half the shorter side is the largest radius at which two arcs still fit on one side: a 100
    // by 20 rect with radius 30 gets 10.
    radius = std::max(0.0, std::min(radius, std::min(r.width(), r.height()) / 2));
    if (radius <= 0 || !corners) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        return;
    }
    // A corner whose bit is not set gets radius 0: its arc is skipped and the two sides meet in a
    // square corner.
    auto rad = [&](unsigned corner) { return (corners & corner) ? radius : 0.0; };
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    double tl = rad(CornerTopLeft), tr = rad(CornerTopRight), br = rad(CornerBottomRight), bl = rad(CornerBottomLeft);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + tl, y0);
    cairo_line_to(cr, x1 - tr, y0);
    if (tr > 0)
        cairo_arc(cr, x1 - tr, y0 + tr, tr, -M_PI / 2, 0);
    cairo_line_to(cr, x1, y1 - br);
    if (br > 0)
        cairo_arc(cr, x1 - br, y1 - br, br, 0, M_PI / 2);
    cairo_line_to(cr, x0 + bl, y1);
    if (bl > 0)
        cairo_arc(cr, x0 + bl, y1 - bl, bl, M_PI / 2, M_PI);
    cairo_line_to(cr, x0, y0 + tl);
    if (tl > 0)
        cairo_arc(cr, x0 + tl, y0 + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void painterPath(cairo_t* cr, const Path& path)
{
    // Starting afresh drops any path left in the context, so only these elements are filled or
    // stroked.
    cairo_new_path(cr);
    for (auto& e : path.elements()) {
        switch (e.verb) {
        case Path::Verb::Move:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Path::Verb::Line:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Path::Verb::Curve:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
            break;
        case Path::Verb::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

void painterSource(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void painterStrokeStyle(cairo_t* cr, const StrokeStyle& style)
{
    cairo_set_line_width(cr, style.width);
    painterSource(cr, style.color);
    cairo_set_line_cap(cr, style.cap == LineCap::Round ? CAIRO_LINE_CAP_ROUND : style.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, style.join == LineJoin::Round ? CAIRO_LINE_JOIN_ROUND : style.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER);
    // Cairo puts the context into an error state for a negative dash or one that is all zeros, and
    // later drawing would then do nothing. So {4, 2} is passed on, while {0, 0}, {4, -1} and an
    // empty list give a solid line.
    bool drawable = std::any_of(style.dash.begin(), style.dash.end(), [](double d) { return d > 0; });
    if (drawable && std::none_of(style.dash.begin(), style.dash.end(), [](double d) { return d < 0; }))
        cairo_set_dash(cr, style.dash.data(), static_cast<int>(style.dash.size()), style.dashPhase);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
}

// A cairo surface that reads the bitmap's pixels in place (the bitmap must outlive it).
cairo_surface_t* painterSurfaceFor(const Bitmap& bitmap)
{
    // Cairo takes a non-const pointer even for a surface that is only read, hence the cast. For an
    // opaque bitmap RGB24 makes cairo ignore the fourth byte of each pixel.
    return cairo_image_surface_create_for_data(const_cast<uint8_t*>(bitmap.data()),
        bitmap.isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(), bitmap.stride());
}

// Three box blurs of an A8 surface approximate a gaussian.
void painterBlurAlpha(cairo_surface_t* surface, int radius)
{
    if (radius < 1)
        return;
    // Pixels are changed behind cairo's back here: the flush finishes pending drawing first, and
    // the mark_dirty at the end tells cairo to drop what it may have cached.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Holds a copy of the row or column being blurred, because results overwrite the pixels that
    // later windows still need. It is sized for the longer of the two directions.
    std::vector<unsigned char> line(std::max(w, h));
    // Blurs one row (step 1) or column (step stride) with a running sum: each move drops the
    // sample leaving the window and adds the one entering it, so the cost does not grow with the
    // radius. Samples outside count as 0. With radius 1 the window is 3, and 0 0 90 0 0 becomes 0
    // 30 30 30 0.
    auto blurLine = [&](unsigned char* start, int count, int step) {
        for (int i = 0; i < count; ++i)
            line[i] = start[i * step];
        int window = 2 * radius + 1;
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < count) ? line[i] : 0;
        for (int i = 0; i < count; ++i) {
            start[i * step] = static_cast<unsigned char>(sum / window);
            int out = i - radius, in = i + radius + 1;
            sum -= (out >= 0 && out < count) ? line[out] : 0;
            sum += (in >= 0 && in < count) ? line[in] : 0;
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(data + y * stride, w, 1);
        for (int x = 0; x < w; ++x)
            blurLine(data + x, h, stride);
    }
    cairo_surface_mark_dirty(surface);
}

}

// The canvas is the bitmap's own buffer, so the picture needs no copy when it is taken.
struct Painter::Impl {
    Bitmap target;
    // The caller's pixels, when it gave them: drawn there instead of `target`.
    PixelBuffer borrowed;
    cairo_surface_t* surface { nullptr };
    cairo_t* cr { nullptr };
    // The destructor's body runs before the members are destroyed, so cairo lets go of the pixels
    // while `target` still holds them.
    ~Impl() { release(); }
    // Makes a new context with cairo's default state, so the caller must apply the point scale
    // again afterwards. Any earlier surface must have been released.
    void attach()
    {
        if (borrowed.data)
            surface = cairo_image_surface_create_for_data(
                borrowed.data, CAIRO_FORMAT_ARGB32, borrowed.width, borrowed.height, borrowed.stride);
        else
            surface = cairo_image_surface_create_for_data(
                target.data(), CAIRO_FORMAT_ARGB32, target.width(), target.height(), target.stride());
        cr = cairo_create(surface);
    }
    // The pointers are nulled so that a second call does nothing, and attach can follow.
    void release()
    {
        if (cr)
            cairo_destroy(cr);
        if (surface) {
            cairo_surface_finish(surface);
            cairo_surface_destroy(surface);
        }
        cr = nullptr;
        surface = nullptr;
    }
};

Painter::Painter(Size size, double scale, Start start)
    : m_impl(std::make_unique<Impl>())
    , m_size(size)
    , m_scale(scale > 0 ? scale : 1)
{
    // The pixel size is rounded up while m_size keeps the points asked for, so 10.5 points at
    // scale 1 give 11 pixels and a size of 10.5.
    int width = pixelsFor(size.width, m_scale);
    int height = pixelsFor(size.height, m_scale);
    m_impl->target = start == Start::Covered ? Bitmap::uncleared(width, height) : Bitmap(width, height);
    m_impl->attach();
    cairo_scale(m_impl->cr, m_scale, m_scale);
}

Painter::Painter(PixelBuffer pixels, double scale, Start start)
    : m_impl(std::make_unique<Impl>())
    , m_scale(scale > 0 ? scale : 1)
{
    // Uses the corrected scale, not the argument, so a scale of 0 does not divide by zero. 300
    // pixels at scale 2 are 150 points.
    m_size = { pixels.width / m_scale, pixels.height / m_scale };
    m_impl->borrowed = pixels;
    m_impl->attach();
    // The caller's memory may hold anything, so it is zeroed here; the operator must go back to
    // OVER or later drawing would erase too.
    if (start == Start::Clear) {
        cairo_set_operator(m_impl->cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(m_impl->cr);
        cairo_set_operator(m_impl->cr, CAIRO_OPERATOR_OVER);
    }
    cairo_scale(m_impl->cr, m_scale, m_scale);
}

int Painter::pixelsFor(double points, double scale)
{
    // The small subtraction absorbs rounding error before the ceil: a product of 7.000000000000001
    // stays 7 pixels, while 7.2 still becomes 8. Negative lengths give 0.
    return std::max(0, static_cast<int>(std::ceil(points * (scale > 0 ? scale : 1) - 1e-9)));
}

Painter::~Painter() = default;

// The pointer belongs to the painter and stops being valid once takeBitmap replaces the context.
void* Painter::nativeContext() const { return m_impl->cr; }

void Painter::save() { cairo_save(m_impl->cr); }
void Painter::restore() { cairo_restore(m_impl->cr); }
void Painter::translate(double dx, double dy) { cairo_translate(m_impl->cr, dx, dy); }
void Painter::scaleBy(double sx, double sy)
{
    // A zero factor would make the matrix impossible to invert, which cairo treats as an error
    // that sticks to the context; such a call is ignored.
    if (sx != 0 && sy != 0)
        cairo_scale(m_impl->cr, sx, sy);
}
void Painter::rotate(double radians) { cairo_rotate(m_impl->cr, radians); }

void Painter::concat(const AffineTransform& t)
{
    // Ignored for the same reason as a zero scale. Otherwise `t` acts on coordinates first and the
    // transform already in place acts on the result.
    if (!t.invertible())
        return;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(m_impl->cr, &m);
}

AffineTransform Painter::transform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(m_impl->cr, &m);
    // Divides out the base scale applied at construction: after translate(10, 0) at scale 2 cairo
    // holds 20, and this gives 10.
    double s = m_scale;
    return { m.xx / s, m.yx / s, m.xy / s, m.yy / s, m.x0 / s, m.y0 / s };
}

// A clip can only shrink: it intersects the current one, and restore is the way to widen it again.
void Painter::clipToRect(const Rect& rect)
{
    cairo_new_path(m_impl->cr);
    cairo_rectangle(m_impl->cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(m_impl->cr);
}

void Painter::clipToRoundedRect(const Rect& rect, double radius, unsigned corners)
{
    cairo_new_path(m_impl->cr);
    painterRoundedRectPath(m_impl->cr, rect, radius, corners);
    cairo_clip(m_impl->cr);
}

void Painter::clear(const Color& color)
{
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    // SOURCE replaces the pixels, alpha included, where OVER would blend a translucent colour with
    // the old picture. The save and restore around it bring back the caller's clip, transform and
    // operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    painterSource(cr, color);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Painter::fillRect(const Rect& rect, const Color& color) { fillRoundedRect(rect, 0, color); }

void Painter::fillRoundedRect(const Rect& rect, double radius, const Color& color, unsigned corners)
{
    if (color.isClear() || rect.isEmpty())
        return;
    cairo_new_path(m_impl->cr);
    painterRoundedRectPath(m_impl->cr, rect, radius, corners);
    painterSource(m_impl->cr, color);
    cairo_fill(m_impl->cr);
}

void Painter::fillPath(const Path& path, const Color& color, bool evenOdd)
{
    if (color.isClear() || path.isEmpty())
        return;
    painterPath(m_impl->cr, path);
    cairo_set_fill_rule(m_impl->cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    painterSource(m_impl->cr, color);
    cairo_fill(m_impl->cr);
    // The fill rule stays in the context, and the other fills rely on winding without setting it.
    cairo_set_fill_rule(m_impl->cr, CAIRO_FILL_RULE_WINDING);
}

void Painter::fillLinearGradient(const Rect& rect, const LinearGradient& gradient)
{
    if (rect.isEmpty() || gradient.colors.empty())
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(rect.x() + gradient.start.x * rect.width(),
        rect.y() + gradient.start.y * rect.height(), rect.x() + gradient.end.x * rect.width(),
        rect.y() + gradient.end.y * rect.height());
    size_t count = gradient.colors.size();
    for (size_t i = 0; i < count; ++i) {
        // A colour without a location of its own gets its even position: three colours fall at 0,
        // 0.5 and 1. The test for a single colour avoids dividing 0 by 0.
        double location = i < gradient.locations.size() ? gradient.locations[i] : (count == 1 ? 0 : double(i) / (count - 1));
        const Color& c = gradient.colors[i];
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(location, 0.0, 1.0), c.r, c.g, c.b, c.a);
    }
    cairo_new_path(m_impl->cr);
    cairo_rectangle(m_impl->cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_set_source(m_impl->cr, pattern);
    cairo_fill(m_impl->cr);
    cairo_pattern_destroy(pattern);
}

void Painter::strokeBorder(const Rect& rect, double radius, double width, const Color& color, unsigned corners)
{
    if (width <= 0 || color.isClear() || rect.isEmpty())
        return;
    // A stroke lies half on each side of its path, so the path moves in by half the width: for a
    // rect from 0 to 100 and width 4 it runs from 2 to 98 and paints 0 to 4 and 96 to 100. The
    // radius shrinks by the same half, which keeps the outer edge at `radius`.
    Rect inner = rect.insetBy(width / 2, width / 2);
    cairo_new_path(m_impl->cr);
    painterRoundedRectPath(m_impl->cr, inner, std::max(0.0, radius - width / 2), corners);
    StrokeStyle style;
    style.width = width;
    style.color = color;
    painterStrokeStyle(m_impl->cr, style);
    cairo_stroke(m_impl->cr);
}

void Painter::strokePath(const Path& path, const StrokeStyle& style)
{
    if (style.width <= 0 || style.color.isClear() || path.isEmpty())
        return;
    // Width, dash, caps and joins are context state; the save keeps them from outliving this
    // stroke.
    cairo_save(m_impl->cr);
    painterPath(m_impl->cr, path);
    painterStrokeStyle(m_impl->cr, style);
    cairo_stroke(m_impl->cr);
    cairo_restore(m_impl->cr);
}

void Painter::strokeLine(Point from, Point to, const StrokeStyle& style)
{
    Path path;
    path.moveTo(from);
    path.lineTo(to);
    strokePath(path, style);
}

void Painter::drawShadow(const Rect& shape, double cornerRadius, const Shadow& shadow)
{
    if (shadow.opacity <= 0 || shadow.color.isClear() || shape.isEmpty())
        return;
    // Room for the blur to spread. Three passes of a box of about half the radius reach some 1.5
    // radii, within this margin of 2 radii plus 1. With radius 3 and scale 2 the margin is 7
    // points, and a 100 by 40 shape needs 228 by 108 pixels.
    double margin = std::max(0.0, shadow.radius) * 2 + 1;
    int width = static_cast<int>(std::ceil((shape.width() + 2 * margin) * m_scale));
    int height = static_cast<int>(std::ceil((shape.height() + 2 * margin) * m_scale));
    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* scratch = cairo_create(alpha);
    cairo_scale(scratch, m_scale, m_scale);
    painterRoundedRectPath(scratch, { margin, margin, shape.width(), shape.height() }, cornerRadius, CornerAll);
    cairo_set_source_rgba(scratch, 0, 0, 0, 1);
    cairo_fill(scratch);
    cairo_destroy(scratch);
    painterBlurAlpha(alpha, static_cast<int>(std::lround(shadow.radius * m_scale / 2)));

    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    // The shape sits `margin` inside the mask, so the mask starts that much up and left of the
    // shifted shape.
    cairo_translate(cr, shape.x() + shadow.offset.width - margin, shape.y() + shadow.offset.height - margin);
    // The mask is already in pixels; undoing the base scale keeps it from being enlarged twice.
    cairo_scale(cr, 1 / m_scale, 1 / m_scale);
    painterSource(cr, shadow.color.withAlpha(shadow.color.a * std::min(1.0, shadow.opacity)));
    cairo_mask_surface(cr, alpha, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(alpha);
}

void Painter::drawBitmap(const Bitmap& bitmap, const Rect& destination, double opacity)
{
    if (bitmap.isEmpty() || destination.isEmpty() || opacity <= 0)
        return;
    cairo_t* cr = m_impl->cr;
    cairo_surface_t* surface = painterSurfaceFor(bitmap);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;
    // A pattern matrix maps from the drawing to the bitmap, so the scale is bitmap over
    // destination and the translation, applied first, is negative. For 200 pixels drawn at x 50
    // and 100 wide, x 50 maps to 0 and x 150 to 200.
    cairo_matrix_init_scale(&m, bitmap.width() / destination.width(), bitmap.height() / destination.height());
    cairo_matrix_translate(&m, -destination.x(), -destination.y());
    cairo_pattern_set_matrix(pattern, &m);
    // Repeats the edge pixels for the filter, which would otherwise blend the borders with
    // transparency; the clip keeps the repeated pixels out of sight.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, destination.x(), destination.y(), destination.width(), destination.height());
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, std::min(1.0, opacity));
    // Brings back the previous source too, so the context keeps no reference to the bitmap's
    // pixels after the call.
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

void Painter::drawImage(const Image& image, const Rect& rect, ContentMode mode, double opacity)
{
    drawBitmap(image.bitmap(), contentRect(mode, image.size(), rect), opacity);
}

void Painter::drawText(TextLayout& layout, const Rect& rect, bool centreVertically)
{
    layout.draw(*this, rect, centreVertically ? TextLayout::VerticalPlacement::Center : TextLayout::VerticalPlacement::Top);
}

// Cairo also saves its state here and restores it when the group is popped, so each begin needs
// exactly one matching end, and saves made inside must be restored inside.
void Painter::beginGroup() { cairo_push_group(m_impl->cr); }

void Painter::endGroup(double alpha)
{
    cairo_pop_group_to_source(m_impl->cr);
    cairo_paint_with_alpha(m_impl->cr, std::clamp(alpha, 0.0, 1.0));
    // Replaces the group as the source, so the context no longer keeps its surface alive.
    cairo_set_source_rgb(m_impl->cr, 0, 0, 0);
}

void Painter::endGroupWithMask(const Image& mask, const Rect& rect)
{
    cairo_t* cr = m_impl->cr;
    // Popped before the checks below, so the group is closed even with an empty mask or rect; its
    // content is then dropped.
    cairo_pop_group_to_source(cr);
    const Bitmap& bitmap = mask.bitmap();
    if (bitmap.isEmpty() || rect.isEmpty()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        return;
    }
    cairo_surface_t* surface = painterSurfaceFor(bitmap);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t m;
    // The same mapping as in drawBitmap, but without extending the edges: outside `rect` the mask
    // is transparent and nothing of the group shows.
    cairo_matrix_init_scale(&m, bitmap.width() / rect.width(), bitmap.height() / rect.height());
    cairo_matrix_translate(&m, -rect.x(), -rect.y());
    cairo_pattern_set_matrix(pattern, &m);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
}

Bitmap Painter::bitmap() const
{
    cairo_surface_flush(m_impl->surface);
    return m_impl->target;
}

Bitmap Painter::takeBitmap()
{
    cairo_surface_flush(m_impl->surface);
    // Returns before the release, so a painter on borrowed pixels keeps its context, transform and
    // clip.
    if (m_impl->borrowed.data)
        return {};
    // Must come before the move: the surface points into the buffer that is about to change owner.
    m_impl->release();
    Bitmap result = std::move(m_impl->target);
    // Later drawing lands on an empty canvas.
    m_impl->target = Bitmap();
    // The new context has none of the earlier saves, clips or transforms, so only the base scale
    // is put back. size() still gives the old size.
    m_impl->attach();
    cairo_scale(m_impl->cr, m_scale, m_scale);
    return result;
}

}
