#include "platform/desktop/GtkFileChooser.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/GLibMainContext.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedLibrary.h"

#include <algorithm>
#include <cmath>

// GTK is used through these few functions only, declared here: the build needs no GTK headers.
namespace {

struct GSList {
    void* data;
    GSList* next;
};

enum { gtkActionOpen = 0, gtkActionSave = 1, gtkResponseAccept = -3, gtkResponseCancel = -6 };
enum { gdkHintMaxSize = 1 << 2, gConnectAfter = 1 };

struct GdkRectangle {
    int x, y, width, height;
};

struct GtkRequisition {
    int width, height;
};

struct GdkGeometry {
    int min_width, min_height, max_width, max_height, base_width, base_height, width_inc, height_inc;
    double min_aspect, max_aspect;
    int win_gravity;
};

using GCallback = void (*)();
using GClosureNotify = void (*)(void* data, void* closure);

#define DESK_GTK_FUNCTIONS(F)                                                                                          \
    F(int, gtk_init_check, (int* argc, char*** argv))                                                                  \
    F(void*, gtk_file_chooser_dialog_new, (const char* title, void* parent, int action, const char* first, ...))       \
    F(void*, gtk_file_filter_new, (void))                                                                              \
    F(void, gtk_file_filter_set_name, (void* filter, const char* name))                                                \
    F(void, gtk_file_filter_add_pixbuf_formats, (void* filter))                                                        \
    F(void, gtk_file_chooser_add_filter, (void* chooser, void* filter))                                                \
    F(void, gtk_file_chooser_set_select_multiple, (void* chooser, int multiple))                                       \
    F(void, gtk_file_chooser_set_do_overwrite_confirmation, (void* chooser, int confirm))                              \
    F(void, gtk_file_chooser_set_current_name, (void* chooser, const char* name))                                      \
    F(GSList*, gtk_file_chooser_get_filenames, (void* chooser))                                                        \
    F(char*, gtk_file_chooser_get_filename, (void* chooser))                                                           \
    F(void, gtk_window_present, (void* window))                                                                        \
    F(void, gtk_window_set_geometry_hints, (void* window, void* widget, const GdkGeometry* geometry, int mask))         \
    F(void, gtk_window_get_size, (void* window, int* width, int* height))                                              \
    F(void, gtk_widget_get_preferred_size, (void* widget, GtkRequisition* least, GtkRequisition* natural))              \
    F(void, gtk_window_move, (void* window, int x, int y))                                                             \
    F(void*, gdk_display_get_default, (void))                                                                          \
    F(int, gdk_display_get_n_monitors, (void* display))                                                                \
    F(void*, gdk_display_get_monitor, (void* display, int index))                                                      \
    F(void*, gdk_display_get_primary_monitor, (void* display))                                                         \
    F(void, gdk_monitor_get_geometry, (void* monitor, GdkRectangle* area))                                             \
    F(void, gdk_monitor_get_workarea, (void* monitor, GdkRectangle* area))                                             \
    F(int, gdk_monitor_get_scale_factor, (void* monitor))                                                              \
    F(void, gtk_widget_destroy, (void* widget))                                                                        \
    F(void*, gtk_widget_get_window, (void* widget))                                                                    \
    F(void, gdk_window_focus, (void* window, unsigned timestamp))                                                      \
    F(unsigned long, g_signal_connect_data,                                                                            \
        (void* instance, const char* signal, GCallback handler, void* data, GClosureNotify destroy, int flags))        \
    F(void, g_free, (void* memory))                                                                                    \
    F(void, g_slist_free, (GSList * list))

struct Gtk {
#define DESK_GTK_POINTER(type, name, parameters) type(*name) parameters;
    DESK_GTK_FUNCTIONS(DESK_GTK_POINTER)
#undef DESK_GTK_POINTER
};

const char* const deskGtkNames[] = {
#define DESK_GTK_NAME(type, name, parameters) #name,
    DESK_GTK_FUNCTIONS(DESK_GTK_NAME)
#undef DESK_GTK_NAME
};
constexpr size_t deskGtkCount = sizeof(deskGtkNames) / sizeof(deskGtkNames[0]);

// The loaded library with GLib driven by the main run loop, or null with the reason when there
// is no usable GTK.
const Gtk* deskGtk(std::string* error)
{
    static Gtk gtk;
    // GLib first: its log then goes to the client's log from GTK's first line on.
    std::string reason;
    if (!Fnd::GLibMainContext::attach(Fnd::RunLoop::main(), &reason) && reason.empty())
        reason = "GLib cannot be loaded";
    if (reason.empty()) {
        static const std::string failure = [] {
            void* addresses[deskGtkCount] = {};
            std::string loadError = Fnd::SharedLibrary::load("libgtk-3.so.0", deskGtkNames, addresses);
            if (!loadError.empty())
                return loadError;
            static_assert(sizeof(Gtk) == sizeof(addresses));
            __builtin_memcpy(&gtk, addresses, sizeof(Gtk));
            return gtk.gtk_init_check(nullptr, nullptr) ? std::string() : std::string("GTK cannot reach the display");
        }();
        reason = failure;
    }
    if (!reason.empty()) {
        *error = "No file chooser is available on this desktop (" + reason + ").";
        return nullptr;
    }
    return &gtk;
}

// An open dialog's wait for its answer; the dialog's "response" handler owns it.
struct DeskGtkWait {
    const Gtk& gtk;
    bool many;
    Desk::FileChoiceCompletion completion;
};

// The person answered: the chosen files when they accepted. The dialog closes.
void deskGtkResponded(void* dialog, int response, void* data)
{
    auto& wait = *static_cast<DeskGtkWait*>(data);
    const Gtk& gtk = wait.gtk;
    Desk::FileChoice choice { true, {}, {} };
    if (response == gtkResponseAccept) {
        if (wait.many) {
            GSList* list = gtk.gtk_file_chooser_get_filenames(dialog);
            for (GSList* item = list; item; item = item->next) {
                choice.paths.emplace_back(static_cast<char*>(item->data));
                gtk.g_free(item->data);
            }
            gtk.g_slist_free(list);
        } else if (char* name = gtk.gtk_file_chooser_get_filename(dialog)) {
            choice.paths.emplace_back(name);
            gtk.g_free(name);
        }
    }
    auto completion = std::move(wait.completion);
    // Destroying the dialog disconnects this handler and deletes `wait`.
    gtk.gtk_widget_destroy(dialog);
    if (completion)
        completion(std::move(choice));
}

void deskGtkForget(void* data, void*)
{
    delete static_cast<DeskGtkWait*>(data);
}

// A new chooser dialog with Cancel and `accept`.
void* deskGtkDialog(const Gtk& gtk, const char* title, int action, const char* accept)
{
    return gtk.gtk_file_chooser_dialog_new(title, nullptr, action, "_Cancel", gtkResponseCancel, accept, gtkResponseAccept, nullptr);
}

// Where an open dialog goes: within the work area of a monitor, centred on a point (the client
// window's centre) as far as the work area allows; in GTK's coordinates.
struct DeskGtkPlace {
    const Gtk& gtk;
    GdkRectangle area;
    double centreX, centreY;
    int width { 0 }, height { 0 };
};

// Centres the dialog again when its size changed (GTK sizes a chooser only as it maps it).
void deskGtkCentre(DeskGtkPlace& place, void* dialog)
{
    int width = 0, height = 0;
    place.gtk.gtk_window_get_size(dialog, &width, &height);
    if (width == place.width && height == place.height)
        return;
    place.width = width;
    place.height = height;
    auto within = [](double centre, int size, int start, int length) {
        return std::max(start, std::min(int(std::lround(centre - size / 2.0)), start + length - size));
    };
    place.gtk.gtk_window_move(dialog, within(place.centreX, width, place.area.x, place.area.width),
        within(place.centreY, height, place.area.y, place.area.height));
}

void deskGtkAllocated(void* dialog, void*, void* data) { deskGtkCentre(*static_cast<DeskGtkPlace*>(data), dialog); }

void deskGtkForgetPlace(void* data, void*) { delete static_cast<DeskGtkPlace*>(data); }

// Keeps the dialog within the screen, over the client's window: its size at most nine tenths of
// the work area of the monitor under the window (a chooser may ask for more than the screen:
// its size follows the font and the last chooser's), centred on the window.
void deskGtkPlace(const Gtk& gtk, void* dialog)
{
    void* display = gtk.gdk_display_get_default();
    if (!display)
        return;
    Desk::DesktopWindow* owner = Desk::DesktopWindow::current();
    const Gfx::Rect frame = owner ? owner->screenFrame() : Gfx::Rect();
    // Monitors are in GTK's coordinates, the window's frame in the screen's pixels.
    auto pixels = [&](void* monitor) {
        GdkRectangle area {};
        gtk.gdk_monitor_get_geometry(monitor, &area);
        int scale = std::max(1, gtk.gdk_monitor_get_scale_factor(monitor));
        return Gfx::Rect(area.x * scale, area.y * scale, area.width * scale, area.height * scale);
    };
    void* monitor = nullptr;
    for (int index = 0, count = owner ? gtk.gdk_display_get_n_monitors(display) : 0; index < count && !monitor; ++index) {
        void* candidate = gtk.gdk_display_get_monitor(display, index);
        Gfx::Rect area = pixels(candidate);
        if (frame.midX() >= area.minX() && frame.midX() < area.maxX() && frame.midY() >= area.minY() && frame.midY() < area.maxY())
            monitor = candidate;
    }
    if (!monitor)
        monitor = gtk.gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gtk.gdk_display_get_monitor(display, 0);
    if (!monitor)
        return;
    auto* place = new DeskGtkPlace { gtk, {}, 0, 0 };
    gtk.gdk_monitor_get_workarea(monitor, &place->area);
    const int scale = std::max(1, gtk.gdk_monitor_get_scale_factor(monitor));
    place->centreX = owner ? frame.midX() / scale : place->area.x + place->area.width / 2.0;
    place->centreY = owner ? frame.midY() / scale : place->area.y + place->area.height / 2.0;
    // Never below the least size it can be laid out in (GTK would squeeze its parts).
    GtkRequisition least {};
    gtk.gtk_widget_get_preferred_size(dialog, &least, nullptr);
    GdkGeometry most {};
    most.max_width = std::max(least.width, place->area.width * 9 / 10);
    most.max_height = std::max(least.height, place->area.height * 9 / 10);
    gtk.gtk_window_set_geometry_hints(dialog, nullptr, &most, gdkHintMaxSize);
    deskGtkCentre(*place, dialog);
    gtk.g_signal_connect_data(
        dialog, "size-allocate", reinterpret_cast<GCallback>(&deskGtkAllocated), place, &deskGtkForgetPlace, gConnectAfter);
}

// The dialog is on screen: it takes the keyboard. A window manager gives a new window the focus;
// without one nothing would, and the keys would go on to the client's window.
int deskGtkMapped(void* dialog, void*, void* data)
{
    const Gtk& gtk = *static_cast<const Gtk*>(data);
    if (void* window = gtk.gtk_widget_get_window(dialog))
        gtk.gdk_window_focus(window, 0);
    return 0;
}

// Shows the dialog and returns; its response answers `completion`.
void deskGtkShow(const Gtk& gtk, void* dialog, bool many, Desk::FileChoiceCompletion completion)
{
    auto* wait = new DeskGtkWait { gtk, many, std::move(completion) };
    gtk.g_signal_connect_data(dialog, "response", reinterpret_cast<GCallback>(&deskGtkResponded), wait, &deskGtkForget, 0);
    deskGtkPlace(gtk, dialog);
    gtk.g_signal_connect_data(dialog, "map-event", reinterpret_cast<GCallback>(&deskGtkMapped),
        const_cast<Gtk*>(&gtk), nullptr, 0);
    gtk.gtk_window_present(dialog);
}

// No chooser opens: says why on a later turn.
void deskGtkUnavailable(std::string message, Desk::FileChoiceCompletion completion)
{
    Fnd::RunLoop::main().dispatchAsync([message = std::move(message), completion = std::move(completion)] {
        if (completion)
            completion(Desk::FileChoice { false, {}, message });
    });
}

}

