/*
 * Opens the desktop portal's file chooser over D-Bus, with GLib's functions looked up at run time
 * instead of linked. The two public methods only build a call's parameters; deskPortalCall gets
 * the library and a bus connection, subscribes to the Response signal and then sends the call. The
 * outcome comes back through two callbacks, one for the method's reply and one for the signal,
 * which share a reference-counted request. Its finish() either answers the completion or passes it
 * to the fallback, and does so once. The library and the connections are function statics that
 * later requests reuse.
 */
#include "platform/desktop/PortalFileChooser.h"

#include "platform/foundation/GLibMainContext.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedLibrary.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// GLib's D-Bus client is used through these few functions only, declared here: the build needs
// no GLib headers.
namespace {

// Laid out like GLib's own GError, since the message is read straight from memory GLib allocated.
// The order and types of the fields must not change.
struct GError {
    unsigned domain;
    int code;
    char* message;
};
using GVariant = void;
using GDBusConnection = void;

// Bits of GLib's GDBusConnectionFlags. The message bus bit makes GLib register with the bus while
// connecting, which gives the connection the unique name deskPortalCall builds its request path
// from.
enum { connectionAuthenticationClient = 1 << 0, connectionMessageBus = 1 << 3 };

using GAsyncReadyCallback = void (*)(void* source, void* result, void* data);
using GDBusSignalCallback = void (*)(GDBusConnection* connection, const char* sender, const char* path,
    const char* interface, const char* signal, GVariant* parameters, void* data);
using GDestroyNotify = void (*)(void* data);

// One list feeds both the struct of pointers and the array of names, so a function added here
// lands at the same position in both. The compiler cannot check these signatures against GLib's,
// because the pointers are filled in as raw addresses.
#define DESK_GIO_FUNCTIONS(F)                                                                                          \
    F(GDBusConnection*, g_dbus_connection_new_for_address_sync,                                                        \
        (const char* address, int flags, void* observer, void* cancellable, GError** error))                           \
    F(const char*, g_dbus_connection_get_unique_name, (GDBusConnection * connection))                                  \
    F(int, g_dbus_connection_is_closed, (GDBusConnection * connection))                                                \
    F(void, g_dbus_connection_call,                                                                                    \
        (GDBusConnection * connection, const char* name, const char* path, const char* interface, const char* method, \
            GVariant* parameters, const char* replyType, int flags, int timeout, void* cancellable,                    \
            GAsyncReadyCallback callback, void* data))                                                                 \
    F(GVariant*, g_dbus_connection_call_finish, (GDBusConnection * connection, void* result, GError** error))         \
    F(unsigned, g_dbus_connection_signal_subscribe,                                                                    \
        (GDBusConnection * connection, const char* sender, const char* interface, const char* member,                 \
            const char* path, const char* arg0, int flags, GDBusSignalCallback callback, void* data,                    \
            GDestroyNotify forget))                                                                                    \
    F(void, g_dbus_connection_signal_unsubscribe, (GDBusConnection * connection, unsigned id))                         \
    F(GVariant*, g_variant_new_parsed, (const char* format, ...))                                                      \
    F(int, g_variant_is_of_type, (GVariant * value, const char* type))                                                 \
    F(void, g_variant_get, (GVariant * value, const char* format, ...))                                                \
    F(GVariant*, g_variant_lookup_value, (GVariant * dictionary, const char* key, const char* type))                   \
    F(const char**, g_variant_get_strv, (GVariant * value, size_t * length))                                           \
    F(void, g_variant_unref, (GVariant * value))                                                                       \
    F(char*, g_filename_from_uri, (const char* uri, char** hostname, GError** error))                                  \
    F(void, g_error_free, (GError * error))                                                                            \
    F(void, g_free, (void* memory))

struct Gio {
#define DESK_GIO_POINTER(type, name, parameters) type(*name) parameters;
    DESK_GIO_FUNCTIONS(DESK_GIO_POINTER)
#undef DESK_GIO_POINTER
};

const char* const deskGioNames[] = {
#define DESK_GIO_NAME(type, name, parameters) #name,
    DESK_GIO_FUNCTIONS(DESK_GIO_NAME)
#undef DESK_GIO_NAME
};
constexpr size_t deskGioCount = sizeof(deskGioNames) / sizeof(deskGioNames[0]);

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* portalInterface = "org.freedesktop.portal.FileChooser";

// The pictures the client decodes, as the portal's filter list and as its chosen filter.
#define DESK_PORTAL_PICTURES                                                                                           \
    "('Pictures', [(uint32 1, 'image/png'), (uint32 1, 'image/jpeg'), (uint32 1, 'image/gif'), "                      \
    "(uint32 1, 'image/webp')])"

// The loaded library with GLib driven by the main run loop, or null with the reason.
const Gio* deskGio(std::string* error)
{
    static Gio gio;
    static const std::string failure = [] {
        void* addresses[deskGioCount] = {};
        std::string loadError = Fnd::SharedLibrary::load("libgio-2.0.so.0", deskGioNames, addresses);
        if (loadError.empty()) {
            static_assert(sizeof(Gio) == sizeof(addresses));
            // The addresses follow deskGioNames, which has the order of Gio's members, so one copy
            // sets them all. Gio must therefore hold function pointers and nothing else; another
            // field would fail the size check above.
            std::memcpy(static_cast<void*>(&gio), addresses, sizeof(Gio));
        }
        return loadError;
    }();
    *error = failure;
    // The first test skips attaching when the library did not load; the last keeps a reason that
    // attach wrote and supplies one only where it left none. Unlike the load, attaching is asked
    // for on every call.
    if (error->empty() && !Fnd::GLibMainContext::attach(Fnd::RunLoop::main(), error) && error->empty())
        *error = "GLib cannot be loaded";
    return error->empty() ? &gio : nullptr;
}

// A connection to the bus at `address`, kept for later requests; null with the reason.
GDBusConnection* deskPortalBus(const Gio& gio, const std::string& address, std::string* error)
{
    static std::map<std::string, GDBusConnection*> connections;
    // A reference to the map's slot, so the assignment below also replaces a closed connection for
    // later callers. A failed attempt leaves null there, and the next request tries again.
    auto& connection = connections[address];
    if (connection && !gio.g_dbus_connection_is_closed(connection))
        return connection;
    GError* failure = nullptr;
    connection = gio.g_dbus_connection_new_for_address_sync(
        address.c_str(), connectionAuthenticationClient | connectionMessageBus, nullptr, nullptr, &failure);
    if (!connection) {
        *error = failure ? failure->message : "no connection";
        if (failure)
            gio.g_error_free(failure);
    }
    return connection;
}

// One request to the portal, from the call until its Response signal; the call's callback and
// the signal subscription each hold it.
struct DeskPortalRequest {
    const Gio& gio;
    GDBusConnection* connection;
    unsigned subscription { 0 };
    Desk::FileChoiceCompletion completion;
    Desk::PortalFileChooser::Fallback fallback;

