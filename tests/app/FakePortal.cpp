/*
 * Runs a private dbus-daemon and plays a file chooser portal on it, calling GIO through functions
 * looked up at run time. The constructor starts the daemon and reads its address, then serve()
 * connects, takes the portal's name and registers the object. After that GLib passes method calls
 * through a plain function to received(), which records the request, replies with a request path
 * and either answers or holds it. The answer is a Response signal built from the code and URIs set
 * at that moment.
 */
#include "tests/app/FakePortal.h"

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>

extern char** environ;

namespace TestDesk {

namespace {

    // Mirrors the layout of GLib's GError, so the field order and types must stay as they are.
    struct FakeGError {
        unsigned domain;
        int code;
        char* message;
    };

    // GIO's functions the portal uses, looked up by name.
    template<class Function>
    Function gio(const char* name)
    {
        // dlsym on this handle also searches the library's dependencies, so GLib's g_variant
        // functions and GObject's g_object_unref are found through it too.
        static void* library = ::dlopen("libgio-2.0.so.0", RTLD_LAZY);
        return library ? reinterpret_cast<Function>(::dlsym(library, name)) : nullptr;
    }

    using MethodCall = void (*)(void* connection, const char* sender, const char* path, const char* interface,
        const char* method, void* parameters, void* invocation, void* data);

    // Laid out as GDBusInterfaceVTable, padding included, because GIO reads it through a pointer.
    struct FakeVTable {
        MethodCall method;
        void* getProperty;
        void* setProperty;
        void* padding[8];
    };

    void fakePortalMethod(void* connection, const char* sender, const char*, const char*, const char* method,
        void* parameters, void* invocation, void* data)
    {
        static_cast<FakePortal*>(data)->received(connection, sender, method, parameters, invocation);
    }

    const FakeVTable fakeVTable { &fakePortalMethod, nullptr, nullptr, {} };

    // The argument types must agree with the "(&s&s@a{sv})" that received() unpacks and the "(o)"
    // it returns.
    constexpr const char* fakeInterfaceXml = "<node><interface name='org.freedesktop.portal.FileChooser'>"
                                             "<method name='OpenFile'><arg type='s' direction='in'/>"
                                             "<arg type='s' direction='in'/><arg type='a{sv}' direction='in'/>"
                                             "<arg type='o' direction='out'/></method>"
                                             "<method name='SaveFile'><arg type='s' direction='in'/>"
                                             "<arg type='s' direction='in'/><arg type='a{sv}' direction='in'/>"
                                             "<arg type='o' direction='out'/></method>"
                                             "</interface></node>";

}

FakePortal::FakePortal(const std::filesystem::path& folder)
{
    // A bus with no services to start, so nothing but this portal answers on it.
    auto config = folder / "bus.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the daemon reads it.
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                             "<policy context='default'><allow send_destination='*' eavesdrop='true'/>"
                             "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>";
    int out[2];
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Run as root it warns that it cannot raise its descriptor limit.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string configArgument = "--config-file=" + config.string();
    // With --nofork the spawned process is the daemon itself, so the pid kept is the one the
    // destructor must signal and reap.
    const char* argv[] = { "dbus-daemon", configArgument.c_str(), "--nofork", "--nopidfile", "--print-address", nullptr };
    pid_t child = 0;
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed) {
        ::close(out[0]);
        return;
    }
    m_daemon = child;
    // The daemon prints its address once it listens.
    std::string line;
    char c = 0;
    // The parent's write end is closed by now, so a daemon that exits without printing ends the
    // loop at end of file, leaving the address empty and running() false.
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(out[0]);
    m_address = line;
}

FakePortal::~FakePortal()
{
    if (m_connection) {
        if (m_registration)
            gio<int (*)(void*, unsigned)>("g_dbus_connection_unregister_object")(m_connection, m_registration);
        gio<int (*)(void*, void*, void*)>("g_dbus_connection_close_sync")(m_connection, nullptr, nullptr);
        gio<void (*)(void*)>("g_object_unref")(m_connection);
    }
    // The pid is still -1 when nothing was spawned, and kill() with -1 would signal every process
    // the user may signal.
    if (m_daemon > 0) {
        ::kill(m_daemon, SIGTERM);
        int status = 0;
        ::waitpid(m_daemon, &status, 0);
    }
}

