#include "platform/web/WebKitPageWindow.h"

#include "platform/web/WebKitLibrary.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace Web {

namespace {

// GTK's own offscreen window does the same, but WebKit recognises its type.
struct PageWindow {
    GtkWindow parent;
};

const WebKitLibrary* pageWindowLibrary = nullptr;

// The bytes of window pixels alive, and the key that counts a surface's bytes out when it goes.
std::atomic<std::size_t> pageWindowPixelBytes { 0 };
const cairo_user_data_key_t pageWindowPixelsKey {};

void pageWindowForgetPixels(void* bytes)
{
    pageWindowPixelBytes -= reinterpret_cast<std::uintptr_t>(bytes);
}

// Set while WebKitPageWindow::draw draws a window for the client.
bool pageWindowDrawingForClient = false;
// The bytes of the buffers GDK gave GTK's own frames beyond the windows' pixels.
std::atomic<std::size_t> pageWindowFrameBufferBytes { 0 };

GtkWidgetClass* pageWindowWidgetClass()
{
    return static_cast<GtkWidgetClass*>(pageWindowLibrary->g_type_class_peek(pageWindowLibrary->gtk_widget_get_type()));
}

void pageWindowPreferredWidth(GtkWidget* widget, gint* minimum, gint* natural)
{
    const WebKitLibrary& lib = *pageWindowLibrary;
    *minimum = *natural = 0;
    GtkWidget* child = lib.gtk_bin_get_child(reinterpret_cast<GtkBin*>(widget));
    if (child && lib.gtk_widget_get_visible(child))
        lib.gtk_widget_get_preferred_width(child, minimum, natural);
}

void pageWindowPreferredHeight(GtkWidget* widget, gint* minimum, gint* natural)
{
    const WebKitLibrary& lib = *pageWindowLibrary;
    *minimum = *natural = 0;
    GtkWidget* child = lib.gtk_bin_get_child(reinterpret_cast<GtkBin*>(widget));
    if (child && lib.gtk_widget_get_visible(child))
        lib.gtk_widget_get_preferred_height(child, minimum, natural);
}

void pageWindowSizeAllocate(GtkWidget* widget, GtkAllocation* allocation)
{
    const WebKitLibrary& lib = *pageWindowLibrary;
    lib.gtk_widget_set_allocation(widget, allocation);
    if (lib.gtk_widget_get_realized(widget))
        lib.gdk_window_move_resize(lib.gtk_widget_get_window(widget), allocation->x, allocation->y, allocation->width,
            allocation->height);
    GtkWidget* child = lib.gtk_bin_get_child(reinterpret_cast<GtkBin*>(widget));
    if (child && lib.gtk_widget_get_visible(child)) {
        GtkAllocation inside { 0, 0, allocation->width, allocation->height };
        lib.gtk_widget_size_allocate(child, &inside);
    }
    lib.gtk_widget_queue_draw(widget);
}

// Takes the size its view asks for: no window manager answers a request here.
void pageWindowResize(GtkWidget* widget)
{
    const WebKitLibrary& lib = *pageWindowLibrary;
    GtkRequisition size {};
    lib.gtk_widget_get_preferred_size(widget, &size, nullptr);
    GtkAllocation allocation { 0, 0, size.width, size.height };
    lib.gtk_widget_size_allocate(widget, &allocation);
}

// GDK's pixels for the window: the window is drawn only into the client's frames
// (WebKitPageWindow::draw), so GDK gets one pixel, whatever the window's size.
cairo_surface_t* pageWindowCreateSurface(GdkWindow* window, gint width, gint height, gpointer)
{
    return WebKitPageWindow::makeSurface(width, height, pageWindowLibrary->gdk_window_get_scale_factor(window));
}

// GTK's own frames draw nothing: nobody reads the window's pixels. The client's draw the window's
// background and its view, as GTK would.
gboolean pageWindowDraw(GtkWidget* widget, cairo_t* cr)
{
    if (!pageWindowDrawingForClient) {
        cairo_surface_t* target = cairo_get_target(cr);
        if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE && cairo_image_surface_get_height(target) > 1)
            pageWindowFrameBufferBytes += std::size_t(cairo_image_surface_get_stride(target)) * cairo_image_surface_get_height(target);
        return TRUE;
    }
    auto* window = static_cast<GtkWidgetClass*>(pageWindowLibrary->g_type_class_peek(pageWindowLibrary->gtk_window_get_type()));
    return window->draw(widget, cr);
}

