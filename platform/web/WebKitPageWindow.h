#pragma once

#include <cstddef>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo_surface cairo_surface_t;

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
    // The window's pixels (owned by GDK), or null before it is shown.
    static cairo_surface_t* surface(const WebKitLibrary&, GtkWidget* window);
    // New pixels for a window of `width` x `height` points at `scale` pixels per point, opaque
    // and cleared, in a mapping of their own: given back to the system, not to the heap, when
    // the window lets them go (its page closed or resized).
    static cairo_surface_t* makeSurface(int width, int height, int scale);
    // The bytes of window pixels made by makeSurface and not yet let go.
    static std::size_t pixelBytes();
};

}