bool FakePortal::serve()
{
    if (!running())
        return false;
    FakeGError* error = nullptr;
    // The flags are authentication as a client (1) and message bus connection (8); the latter
    // makes GIO send the bus its Hello and get a unique name.
    m_connection = gio<void* (*)(const char*, int, void*, void*, FakeGError**)>("g_dbus_connection_new_for_address_sync")(
        m_address.c_str(), 1 | 8, nullptr, nullptr, &error);
    if (!m_connection)
        return false;
    auto newParsed = gio<void* (*)(const char*, ...)>("g_variant_new_parsed");
    void* owned = gio<void* (*)(void*, const char*, const char*, const char*, const char*, void*, const char*, int, int,
        void*, FakeGError**)>("g_dbus_connection_call_sync")(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "RequestName", newParsed("('org.freedesktop.portal.Desktop', uint32 4)"), "(u)", 0, -1,
        nullptr, &error);
    if (!owned)
        return false;
    gio<void (*)(void*)>("g_variant_unref")(owned);
    void* node = gio<void* (*)(const char*, FakeGError**)>("g_dbus_node_info_new_for_xml")(fakeInterfaceXml, &error);
    void* interface = gio<void* (*)(void*, const char*)>("g_dbus_node_info_lookup_interface")(node, "org.freedesktop.portal.FileChooser");
    // `this` is the handler's data, so the portal must stay at its address until the destructor
    // unregisters the object.
    m_registration = gio<unsigned (*)(void*, const char*, void*, const FakeVTable*, void*, void*, FakeGError**)>(
        "g_dbus_connection_register_object")(m_connection, "/org/freedesktop/portal/desktop", interface, &fakeVTable, this,
        nullptr, &error);
    return m_registration != 0;
}

void FakePortal::answerWith(unsigned code, std::vector<std::string> uris)
{
    // Read when an answer is sent, not when the request arrives, so held requests get the values
    // set last before respond().
    m_code = code;
    m_uris = std::move(uris);
}

void FakePortal::received(void* connection, const char* sender, const char* method, void* parameters, void* invocation)
{
    auto get = gio<void (*)(void*, const char*, ...)>("g_variant_get");
    auto lookup = gio<int (*)(void*, const char*, const char*, ...)>("g_variant_lookup");
    auto lookupValue = gio<void* (*)(void*, const char*, const char*)>("g_variant_lookup_value");
    auto print = gio<char* (*)(void*, int)>("g_variant_print");
    auto free = gio<void (*)(void*)>("g_free");
    auto unref = gio<void (*)(void*)>("g_variant_unref");

    const char* parent = nullptr;
    const char* title = nullptr;
    // "@a{sv}" yields a reference that must be released, while the two "&s" strings are borrowed
    // from the parameters.
    void* options = nullptr;
    get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
    Call call;
    call.method = method;
    call.title = title;
    // GVariant writes a "b" as a four-byte gboolean, so this must be an int; a missing key leaves
    // it at 0.
    int flag = 0;
    if (lookup(options, "multiple", "b", &flag))
        call.multiple = flag != 0;
    flag = 0;
    if (lookup(options, "modal", "b", &flag))
        call.modal = flag != 0;
    const char* text = nullptr;
    if (lookup(options, "current_name", "&s", &text))
        call.currentName = text;
    if (void* filters = lookupValue(options, "filters", "a(sa(us))")) {
        char* printed = print(filters, 0);
        call.filters = printed;
        free(printed);
        unref(filters);
    }
    const char* token = "";
    lookup(options, "handle_token", "&s", &token);
    // The request's path, as the portal names it: the sender's unique name without ":" and
    // with "_" for ".", then the token.
    std::string name = sender + 1;
    // A sender ":1.42" has become "1.42" and turns into "1_42", so with token "t1" the path ends
    // in "/request/1_42/t1".
    for (char& c : name) {
        if (c == '.')
            c = '_';
    }
    Held held { connection, sender, "/org/freedesktop/portal/desktop/request/" + name + "/" + token };
    // The title aside, text and token point into the options, so they are copied into strings
    // before this release.
    unref(options);
    m_calls.push_back(call);
    // The reply goes out before any Response signal, so the caller has the path first; the call
    // also consumes the invocation.
    gio<void (*)(void*, void*)>("g_dbus_method_invocation_return_value")(
        invocation, gio<void* (*)(const char*, ...)>("g_variant_new")("(o)", held.path.c_str()));
    if (m_hold)
        m_held.push_back(std::move(held));
    else
        answer(held);
}

void FakePortal::answer(const Held& held)
{
    std::vector<const char*> uris;
    for (auto& uri : m_uris)
        uris.push_back(uri.c_str());
    // "^as" takes a null-terminated array, so with no URIs this lone null gives an empty list.
    uris.push_back(nullptr);
    void* response = gio<void* (*)(const char*, ...)>("g_variant_new_parsed")("(%u, {'uris': <%^as>})", m_code, uris.data());
    gio<int (*)(void*, const char*, const char*, const char*, const char*, void*, FakeGError**)>("g_dbus_connection_emit_signal")(
        held.connection, held.sender.c_str(), held.path.c_str(), "org.freedesktop.portal.Request", "Response", response, nullptr);
}

size_t FakePortal::respond()
{
    // Taking the list out first empties it, so a second call returns 0 unless new requests were
    // held.
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& request : held)
        answer(request);
    return held.size();
}

}
