/*
 * Gives the desktop layer SDL without linking to it. One macro list names the functions in use and
 * expands into an index enum, an array of names, and definitions under SDL's own names that go
 * through a shared table of addresses. load() fills that table once, after which other code calls
 * SDL as usual. displayDescriptor() goes through the same forwarders, so it needs a successful
 * load() first; it takes the X11 connection's descriptor out of SDL's window information.
 */
#include "platform/desktop/SdlLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <SDL.h>
// The window system's part of SDL without that system's own headers (Xlib's macros would reach
// the other files of a unity batch): the X11 display is read from the union's first bytes.
#undef SDL_VIDEO_DRIVER_X11
#undef SDL_VIDEO_DRIVER_WAYLAND
#include <SDL_syswm.h>

#include <dlfcn.h>

#include <cstring>

// Every SDL function the desktop layer calls: its return type, name, parameters and arguments.
#define DESK_SDL_FUNCTIONS(F)                                                                                          \
    F(int, SDL_InitSubSystem, (Uint32 flags), (flags))                                                                 \
    F(void, SDL_QuitSubSystem, (Uint32 flags), (flags))                                                                \
    F(const char*, SDL_GetError, (void), ())                                                                           \
    F(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))                                     \
    F(const char*, SDL_GetCurrentVideoDriver, (void), ())                                                              \
    F(Uint32, SDL_RegisterEvents, (int count), (count))                                                                \
    F(int, SDL_GetDisplayUsableBounds, (int display, SDL_Rect* rect), (display, rect))                                 \
    F(int, SDL_GetDisplayBounds, (int display, SDL_Rect* rect), (display, rect))                                       \
    F(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),                    \
        (title, x, y, w, h, flags))                                                                                    \
    F(void, SDL_DestroyWindow, (SDL_Window * window), (window))                                                        \
    F(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))                               \
    F(void, SDL_GetWindowSize, (SDL_Window * window, int* width, int* height), (window, width, height))                \
    F(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))                                             \
    F(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))                                    \
    F(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))                                \
    F(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))                                                 \
    F(int, SDL_GetWindowBordersSize, (SDL_Window * window, int* top, int* left, int* bottom, int* right),              \
        (window, top, left, bottom, right))                                                                            \
    F(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))                                                   \
    F(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count),                     \
        (window, rects, count))                                                                                        \
    F(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))                                                        \
    F(void, SDL_StartTextInput, (void), ())                                                                            \
    F(void, SDL_StopTextInput, (void), ())                                                                             \
    F(int, SDL_PollEvent, (SDL_Event * event), (event))                                                                \
    F(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))                                   \
    F(void, SDL_PumpEvents, (void), ())                                                                                \
    F(SDL_bool, SDL_HasEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))                                   \
    F(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo * info), (window, info))                      \
    F(int, SDL_PushEvent, (SDL_Event * event), (event))                                                                \
    F(Uint64, SDL_GetTicks64, (void), ())                                                                              \
    F(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,                                                                \
        (void* pixels, int width, int height, int depth, int pitch, Uint32 format),                                    \
        (pixels, width, height, depth, pitch, format))                                                                 \
    F(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))                                                       \
    F(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode mode), (surface, mode))                      \
    F(int, SDL_UpperBlit,                                                                                              \
        (SDL_Surface * source, const SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect),                 \
        (source, sourceRect, target, targetRect))                                                                      \
    F(int, SDL_LockSurface, (SDL_Surface * surface), (surface))                                                        \
    F(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))                                                     \
    F(int, SDL_ConvertPixels,                                                                                          \
        (int width, int height, Uint32 sourceFormat, const void* source, int sourcePitch, Uint32 targetFormat,         \
            void* target, int targetPitch),                                                                            \
        (width, height, sourceFormat, source, sourcePitch, targetFormat, target, targetPitch))                         \
    F(int, SDL_SetClipboardText, (const char* text), (text))                                                           \
    F(char*, SDL_GetClipboardText, (void), ())                                                                         \
    F(SDL_bool, SDL_HasClipboardText, (void), ())                                                                      \
    F(void, SDL_free, (void* memory), (memory))                                                                        \
    F(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))                                                \
    F(void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor))                                                            \
    F(void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))

namespace {

// The loaded library's functions, in the order of the list.
enum DeskSdlIndex { DESK_SDL_FUNCTIONS(FND_LIBRARY_INDEX) deskSdlCount };
// Expanded from the same list as the enum, so a name's position, its index and its address in
// deskSdl agree. A new function needs one entry in the list, with the argument names repeated in
// the last part for the forwarder to pass on.
const char* const deskSdlNames[] = { DESK_SDL_FUNCTIONS(FND_LIBRARY_NAME) };
// All null until load() fills it, as static storage starts zeroed.
void* deskSdl[deskSdlCount];

}

// The forwarders: the definitions of the functions SDL.h declares, so the linker needs no SDL.
#define FND_LIBRARY_ADDRESSES deskSdl
// Has to stand outside any namespace, since SDL.h declares these functions globally. The macro
// defined above it names the table the forwarders read, and is undefined afterwards so that
// another list in the same unity batch can name its own.
DESK_SDL_FUNCTIONS(FND_LIBRARY_FORWARDER)
#undef FND_LIBRARY_ADDRESSES

namespace Desk {

// The static runs the load on the first call and keeps its outcome, an empty string standing for
// success. A failure therefore lasts for the whole process: installing the library and calling
// again gives the same reason.
bool SdlLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libsdl2-2.0-0 installs it.
    static const std::string failure = Fnd::SharedLibrary::load("libSDL2-2.0.so.0", deskSdlNames, deskSdl);
    // A null error is allowed. On success the caller's string is left as it was, so the return
    // value is what to test.
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

// Gives -1 wherever a step cannot be taken: no window information, a window system other than X11,
// Xlib not loaded, or its function not found. The descriptor belongs to the X connection, so a
// caller may poll it but must not close it.
int SdlLibrary::displayDescriptor(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL checks this field to learn which layout of the struct the caller was built with, so it
    // must be set before the query. The other fields are uninitialized until the query succeeds,
    // which is why the subsystem is tested second.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    // The X11 member starts with the Display*.
    void* display = nullptr;
    // The subsystem check has to come first: these bytes are a display pointer only under X11.
    // Copying them avoids the union's x11 member, which is left out when the driver macros are
    // undefined, and asks nothing of the buffer's alignment.
    std::memcpy(&display, info.info.dummy, sizeof(display));
    // RTLD_NOLOAD gives a handle only if the process already has Xlib, so nothing new is loaded
    // for this question. Such a handle still counts as a reference, hence the dlclose below.
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11)
        return -1;
    // Found by name, as no Xlib header is included here. The cast states the signature by hand: a
    // display pointer in, an int out.
    auto connectionNumber = reinterpret_cast<int (*)(void*)>(::dlsym(x11, "XConnectionNumber"));
    int fd = display && connectionNumber ? connectionNumber(display) : -1;
    ::dlclose(x11);
    // Still valid after the dlclose, which gives back just the reference taken here and does not
    // touch the display connection.
    return fd;
}

}
