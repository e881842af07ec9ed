#include "platform/web/WebKitPageWindow.h"

#include "platform/web/WebKitLibrary.h"

#include <cairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>

namespace Web {

namespace {

// GTK's own offscreen window does the same, but WebKit recognises its type.
struct PageWindow {
    GtkWindow parent;
};

const WebKitLibrary* pageWindowLibrary = nullptr;

std::atomic<std::size_t> pageWindowPixelBytes { 0 };
const cairo_user_data_key_t pageWindowPixelsKey {};

struct PageWindowPixels {
    void* data;
    std::size_t size;
};

void pageWindowUnmapPixels(void* pixels)
{
    auto* mapped = static_cast<PageWindowPixels*>(pixels);
    ::munmap(mapped->data, mapped->size);
    pageWindowPixelBytes -= mapped->size;
    delete mapped;
}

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

// The window's pixels live in memory, not on the display's server: the page draws there and
// its frames are read without a round trip. The view paints every pixel (its background is
// opaque), so they carry no alpha.
cairo_surface_t* pageWindowCreateSurface(GdkWindow* window, gint width, gint height, gpointer)
{
    return WebKitPageWindow::makeSurface(width, height, pageWindowLibrary->gdk_window_get_scale_factor(window));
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
    static_cast<GtkContainerClass*>(klass)->check_resize = &pageWindowCheckResize;
}

}

GtkWidget* WebKitPageWindow::make(const WebKitLibrary& lib)
{
    pageWindowLibrary = &lib;
    static GType type = lib.g_type_register_static_simple(lib.gtk_window_get_type(), "ZenthoPageWindow",
        sizeof(GtkWindowClass), &pageWindowClassInit, sizeof(PageWindow), nullptr, GTypeFlags(0));
    return static_cast<GtkWidget*>(lib.g_object_new(type, nullptr));
}

cairo_surface_t* WebKitPageWindow::surface(const WebKitLibrary& lib, GtkWidget* window)
{
    GdkWindow* drawn = lib.gtk_widget_get_window(window);
    return drawn ? lib.gdk_offscreen_window_get_surface(drawn) : nullptr;
}

cairo_surface_t* WebKitPageWindow::makeSurface(int width, int height, int scale)
{
    int pixelWidth = std::max(1, width * scale), pixelHeight = std::max(1, height * scale);
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, pixelWidth);
    auto size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixelHeight);
    void* data = stride > 0 ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
    cairo_surface_t* surface;
    if (data == MAP_FAILED) {
        // No mapping to be had: the heap's, as cairo makes them.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelWidth, pixelHeight);
    } else {
        surface = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(data), CAIRO_FORMAT_RGB24, pixelWidth, pixelHeight, stride);
        auto* pixels = new PageWindowPixels { data, size };
        pageWindowPixelBytes += size;
        if (cairo_surface_set_user_data(surface, &pageWindowPixelsKey, pixels, &pageWindowUnmapPixels)
            != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            pageWindowUnmapPixels(pixels);
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelWidth, pixelHeight);
        }
    }
    cairo_surface_set_device_scale(surface, scale, scale);
    return surface;
}

std::size_t WebKitPageWindow::pixelBytes() { return pageWindowPixelBytes; }

}
