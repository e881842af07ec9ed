#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GtkFileChooser.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ImageEncoder.h"
#include "platform/ui/Window.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TurnUntil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace AppGtkFileChooserTests {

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

template<class Function>
Function gtkTest(const char* name)
{
    return gtkTestFunction<Function>("libgtk-3.so.0", name);
}

enum { gtkResponseAccept = -3, gtkResponseCancel = -6 };

// The open chooser dialog among GTK's windows (its title in `title`), or null.
void* gtkOpenDialog(std::string* title = nullptr)
{
    auto toplevels = gtkTest<GtkList* (*)()>("gtk_window_list_toplevels");
    auto windowTitle = gtkTest<const char* (*)(void*)>("gtk_window_get_title");
    auto visible = gtkTest<int (*)(void*)>("gtk_widget_get_visible");
    if (!toplevels || !windowTitle || !visible)
        return nullptr;
    for (GtkList* item = toplevels(); item; item = item->next) {
        const char* text = windowTitle(item->data);
        if (text && visible(item->data)) {
            if (title)
                *title = text;
            return item->data;
        }
    }
    return nullptr;
}

void gtkRespond(void* dialog, int response)
{
    gtkTest<void (*)(void*, int)>("gtk_dialog_response")(dialog, response);
}

// Cancels the open dialog (`fired` notes it): a chooser that blocks inside its call is answered
// this way. The test removes it once the call has returned.
int gtkCancelOpenDialog(void* fired)
{
    *static_cast<bool*>(fired) = true;
    if (void* dialog = gtkOpenDialog())
        gtkRespond(dialog, gtkResponseCancel);
    return 0;
}

bool gtkAvailable()
{
    return std::getenv("DISPLAY") && ::dlopen("libgtk-3.so.0", RTLD_LAZY) && ::dlopen("libglib-2.0.so.0", RTLD_LAZY);
}

class GtkFileChooserTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!gtkAvailable())
            GTEST_SKIP() << "no GTK or no display";
        // GTK notes the chosen files as recent ones under the data folder: the test's own.
        ::setenv("XDG_DATA_HOME", environment.root().c_str(), 1);
    }

    // Waits, the loop running, for the dialog the chooser just showed to be on screen.
    void* shownDialog(std::string* title)
    {
        void* dialog = gtkOpenDialog(title);
        auto mapped = gtkTest<int (*)(void*)>("gtk_widget_get_mapped");
        EXPECT_TRUE(dialog && loop.runUntil([&] { return mapped(dialog) != 0; }, TestSupport::realWait()))
            << "the dialog did not show within " << TestSupport::realWait() << " s";
        return dialog;
    }

    // Shows `folder` in the dialog and waits, the loop running, until the dialog has it: GTK
    // learns of a folder on its own time, and until then drops an answer that names a file.
    void showFolder(void* dialog, const std::string& folder)
    {
        gtkTest<int (*)(void*, const char*)>("gtk_file_chooser_set_current_folder")(dialog, folder.c_str());
        auto currentFolder = gtkTest<char* (*)(void*)>("gtk_file_chooser_get_current_folder");
        auto release = gtkTestFunction<void (*)(void*)>("libglib-2.0.so.0", "g_free");
        bool shown = loop.runUntil(
            [&] {
                char* current = currentFolder(dialog);
                bool same = current && folder == current;
                release(current);
                return same;
            },
            TestSupport::realWait());
        EXPECT_TRUE(shown) << "the dialog did not show " << folder << " within " << TestSupport::realWait() << " s";
    }

    // Shows `folder` in the dialog and selects `path` in it (every file it shows when `path` is
    // empty) once the folder has loaded at least `wanted` files; the number of files selected.
    size_t select(void* dialog, const std::string& folder, const std::string& path, size_t wanted = 1)
    {
        showFolder(dialog, folder);
        auto selectFile = gtkTest<int (*)(void*, const char*)>("gtk_file_chooser_select_filename");
        auto selectAll = gtkTest<void (*)(void*)>("gtk_file_chooser_select_all");
        auto filenames = gtkTest<GtkList* (*)(void*)>("gtk_file_chooser_get_filenames");
        size_t selected = 0;
        // The folder loads on its own time: selected again every turn until it is.
        bool loaded = loop.runUntil(
            [&] {
                if (path.empty())
                    selectAll(dialog);
                else
                    selectFile(dialog, path.c_str());
                selected = 0;
                for (GtkList* item = filenames(dialog); item; item = item->next)
                    ++selected;
                return selected >= wanted;
            },
            TestSupport::realWait());
        EXPECT_TRUE(loaded) << "the dialog did not show " << wanted << " file(s) of " << folder << " within "
                            << TestSupport::realWait() << " s";
        return selected;
    }

    // Answers the dialog and waits, the loop running, for the chooser's answer.
    Desk::FileChoice respond(void* dialog, int response)
    {
        EXPECT_FALSE(answer) << "no answer before the person's";
        gtkRespond(dialog, response);
        // GTK may answer only after its own asynchronous checks.
        EXPECT_TRUE(loop.runUntil([&] { return answer.has_value(); }, TestSupport::realWait()))
            << "the chooser did not answer within " << TestSupport::realWait() << " s";
        EXPECT_FALSE(gtkOpenDialog()) << "the dialog closed";
        Desk::FileChoice choice = answer.value_or(Desk::FileChoice {});
        answer.reset();
        return choice;
    }

    Desk::FileChoiceCompletion answering()
    {
        return [this](Desk::FileChoice choice) { answer = std::move(choice); };
    }

    std::string picture(const char* name)
    {
        Gfx::Bitmap bitmap(6, 4);
        bitmap.fill(Gfx::Color::rgb(0x2850C8));
        auto path = (environment.root() / name).string();
        EXPECT_TRUE(Gfx::ImageEncoder::writePng(bitmap, path));
        return path;
    }

    TestSupport::TestEnvironment environment;
    Fnd::RunLoop& loop { environment.env().get<Fnd::RunLoop>() };
    std::optional<Desk::FileChoice> answer;
};

