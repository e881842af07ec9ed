#include "platform/desktop/GtkFileChooser.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ImageEncoder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

// GTK's and GLib's few functions the test drives the open dialog with, looked up in the
// libraries the chooser loaded.
struct GtkList {
    void* data;
    GtkList* next;
    GtkList* prev;
};

template<class Function>
Function gtkTestFunction(const char* library, const char* name)
{
    void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return handle ? reinterpret_cast<Function>(::dlsym(handle, name)) : nullptr;
}

// What the dialog showed, and the files to pick in it.
struct GtkChooserProbe {
    std::vector<std::string> pick;
    // The folder to show (else the first file's).
    std::string folder;
    std::string title;
    std::string filter;
    bool multiple { false };
    bool found { false };
    int waits { 0 };
};

// The open chooser dialog among GTK's windows, or null.
void* gtkOpenDialog(std::string* title)
{
    auto toplevels = gtkTestFunction<GtkList* (*)()>("libgtk-3.so.0", "gtk_window_list_toplevels");
    auto windowTitle = gtkTestFunction<const char* (*)(void*)>("libgtk-3.so.0", "gtk_window_get_title");
    auto visible = gtkTestFunction<int (*)(void*)>("libgtk-3.so.0", "gtk_widget_get_visible");
    if (!toplevels || !windowTitle || !visible)
        return nullptr;
    for (GtkList* item = toplevels(); item; item = item->next) {
        const char* text = windowTitle(item->data);
        if (text && visible(item->data)) {
            *title = text;
            return item->data;
        }
    }
    return nullptr;
}

// Inside the dialog's loop: notes what it shows and selects the files.
int gtkSelectFiles(void* data)
{
    auto& probe = *static_cast<GtkChooserProbe*>(data);
    void* dialog = gtkOpenDialog(&probe.title);
    if (!dialog)
        return 1;
    probe.found = true;
    auto multiple = gtkTestFunction<int (*)(void*)>("libgtk-3.so.0", "gtk_file_chooser_get_select_multiple");
    auto filter = gtkTestFunction<void* (*)(void*)>("libgtk-3.so.0", "gtk_file_chooser_get_filter");
    auto filterName = gtkTestFunction<const char* (*)(void*)>("libgtk-3.so.0", "gtk_file_filter_get_name");
    auto select = gtkTestFunction<int (*)(void*, const char*)>("libgtk-3.so.0", "gtk_file_chooser_select_filename");
    probe.multiple = multiple(dialog) != 0;
    if (void* shown = filter(dialog))
        probe.filter = filterName(shown) ? filterName(shown) : "";
    auto folder = gtkTestFunction<int (*)(void*, const char*)>("libgtk-3.so.0", "gtk_file_chooser_set_current_folder");
    if (!probe.folder.empty())
        folder(dialog, probe.folder.c_str());
    else if (!probe.pick.empty())
        folder(dialog, std::filesystem::path(probe.pick.front()).parent_path().c_str());
    for (const auto& path : probe.pick)
        select(dialog, path.c_str());
    return 0;
}

// Accepts the dialog once its folder has loaded the selection.
int gtkAccept(void* data)
{
    auto& probe = *static_cast<GtkChooserProbe*>(data);
    std::string title;
    void* dialog = gtkOpenDialog(&title);
    if (!dialog || !probe.found)
        return 1;
    auto filenames = gtkTestFunction<GtkList* (*)(void*)>("libgtk-3.so.0", "gtk_file_chooser_get_filenames");
    size_t selected = 0;
    for (GtkList* item = filenames(dialog); item; item = item->next)
        ++selected;
    // The folder loads on its own time: selected again until every file is (at most 10 s).
    if (selected < probe.pick.size() && ++probe.waits < 25) {
        auto select = gtkTestFunction<int (*)(void*, const char*)>("libgtk-3.so.0", "gtk_file_chooser_select_filename");
        auto current = gtkTestFunction<char* (*)(void*)>("libgtk-3.so.0", "gtk_file_chooser_get_current_folder");
        char* folder = current(dialog);
        if (folder && std::filesystem::path(probe.pick.front()).parent_path() == folder)
            for (const auto& path : probe.pick)
                select(dialog, path.c_str());
        std::free(folder);
        return 1;
    }
    auto respond = gtkTestFunction<void (*)(void*, int)>("libgtk-3.so.0", "gtk_dialog_response");
    respond(dialog, -3);
    return 0;
}

void gtkAnswerSoon(GtkChooserProbe& probe)
{
    auto timeout = reinterpret_cast<unsigned (*)(unsigned, int (*)(void*), void*)>(
        ::dlsym(::dlopen("libglib-2.0.so.0", RTLD_LAZY), "g_timeout_add"));
    timeout(1000, gtkSelectFiles, &probe);
    timeout(400, gtkAccept, &probe);
}

}

// GTK's chooser on the display: the pictures filter, several files allowed when more than one
// may be chosen, and the chosen file handed back.
TEST(GtkFileChooser, OpensFilteredToPicturesAndGivesTheChosenFiles)
{
    if (!std::getenv("DISPLAY") || !::dlopen("libgtk-3.so.0", RTLD_LAZY) || !::dlopen("libglib-2.0.so.0", RTLD_LAZY))
        GTEST_SKIP() << "no GTK or no display";
    TestSupport::TestEnvironment environment;
    // GTK notes the chosen files as recent ones under the data folder: the test's own.
    ::setenv("XDG_DATA_HOME", environment.root().c_str(), 1);
    std::vector<std::string> files;
    for (const char* name : { "one.png", "two.png" }) {
        Gfx::Bitmap bitmap(6, 4);
        bitmap.fill(Gfx::Color::rgb(0x2850C8));
        files.push_back((environment.root() / name).string());
        ASSERT_TRUE(Gfx::ImageEncoder::writePng(bitmap, files.back()));
    }

    // Driven from outside, GTK keeps only the last file selected: one is picked here.
    GtkChooserProbe probe;
    probe.pick = { files[0] };
    gtkAnswerSoon(probe);
    Desk::FileChoice choice = Desk::GtkFileChooser::choosePictures(3);
    ASSERT_TRUE(choice.available) << choice.message;
    EXPECT_TRUE(probe.found);
    EXPECT_EQ(probe.title, "Choose pictures");
    EXPECT_EQ(probe.filter, "Pictures");
    EXPECT_TRUE(probe.multiple);
    EXPECT_EQ(choice.paths, std::vector<std::string> { files[0] });

    // One at most: one file.
    GtkChooserProbe single;
    single.pick = { files[1] };
    gtkAnswerSoon(single);
    choice = Desk::GtkFileChooser::choosePictures(1);
    EXPECT_FALSE(single.multiple);
    EXPECT_EQ(choice.paths, std::vector<std::string> { files[1] });

    // Saving: the suggested name in the folder shown.
    GtkChooserProbe save;
    save.folder = environment.root().string();
    gtkAnswerSoon(save);
    choice = Desk::GtkFileChooser::chooseSaveFile("qr code.png");
    EXPECT_EQ(save.title, "Save picture");
    EXPECT_EQ(choice.paths, std::vector<std::string> { (environment.root() / "qr code.png").string() });
}
