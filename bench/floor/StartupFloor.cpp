// The floor of the client's drawing stack: a new process that draws one line of text with cairo
// and pango (fontconfig's own set-up, the host's fonts) into a frame of the client's size
// (375 x 812 points at 2x), then prints one line and exits, as `zentho --first-frame` does.
// StartupBench times both from the spawn to that line.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>

int main()
{
    constexpr int width = 750;
    constexpr int height = 1624;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC 32px");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Zentho 游戏中心", -1);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, 40, 120);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);

    bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (drawn) {
        std::printf("floor: first frame %dx%d\n", cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface));
        std::fflush(stdout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return drawn ? 0 : 1;
}