// GTK's chooser on the display, answered while the run loop runs: the pictures filter, several
// files allowed when more than one may be chosen, the chosen file handed back; the suggested
// name when saving; nothing when cancelled.
TEST_F(GtkFileChooserTest, OpensFilteredToPicturesAndGivesTheChosenFiles)
{
    auto folder = environment.root().string();
    std::vector<std::string> files { picture("one.png"), picture("two.png") };
    std::ofstream(environment.root() / "notes.txt") << "not a picture";
    auto multiple = gtkTest<int (*)(void*)>("gtk_file_chooser_get_select_multiple");
    auto filter = gtkTest<void* (*)(void*)>("gtk_file_chooser_get_filter");
    auto filterName = gtkTest<const char* (*)(void*)>("gtk_file_filter_get_name");

    Desk::GtkFileChooser::choosePictures(3, answering());
    std::string title;
    void* dialog = shownDialog(&title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(title, "Choose pictures");
    ASSERT_TRUE(filter(dialog));
    EXPECT_STREQ(filterName(filter(dialog)), "Pictures");
    EXPECT_TRUE(multiple(dialog));
    // Every file shown: the two pictures.
    EXPECT_EQ(select(dialog, folder, {}, 2), 2u);
    auto choice = respond(dialog, gtkResponseAccept);
    ASSERT_TRUE(choice.available) << choice.message;
    EXPECT_EQ(choice.paths, files);

    // One at most: one file.
    Desk::GtkFileChooser::choosePictures(1, answering());
    dialog = shownDialog(&title);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(multiple(dialog));
    EXPECT_EQ(select(dialog, folder, files[1]), 1u);
    EXPECT_EQ(respond(dialog, gtkResponseAccept).paths, std::vector<std::string> { files[1] });

    // Cancelled: nothing chosen.
    Desk::GtkFileChooser::choosePictures(2, answering());
    dialog = shownDialog(&title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(select(dialog, folder, files[0]), 1u);
    choice = respond(dialog, gtkResponseCancel);
    EXPECT_TRUE(choice.available);
    EXPECT_TRUE(choice.paths.empty());

    // Saving: the suggested name in the folder shown.
    Desk::GtkFileChooser::chooseSaveFile("qr code.png", answering());
    dialog = shownDialog(&title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(title, "Save picture");
    showFolder(dialog, folder);
    EXPECT_EQ(respond(dialog, gtkResponseAccept).paths, std::vector<std::string> { (environment.root() / "qr code.png").string() });
}

// The chooser returns at once and the run loop keeps running its own work while the dialog is
// open: the window goes on drawing and answering.
TEST_F(GtkFileChooserTest, TheRunLoopRunsOtherWorkWhileTheDialogIsOpen)
{
    // A chooser that blocked inside its call would be cancelled there, once its dialog had had
    // time to show; the cancel goes as soon as the call returns, before the test answers itself.
    auto timeoutAdd = gtkTestFunction<unsigned (*)(unsigned, int (*)(void*), void*)>("libglib-2.0.so.0", "g_timeout_add");
    auto sourceRemove = gtkTestFunction<int (*)(unsigned)>("libglib-2.0.so.0", "g_source_remove");
    ASSERT_TRUE(timeoutAdd && sourceRemove);
    bool cancelled = false;
    unsigned safety = timeoutAdd(static_cast<unsigned>(TestSupport::realWaitDuration().count()), gtkCancelOpenDialog, &cancelled);

    std::optional<bool> dialogOpen;
    loop.dispatchAsync([&] { dialogOpen = gtkOpenDialog() != nullptr && !answer; });
    Desk::GtkFileChooser::chooseSaveFile("picture.png", answering());
    if (!cancelled)
        sourceRemove(safety);
    bool returnedUnanswered = !answer.has_value();
    EXPECT_TRUE(returnedUnanswered) << "the call returns before the person answers";
    EXPECT_FALSE(cancelled) << "the call blocked until the safety cancel";
    ASSERT_TRUE(loop.runUntil([&] { return dialogOpen.has_value(); }, TestSupport::realWait()))
        << "the loop did not run a queued block within " << TestSupport::realWait() << " s";
    EXPECT_TRUE(*dialogOpen) << "the block ran while the dialog was open";
    if (returnedUnanswered) {
        std::string title;
        void* dialog = shownDialog(&title);
        ASSERT_TRUE(dialog);
        auto choice = respond(dialog, gtkResponseCancel);
        EXPECT_TRUE(choice.available);
        EXPECT_TRUE(choice.paths.empty());
    }
}

// The X server's input focus, through a connection of the test's own.
class XFocus {
public:
    XFocus()
    {
        void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY);
        if (!x11)
            return;
        open = reinterpret_cast<decltype(open)>(::dlsym(x11, "XOpenDisplay"));
        close = reinterpret_cast<decltype(close)>(::dlsym(x11, "XCloseDisplay"));
        root = reinterpret_cast<decltype(root)>(::dlsym(x11, "XDefaultRootWindow"));
        tree = reinterpret_cast<decltype(tree)>(::dlsym(x11, "XQueryTree"));
        wmName = reinterpret_cast<decltype(wmName)>(::dlsym(x11, "XGetWMName"));
        release = reinterpret_cast<decltype(release)>(::dlsym(x11, "XFree"));
        setFocus = reinterpret_cast<decltype(setFocus)>(::dlsym(x11, "XSetInputFocus"));
        getFocus = reinterpret_cast<decltype(getFocus)>(::dlsym(x11, "XGetInputFocus"));
        sync = reinterpret_cast<decltype(sync)>(::dlsym(x11, "XSync"));
        if (open && close && root && tree && wmName && release && setFocus && getFocus && sync)
            m_display = open(nullptr);
    }
    ~XFocus()
    {
        if (m_display)
            close(m_display);
    }
    bool usable() const { return m_display != nullptr; }

    // The top-level window with this title, or 0.
    unsigned long windowNamed(const std::string& title)
    {
        unsigned long rootWindow = 0, parent = 0, found = 0;
        unsigned long* children = nullptr;
        unsigned count = 0;
        if (!tree(m_display, root(m_display), &rootWindow, &parent, &children, &count))
            return 0;
        // The title as it is stored, whatever its encoding (an ASCII title reads the same in each).
        for (unsigned i = 0; i < count && !found; ++i) {
            TextProperty name {};
            if (wmName(m_display, children[i], &name) && name.value) {
                if (std::string(reinterpret_cast<const char*>(name.value), name.items) == title)
                    found = children[i];
                release(name.value);
            }
        }
        if (children)
            release(children);
        return found;
    }
    void focus(unsigned long window)
    {
        constexpr int revertToParent = 2;
        setFocus(m_display, window, revertToParent, 0);
        sync(m_display, 0);
    }
    unsigned long focused()
    {
        unsigned long window = 0;
        int revert = 0;
        getFocus(m_display, &window, &revert);
        return window;
    }

private:
    void* (*open)(const char*) = nullptr;
    int (*close)(void*) = nullptr;
    unsigned long (*root)(void*) = nullptr;
    int (*tree)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*) = nullptr;
    struct TextProperty {
        unsigned char* value;
        unsigned long encoding;
        int format;
        unsigned long items;
    };
    int (*wmName)(void*, unsigned long, TextProperty*) = nullptr;
    int (*release)(void*) = nullptr;
    int (*setFocus)(void*, unsigned long, int, unsigned long) = nullptr;
    int (*getFocus)(void*, unsigned long*, int*) = nullptr;
    int (*sync)(void*, int) = nullptr;
    void* m_display { nullptr };
};

// The keyboard is the client window's; the chooser opens and takes it, also where no window
// manager would give it to a new window (a virtual display has none).
TEST_F(GtkFileChooserTest, TheDialogTakesTheKeyboardWhenItOpens)
{
    XFocus x;
    if (!x.usable())
        GTEST_SKIP() << "no X display";
    auto window = UI::Window::make();
    std::string error;
    auto desktop = Desk::DesktopWindow::open(window, { .title = "keyboard owner", .scale = 1 }, &error);
    ASSERT_TRUE(desktop) << error;
    desktop->present(true);
    unsigned long client = 0;
    // The window system shows the window's title once the window's own connection has sent it.
    ASSERT_TRUE(TestSupport::turnUntil([&] {
        desktop->pumpEvents();
        return (client = x.windowNamed("keyboard owner")) != 0;
    }, "the client's window on the display"));
    x.focus(client);
    ASSERT_EQ(x.focused(), client);

    Desk::GtkFileChooser::choosePictures(1, answering());
    std::string title;
    void* dialog = shownDialog(&title);
    ASSERT_TRUE(dialog);
    auto windowOf = gtkTest<void* (*)(void*)>("gtk_widget_get_window");
    auto xid = gtkTestFunction<unsigned long (*)(void*)>("libgdk-3.so.0", "gdk_x11_window_get_xid");
    ASSERT_TRUE(windowOf && xid);
    const unsigned long chooser = xid(windowOf(dialog));
    EXPECT_TRUE(TestSupport::turnUntil([&] { return x.focused() == chooser; }, "the chooser's keyboard focus"))
        << "the keyboard stayed with window " << x.focused() << ", not the chooser's " << chooser;
    EXPECT_TRUE(respond(dialog, gtkResponseCancel).paths.empty());
}

// A chooser that asks for more than the screen (its size follows the font, made large here)
// opens within the screen's work area, centred over the client's window.
TEST_F(GtkFileChooserTest, OpensWithinTheScreenOverTheClientsWindow)
{
    auto window = UI::Window::make();
    std::string error;
    auto desktop = Desk::DesktopWindow::open(window, { .title = "client", .scale = 1 }, &error);
    ASSERT_TRUE(desktop) << error;
    const Gfx::Rect client = desktop->screenFrame();
    struct Rectangle {
        int x, y, width, height;
    };
    auto objectGet = gtkTestFunction<void (*)(void*, const char*, ...)>("libgobject-2.0.so.0", "g_object_get");
    auto objectSet = gtkTestFunction<void (*)(void*, const char*, ...)>("libgobject-2.0.so.0", "g_object_set");
    auto settingsOf = gtkTest<void* (*)()>("gtk_settings_get_default");
    auto display = gtkTest<void* (*)()>("gdk_display_get_default");
    auto monitor = gtkTest<void* (*)(void*, int)>("gdk_display_get_monitor");
    auto workarea = gtkTest<void (*)(void*, Rectangle*)>("gdk_monitor_get_workarea");
    auto windowOf = gtkTest<void* (*)(void*)>("gtk_widget_get_window");
    auto frameOf = gtkTest<void (*)(void*, Rectangle*)>("gdk_window_get_frame_extents");
    auto mapped = gtkTest<int (*)(void*)>("gtk_widget_get_mapped");
    ASSERT_TRUE(objectGet && objectSet && settingsOf && display && monitor && workarea && windowOf && frameOf && mapped);

    char* font = nullptr;
    objectGet(settingsOf(), "gtk-font-name", &font, nullptr);
    objectSet(settingsOf(), "gtk-font-name", "Sans 16", nullptr);
    Desk::GtkFileChooser::choosePictures(2, answering());
    Rectangle screen {}, frame {};
    workarea(monitor(display(), 0), &screen);
    void* dialog = nullptr;
    auto within = [&] {
        return frame.x >= screen.x && frame.y >= screen.y && frame.x + frame.width <= screen.x + screen.width
            && frame.y + frame.height <= screen.y + screen.height;
    };
    auto centred = [&] {
        return std::abs(frame.x + frame.width / 2.0 - client.midX()) <= 2 && std::abs(frame.y + frame.height / 2.0 - client.midY()) <= 2;
    };
    // GTK sizes the dialog (first small) as it maps it: waited for until it has its size and place.
    bool placed = loop.runUntil(
        [&] {
            dialog = gtkOpenDialog();
            if (!dialog || !mapped(dialog))
                return false;
            frameOf(windowOf(dialog), &frame);
            return frame.width > 700 && within() && centred();
        },
        TestSupport::realWait());
    objectSet(settingsOf(), "gtk-font-name", font, nullptr);
    gtkTestFunction<void (*)(void*)>("libglib-2.0.so.0", "g_free")(font);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(placed) << "the dialog was not in place within " << TestSupport::realWait() << " s: " << frame.width
                        << " x " << frame.height << " at " << frame.x << ", " << frame.y;
    EXPECT_TRUE(within());
    EXPECT_TRUE(centred());
    EXPECT_TRUE(respond(dialog, gtkResponseCancel).paths.empty());
}

}