    // Ends the wait for the Response and answers once.
    void finish(std::optional<Desk::FileChoice> choice)
    {
        // Unsubscribing leads GLib to release the subscription's share through deskPortalForget,
        // so whoever calls finish() must hold a share of its own; both callbacks do.
        if (subscription)
            gio.g_dbus_connection_signal_unsubscribe(connection, subscription);
        subscription = 0;
        // Both functions are moved out before either is called, so a second finish(), even one
        // made from inside the answer, finds no completion and returns. An error reply that
        // follows a Response is harmless for that reason.
        auto answer = std::move(completion);
        auto other = std::move(fallback);
        completion = nullptr;
        if (!answer)
            return;
        // A choice goes to the completion even when it has no paths, as after a cancel. Only
        // nullopt, from a failed call, leads to the fallback.
        if (choice)
            answer(std::move(*choice));
        else if (other)
            other(std::move(answer));
    }
};
using DeskPortalHeld = std::shared_ptr<DeskPortalRequest>;

// The Response signal: code 0 with the chosen files' URIs, 1 cancelled, 2 ended otherwise.
void deskPortalResponded(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters, void* data)
{
    // Copied, not referenced: finish() ends the subscription, whose share is the one data points
    // to.
    DeskPortalHeld request = *static_cast<DeskPortalHeld*>(data);
    const Gio& gio = request->gio;
    Desk::FileChoice choice { true, {}, {} };
    unsigned code = 2;
    GVariant* results = nullptr;
    // g_variant_get needs a value of the matching type, hence the check; with any other shape the
    // code stays 2 and the choice stays empty. The @ in the format makes results a new reference,
    // released below.
    if (gio.g_variant_is_of_type(parameters, "(ua{sv})"))
        gio.g_variant_get(parameters, "(u@a{sv})", &code, &results);
    if (code == 0 && results) {
        if (GVariant* uris = gio.g_variant_lookup_value(results, "uris", "as")) {
            size_t count = 0;
            const char** list = gio.g_variant_get_strv(uris, &count);
            for (size_t index = 0; index < count; ++index) {
                // file:// only; the name decoded from its escapes.
                if (char* path = gio.g_filename_from_uri(list[index], nullptr, nullptr)) {
                    choice.paths.emplace_back(path);
                    gio.g_free(path);
                }
            }
            // Frees the array alone: its strings belong to uris, which therefore has to be
            // released after the loop.
            gio.g_free(list);
            gio.g_variant_unref(uris);
        }
    }
    if (results)
        gio.g_variant_unref(results);
    request->finish(std::move(choice));
}

// Runs when GLib drops the subscription. It deletes one share; the request itself goes with the
// last of them.
void deskPortalForget(void* data) { delete static_cast<DeskPortalHeld*>(data); }

// The method's reply: the request's handle when the chooser opened; an error when the bus has
// no portal or the portal no chooser, and the fallback answers.
void deskPortalCalled(void*, void* result, void* data)
{
    // Takes over the share made for the call and drops it on either return. After a good reply the
    // subscription's share keeps the request waiting.
    std::unique_ptr<DeskPortalHeld> held(static_cast<DeskPortalHeld*>(data));
    DeskPortalRequest& request = **held;
    GError* error = nullptr;
    if (GVariant* reply = request.gio.g_dbus_connection_call_finish(request.connection, result, &error)) {
        // The handle is the path the token named (portals from version 0.9 on).
        request.gio.g_variant_unref(reply);
        return;
    }
    Fnd::log(std::string("PhotoPicker: the desktop portal has no file chooser (") + (error ? error->message : "no reply") + ")");
    if (error)
        request.gio.g_error_free(error);
    request.finish(std::nullopt);
}

// The parameters of a call, given the loaded library and the request's token.
using DeskPortalParameters = std::function<GVariant*(const Gio& gio, const char* token)>;

// Calls `method` of the portal's chooser. Without the portal's bus the fallback answers.
void deskPortalCall(const std::string& busAddress, const char* method, const DeskPortalParameters& parameters,
    Desk::FileChoiceCompletion completion, Desk::PortalFileChooser::Fallback fallback)
{
    std::string reason = "no session bus";
    const Gio* gio = busAddress.empty() ? nullptr : deskGio(&reason);
    GDBusConnection* connection = gio ? deskPortalBus(*gio, busAddress, &reason) : nullptr;
    if (!connection) {
        Fnd::log("PhotoPicker: no desktop portal (" + reason + ")");
        if (fallback)
            fallback(std::move(completion));
        return;
    }
    // The portal answers on /org/freedesktop/portal/desktop/request/SENDER/TOKEN, SENDER the
    // connection's unique name without its ":" and with "_" for ".".
    static unsigned counter = 0;
    // The counter gives each request its own token and so its own path, which lets several wait at
    // once.
    std::string token = "zentho" + std::to_string(++counter);
    std::string sender = gio->g_dbus_connection_get_unique_name(connection);
    if (!sender.empty() && sender.front() == ':')
        sender.erase(sender.begin());
    for (char& c : sender) {
        if (c == '.')
            c = '_';
    }
    // With the unique name ":1.42" the first request's path ends in "/request/1_42/zentho1". It
    // has to equal the path the portal derives from the token, or the Response goes unseen.
    std::string path = std::string(portalPath) + "/request/" + sender + "/" + token;

    auto request = std::make_shared<DeskPortalRequest>(DeskPortalRequest { *gio, connection, 0, std::move(completion), std::move(fallback) });
    // Subscribed before the call is sent, so that a quick Response is not missed. The path limits
    // the subscription to this one request.
    request->subscription = gio->g_dbus_connection_signal_subscribe(connection, portalName, "org.freedesktop.portal.Request",
        "Response", path.c_str(), nullptr, 0, &deskPortalResponded, new DeskPortalHeld(request), &deskPortalForget);
    // The parsed parameters are a floating variant, which the call takes over, so nothing here
    // releases them. A reply of another type than (o) comes back as an error, and -1 asks for
    // GLib's default timeout. deskPortalCalled deletes the share passed here.
    gio->g_dbus_connection_call(connection, portalName, portalPath, portalInterface, method, parameters(*gio, token.c_str()), "(o)", 0, -1,
        nullptr, &deskPortalCalled, new DeskPortalHeld(request));
}

}

