#include "platform/desktop/GtkFileChooser.h"

#include "platform/foundation/SharedLibrary.h"

// GTK is used through these few functions only, declared here: the build needs no GTK headers.
namespace {

struct GSList {
    void* data;
    GSList* next;
};

enum { gtkActionOpen = 0, gtkActionSave = 1, gtkResponseAccept = -3, gtkResponseCancel = -6 };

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
    F(int, gtk_dialog_run, (void* dialog))                                                                             \
    F(void, gtk_widget_destroy, (void* widget))                                                                        \
    F(int, gtk_events_pending, (void))                                                                                 \
    F(int, gtk_main_iteration, (void))                                                                                 \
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

// The loaded library, or null with the reason when there is no usable GTK.
const Gtk* deskGtk(std::string* error)
{
    static Gtk gtk;
    static const std::string failure = [] {
        void* addresses[deskGtkCount] = {};
        std::string loadError = Fnd::SharedLibrary::load("libgtk-3.so.0", deskGtkNames, addresses);
        if (!loadError.empty())
            return loadError;
        static_assert(sizeof(Gtk) == sizeof(addresses));
        __builtin_memcpy(&gtk, addresses, sizeof(Gtk));
        return gtk.gtk_init_check(nullptr, nullptr) ? std::string() : std::string("GTK cannot reach the display");
    }();
    if (!failure.empty()) {
        *error = "No file chooser is available on this desktop (" + failure + ").";
        return nullptr;
    }
    return &gtk;
}

// A new chooser dialog; null (and the choice unavailable, with the reason) without GTK.
const Gtk* deskGtkDialog(Desk::FileChoice& choice, void** dialog, const char* title, int action, const char* accept)
{
    const Gtk* gtk = deskGtk(&choice.message);
    if (!gtk)
        return nullptr;
    choice.available = true;
    *dialog = gtk->gtk_file_chooser_dialog_new(title, nullptr, action, "_Cancel", gtkResponseCancel, accept, gtkResponseAccept, nullptr);
    return gtk;
}

// Runs the dialog and closes it; the chosen files when the person accepted.
std::vector<std::string> deskGtkRun(const Gtk& gtk, void* dialog, bool many)
{
    std::vector<std::string> paths;
    if (gtk.gtk_dialog_run(dialog) == gtkResponseAccept) {
        if (many) {
            GSList* list = gtk.gtk_file_chooser_get_filenames(dialog);
            for (GSList* item = list; item; item = item->next) {
                paths.emplace_back(static_cast<char*>(item->data));
                gtk.g_free(item->data);
            }
            gtk.g_slist_free(list);
        } else if (char* name = gtk.gtk_file_chooser_get_filename(dialog)) {
            paths.emplace_back(name);
            gtk.g_free(name);
        }
    }
    gtk.gtk_widget_destroy(dialog);
    while (gtk.gtk_events_pending())
        gtk.gtk_main_iteration();
    return paths;
}

}

namespace Desk {

FileChoice GtkFileChooser::choosePictures(int maxCount)
{
    FileChoice choice;
    void* dialog = nullptr;
    const Gtk* gtk = deskGtkDialog(choice, &dialog, "Choose pictures", gtkActionOpen, "_Open");
    if (!gtk)
        return choice;
    void* filter = gtk->gtk_file_filter_new();
    gtk->gtk_file_filter_set_name(filter, "Pictures");
    gtk->gtk_file_filter_add_pixbuf_formats(filter);
    gtk->gtk_file_chooser_add_filter(dialog, filter);
    gtk->gtk_file_chooser_set_select_multiple(dialog, maxCount > 1);
    choice.paths = deskGtkRun(*gtk, dialog, true);
    return choice;
}

FileChoice GtkFileChooser::chooseSaveFile(const std::string& name)
{
    FileChoice choice;
    void* dialog = nullptr;
    const Gtk* gtk = deskGtkDialog(choice, &dialog, "Save picture", gtkActionSave, "_Save");
    if (!gtk)
        return choice;
    gtk->gtk_file_chooser_set_do_overwrite_confirmation(dialog, 1);
    gtk->gtk_file_chooser_set_current_name(dialog, name.c_str());
    choice.paths = deskGtkRun(*gtk, dialog, false);
    return choice;
}

}
