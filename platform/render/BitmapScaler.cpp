/*
 * Draws the source through cairo onto a new bitmap, stretched to the requested width and height.
 */
#include "platform/render/BitmapScaler.h"

#include <cairo.h>

namespace Gfx {

Bitmap BitmapScaler::scaled(const Bitmap& source, int width, int height)
{
    Bitmap target(width, height);
    // An empty source gives a transparent target of the requested size; returning here also keeps
    // the scale below from dividing by zero.
    if (source.isEmpty() || target.isEmpty())
        return target;
    // cairo only reads the source surface; it takes a non-const pointer.
    cairo_surface_t* from = cairo_image_surface_create_for_data(const_cast<unsigned char*>(source.data()),
        source.isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, source.width(), source.height(), source.stride());
    cairo_surface_t* to = cairo_image_surface_create_for_data(
        target.data(), CAIRO_FORMAT_ARGB32, target.width(), target.height(), target.stride());
    cairo_t* cr = cairo_create(to);
    // Set before the source, because cairo ties a source to the coordinates in force when it is
    // set.
    cairo_scale(cr, static_cast<double>(width) / source.width(), static_cast<double>(height) / source.height());
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Both surfaces borrow the bitmaps' memory, so drawing is completed and they are released
    // before the target is returned.
    cairo_surface_flush(to);
    cairo_surface_destroy(to);
    cairo_surface_destroy(from);
    return target;
}

}
