/*
 * Fills the table of WebKitGTK function pointers on the first call; later calls return the same
 * table, or the same error.
 */
#include "platform/web/WebKitLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <cstring>

namespace Web {

const WebKitLibrary* WebKitLibrary::load(std::string* error)
{
    static WebKitLibrary library;
    // A failed load is remembered too: it is not tried again.
    static const std::string failure = [] {
        const char* const names[] = {
#define WEB_WEBKIT_NAME(name) #name,
            WEB_WEBKIT_FUNCTIONS(WEB_WEBKIT_NAME)
#undef WEB_WEBKIT_NAME
        };
        constexpr size_t count = sizeof(names) / sizeof(names[0]);
        // The copy below needs a struct of these pointers and nothing else.
        static_assert(sizeof(WebKitLibrary) == count * sizeof(void*));
        void* addresses[count] = {};
        // The run-time name the package libwebkit2gtk-4.1-0 installs; GTK, GDK, GLib and
        // libsoup come with it.
        std::string loadError = Fnd::SharedLibrary::load("libwebkit2gtk-4.1.so.0", names, addresses);
        // On failure the table stays all null and is not handed out.
        if (loadError.empty())
            std::memcpy(static_cast<void*>(&library), addresses, sizeof(addresses));
        return loadError;
    }();
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty() ? &library : nullptr;
}

}