void pageWindowRealize(GtkWidget* widget)
{
    const WebKitLibrary& lib = *pageWindowLibrary;
    lib.gtk_widget_set_realized(widget, TRUE);
    GtkAllocation allocation {};
    lib.gtk_widget_get_allocation(widget, &allocation);
    GdkWindowAttr attributes {};
    attributes.x = allocation.x;
    attributes.y = allocation.y;
    attributes.width = allocation.width;
    attributes.height = allocation.height;
    attributes.window_type = GDK_WINDOW_OFFSCREEN;
    attributes.event_mask = lib.gtk_widget_get_events(widget) | GDK_EXPOSURE_MASK;
    attributes.visual = lib.gtk_widget_get_visual(widget);
    attributes.wclass = GDK_INPUT_OUTPUT;
    GdkWindow* window = lib.gdk_window_new(nullptr, &attributes, GDK_WA_X | GDK_WA_Y | GDK_WA_VISUAL);
    // Before GDK makes the window's first pixels.
    (lib.g_signal_connect_data)(
        window, "create-surface", reinterpret_cast<GCallback>(&pageWindowCreateSurface), nullptr, nullptr, GConnectFlags(0));
    lib.gtk_widget_set_window(widget, window);
    lib.gtk_widget_register_window(widget, window);
    if (GtkWidget* child = lib.gtk_bin_get_child(reinterpret_cast<GtkBin*>(widget)))
        lib.gtk_widget_set_parent_window(child, window);
}

void pageWindowShow(GtkWidget* widget)
{
    pageWindowWidgetClass()->show(widget);
    pageWindowResize(widget);
    pageWindowLibrary->gtk_widget_map(widget);
}

void pageWindowHide(GtkWidget* widget) { pageWindowWidgetClass()->hide(widget); }

void pageWindowCheckResize(GtkContainer* container)
{
    auto* widget = reinterpret_cast<GtkWidget*>(container);
    if (pageWindowLibrary->gtk_widget_get_visible(widget))
        pageWindowResize(widget);
}

void pageWindowClassInit(gpointer klass, gpointer)
{
    auto* widget = static_cast<GtkWidgetClass*>(klass);
    widget->realize = &pageWindowRealize;
    widget->show = &pageWindowShow;
    widget->hide = &pageWindowHide;
    widget->size_allocate = &pageWindowSizeAllocate;
    widget->get_preferred_width = &pageWindowPreferredWidth;
    widget->get_preferred_height = &pageWindowPreferredHeight;
    widget->draw = &pageWindowDraw;
    static_cast<GtkContainerClass*>(klass)->check_resize = &pageWindowCheckResize;
}

}

GtkWidget* WebKitPageWindow::make(const WebKitLibrary& lib)
{
    pageWindowLibrary = &lib;
    static GType type = lib.g_type_register_static_simple(lib.gtk_window_get_type(), "ZenthoPageWindow",
        sizeof(GtkWindowClass), &pageWindowClassInit, sizeof(PageWindow), nullptr, GTypeFlags(0));
    auto* window = static_cast<GtkWidget*>(lib.g_object_new(type, nullptr));
    // Double-buffered, GDK would make a buffer of each frame's damaged part (a whole picture at
    // first) for GTK to draw into, whatever the window's pixels.
    lib.gtk_widget_set_double_buffered(window, FALSE);
    return window;
}

cairo_surface_t* WebKitPageWindow::makeSurface(int, int, int scale)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    auto bytes = std::size_t(cairo_image_surface_get_stride(surface)) * std::size_t(cairo_image_surface_get_height(surface));
    if (cairo_surface_set_user_data(surface, &pageWindowPixelsKey, reinterpret_cast<void*>(bytes), &pageWindowForgetPixels)
        == CAIRO_STATUS_SUCCESS)
        pageWindowPixelBytes += bytes;
    cairo_surface_set_device_scale(surface, scale, scale);
    return surface;
}

bool WebKitPageWindow::draw(const WebKitLibrary& lib, GtkWidget* window, cairo_t* cr)
{
    if (!lib.gtk_widget_get_window(window))
        return false;
    // GTK draws no widget whose new size it has not laid out yet (it does so in its next frame):
    // a size asked for since is laid out now.
    pageWindowResize(window);
    pageWindowDrawingForClient = true;
    lib.gtk_widget_draw(window, cr);
    pageWindowDrawingForClient = false;
    return true;
}

std::size_t WebKitPageWindow::pixelBytes() { return pageWindowPixelBytes; }

std::size_t WebKitPageWindow::frameBufferBytes() { return pageWindowFrameBufferBytes; }

}
