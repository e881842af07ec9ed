#include "platform/foundation/GLibMainContext.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopSource.h"
#include "platform/foundation/SharedLibrary.h"

#include <poll.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

namespace {

// GPollFD on Linux is laid out as pollfd (GLib polls its records with poll() itself).
using FndGPollFD = pollfd;
using FndGMainContext = void;
// GLogField, and GLib's structured log writer.
struct FndGLogField {
    const char* key;
    const void* value;
    std::ptrdiff_t length; // -1: a NUL-terminated text
};
using FndGLogWriter = int (*)(int level, const FndGLogField* fields, std::size_t count, void* userData);

// The GLib functions this file calls: return type, name, parameters.
#define FND_GLIB_FUNCTIONS(F)                                                                                          \
    F(FndGMainContext*, g_main_context_default, (void))                                                                \
    F(int, g_main_context_acquire, (FndGMainContext * context))                                                        \
    F(void, g_main_context_release, (FndGMainContext * context))                                                       \
    F(int, g_main_context_prepare, (FndGMainContext * context, int* priority))                                         \
    F(int, g_main_context_query,                                                                                       \
        (FndGMainContext * context, int maxPriority, int* timeout, FndGPollFD* fds, int count))                      \
    F(int, g_main_context_check, (FndGMainContext * context, int maxPriority, FndGPollFD* fds, int count))           \
    F(void, g_main_context_dispatch, (FndGMainContext * context))                                                      \
    F(int, g_main_context_iteration, (FndGMainContext * context, int mayBlock))                                     \
    F(void, g_log_set_writer_func, (FndGLogWriter writer, void* userData, void (*destroy)(void*)))

struct FndGLib {
#define FND_GLIB_MEMBER(type, name, parameters) type(*name) parameters = nullptr;
    FND_GLIB_FUNCTIONS(FND_GLIB_MEMBER)
#undef FND_GLIB_MEMBER
};

// What GLib and the libraries over it (GTK, GIO, the web engine) log goes to the client's log
// file, never to the terminal: their warnings are not the client's. Debug lines only with debug.
int fndGLibLogWriter(int level, const FndGLogField* fields, std::size_t count, void*)
{
    constexpr int debugLevel = 1 << 7; // G_LOG_LEVEL_DEBUG
    if ((level & debugLevel) && !Log::debugEnabled())
        return 1; // G_LOG_WRITER_HANDLED
    std::string_view domain = "GLib";
    std::string_view message;
    for (std::size_t i = 0; i < count; ++i) {
        auto text = static_cast<const char*>(fields[i].value);
        if (!text)
            continue;
        std::string_view value = fields[i].length < 0 ? std::string_view(text)
                                                      : std::string_view(text, static_cast<std::size_t>(fields[i].length));
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = value;
        else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
            message = value;
    }
    std::string line;
    line.append(domain).append(": ").append(message);
    Log::write((level & debugLevel) ? LogLevel::debug : LogLevel::info, line);
    return 1;
}

const FndGLib* fndLoadGLib(std::string* error)
{
    static FndGLib glib;
    static const std::string failure = [] {
        const char* const names[] = {
#define FND_GLIB_NAME(type, name, parameters) #name,
            FND_GLIB_FUNCTIONS(FND_GLIB_NAME)
#undef FND_GLIB_NAME
        };
        constexpr size_t count = sizeof(names) / sizeof(names[0]);
        void* addresses[count] = {};
        std::string loadError = SharedLibrary::load("libglib-2.0.so.0", names, addresses);
        static_assert(sizeof(FndGLib) == sizeof(addresses));
        if (loadError.empty()) {
            std::memcpy(static_cast<void*>(&glib), addresses, sizeof(addresses));
            glib.g_log_set_writer_func(fndGLibLogWriter, nullptr, nullptr);
        }
        return loadError;
    }();
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty() ? &glib : nullptr;
}

// At most this many GLib iterations run in one loop turn, so GLib cannot starve the loop.
constexpr int glibIterationsPerTurn = 16;

// GLib's context polled by the run loop's own wait: prepared and queried before it, its
// descriptors and timeout joining the wait, then checked and dispatched with what the wait saw.
class GLibSource final : public RunLoopSource {
public:
    explicit GLibSource(const FndGLib& glib)
        : m_glib(glib)
        , m_context(glib.g_main_context_default())
    {
    }

    bool dispatch() override
    {
        int iterations = 0;
        while (iterations < glibIterationsPerTurn && m_glib.g_main_context_iteration(m_context, 0))
            ++iterations;
        return iterations > 0;
    }

    double prepareToWait(std::vector<pollfd>& descriptors) override
    {
        // One entry per wait; a nested loop (a GLib callback that runs the loop) pushes its own.
        m_waits.push_back({});
        Wait& wait = m_waits.back();
        if (!m_glib.g_main_context_acquire(m_context))
            return 0;
        wait.acquired = true;
        int priority = 0;
        bool ready = m_glib.g_main_context_prepare(m_context, &priority);
        wait.priority = priority;
        std::size_t start = descriptors.size();
        int timeout = -1;
        int room = m_room;
        for (;;) {
            descriptors.resize(start + static_cast<std::size_t>(room));
            int count = m_glib.g_main_context_query(m_context, priority, &timeout, descriptors.data() + start, room);
            if (count <= room) {
                descriptors.resize(start + static_cast<std::size_t>(count));
                break;
            }
            room = count;
        }
        m_room = std::max(m_room, room);
        // Something is ready now: the wait only polls.
        if (ready)
            return 0;
        return timeout < 0 ? -1.0 : timeout / 1000.0;
    }

    void finishWait(std::span<const pollfd> descriptors) override
    {
        if (m_waits.empty())
            return;
        Wait wait = m_waits.back();
        m_waits.pop_back();
        if (!wait.acquired)
            return;
        // check() takes its records as writable; it gets a copy of what the wait saw.
        m_checked.assign(descriptors.begin(), descriptors.end());
        if (m_glib.g_main_context_check(m_context, wait.priority, m_checked.data(), static_cast<int>(m_checked.size())))
            m_glib.g_main_context_dispatch(m_context);
        m_glib.g_main_context_release(m_context);
    }

private:
    struct Wait {
        bool acquired { false };
        int priority { 0 };
    };

    const FndGLib& m_glib;
    FndGMainContext* m_context;
    std::vector<Wait> m_waits;
    std::vector<pollfd> m_checked;
    int m_room { 8 };
};

// The loop the context is attached to (the source dies with its loop).
std::weak_ptr<GLibSource> fndGLibSource;
RunLoop* fndGLibLoop = nullptr;

}

bool GLibMainContext::attach(RunLoop& loop, std::string* error)
{
    if (fndGLibLoop == &loop && !fndGLibSource.expired())
        return true;
    const FndGLib* glib = fndLoadGLib(error);
    if (!glib)
        return false;
    auto source = std::make_shared<GLibSource>(*glib);
    fndGLibSource = source;
    fndGLibLoop = &loop;
    loop.addSource(std::move(source));
    return true;
}

}