namespace Desk {

void GtkFileChooser::choosePictures(int maxCount, FileChoiceCompletion completion)
{
    std::string error;
    const Gtk* gtk = deskGtk(&error);
    if (!gtk)
        return deskGtkUnavailable(std::move(error), std::move(completion));
    void* dialog = deskGtkDialog(*gtk, "Choose pictures", gtkActionOpen, "_Open");
    void* filter = gtk->gtk_file_filter_new();
    gtk->gtk_file_filter_set_name(filter, "Pictures");
    gtk->gtk_file_filter_add_pixbuf_formats(filter);
    gtk->gtk_file_chooser_add_filter(dialog, filter);
    gtk->gtk_file_chooser_set_select_multiple(dialog, maxCount > 1);
    deskGtkShow(*gtk, dialog, true, std::move(completion));
}

void GtkFileChooser::chooseSaveFile(const std::string& name, FileChoiceCompletion completion)
{
    std::string error;
    const Gtk* gtk = deskGtk(&error);
    if (!gtk)
        return deskGtkUnavailable(std::move(error), std::move(completion));
    void* dialog = deskGtkDialog(*gtk, "Save picture", gtkActionSave, "_Save");
    gtk->gtk_file_chooser_set_do_overwrite_confirmation(dialog, 1);
    gtk->gtk_file_chooser_set_current_name(dialog, name.c_str());
    deskGtkShow(*gtk, dialog, false, std::move(completion));
}

}