namespace Desk {

std::string PortalFileChooser::sessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // The error_code overload turns a missing file into a plain false instead of an exception.
        // With the variable at /run/user/1000 and a socket named bus in it, the result is
        // "unix:path=/run/user/1000/bus".
        std::error_code error;
        auto socket = std::filesystem::path(runtime) / "bus";
        if (std::filesystem::is_socket(socket, error))
            return "unix:path=" + socket.string();
    }
    return {};
}

void PortalFileChooser::choosePictures(const std::string& busAddress, int maxCount, FileChoiceCompletion completion, Fallback fallback)
{
    // maxCount reaches the portal only as the multiple flag: 1 sends false, 3 sends true. The
    // number itself is not sent.
    auto parameters = [maxCount](const Gio& gio, const char* token) {
        // One macro spells the filter in both places, because the current filter has to equal an
        // entry of the list.
        return gio.g_variant_new_parsed("('', 'Choose pictures', {'handle_token': <%s>, 'modal': <true>, 'multiple': <%b>, "
                                        "'filters': <[" DESK_PORTAL_PICTURES "]>, 'current_filter': <" DESK_PORTAL_PICTURES ">})",
            token, int(maxCount > 1));
    };
    deskPortalCall(busAddress, "OpenFile", parameters, std::move(completion), std::move(fallback));
}

void PortalFileChooser::chooseSaveFile(const std::string& busAddress, const std::string& name, FileChoiceCompletion completion, Fallback fallback)
{
    // Capturing name by reference is enough, as deskPortalCall runs this before it returns and
    // does not keep it. The name goes in as a %s argument, not as part of the format, so quotes or
    // percent signs in it are not parsed.
    auto parameters = [&name](const Gio& gio, const char* token) {
        return gio.g_variant_new_parsed(
            "('', 'Save picture', {'handle_token': <%s>, 'modal': <true>, 'current_name': <%s>})", token, name.c_str());
    };
    deskPortalCall(busAddress, "SaveFile", parameters, std::move(completion), std::move(fallback));
}

}
