#pragma once

#include <cstddef>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace Web {

struct WebKitLibrary;

// The window a page's view lives in: a top-level GTK window whose pixels stay in memory (an
// offscreen GDK window), never on the display. WebKit counts a view in a GtkOffscreenWindow as
// outside any window and then holds back its media (an <audio> or <video> never loads); in this
// window the view is in a window, and its pages' media load and play.
class WebKitPageWindow {
public:
    // A new window (shown with gtk_widget_show_all, destroyed with gtk_widget_destroy).
    static GtkWidget* make(const WebKitLibrary&);
    // Draws the window (its background and its view, as GTK draws them) into `cr` at its origin,
    // at the scale `cr` maps points to; false when it is not shown yet. GTK's own frames draw
    // nothing: the client's frames are the only picture of the page besides WebKit's own.
    static bool draw(const WebKitLibrary&, GtkWidget* window, cairo_t* cr);
    // GDK's pixels for a window of any size at `scale` pixels per point: one pixel, since
    // nothing reads them.
    static cairo_surface_t* makeSurface(int width, int height, int scale);
    // The bytes of window pixels made by makeSurface and not yet let go.
    static std::size_t pixelBytes();
    // The bytes of the buffers GDK made for GTK's own frames of the windows, beyond their pixels,
    // since the start (none: GTK's frames go straight to the windows' pixels).
    static std::size_t frameBufferBytes();
};

}
