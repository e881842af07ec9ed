#include "platform/foundation/GLibMainContext.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopSource.h"
#include "platform/foundation/SharedLibrary.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Fnd {

namespace {

// GPollFD on Linux.
struct FndGPollFD {
    int fd;
    unsigned short events;
    unsigned short revents;
};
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

class GLibSource final : public RunLoopSource {
public:
    GLibSource(const FndGLib& glib, RunLoop& loop)
        : m_glib(glib)
        , m_context(glib.g_main_context_default())
        , m_loop(loop)
        , m_stopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
        , m_watcher([this] { watch(); })
    {
    }

    ~GLibSource() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_condition.notify_all();
        signalStop();
        m_watcher.join();
        ::close(m_stopFd);
    }

    bool dispatch() override
    {
        int iterations = 0;
        while (iterations < glibIterationsPerTurn && m_glib.g_main_context_iteration(m_context, 0))
            ++iterations;
        return iterations > 0;
    }

    double prepareToWait() override
    {
        if (!m_glib.g_main_context_acquire(m_context))
            return 0;
        m_acquired = true;
        int priority = 0;
        if (m_glib.g_main_context_prepare(m_context, &priority)) {
            // Something is ready now: no wait; finishWait dispatches it.
            m_priority = priority;
            m_fds.clear();
            m_ready = true;
            return 0;
        }
        m_ready = false;
        m_priority = priority;
        int timeout = -1;
        int count = m_glib.g_main_context_query(m_context, priority, &timeout, m_fds.data(), static_cast<int>(m_fds.size()));
        if (count > static_cast<int>(m_fds.size())) {
            m_fds.resize(count);
            count = m_glib.g_main_context_query(m_context, priority, &timeout, m_fds.data(), count);
        }
        m_fds.resize(count);
        for (auto& fd : m_fds)
            fd.revents = 0;
        {
            std::lock_guard lock(m_mutex);
            m_polling = m_fds;
            m_armed = true;
            m_done = false;
        }
        m_condition.notify_all();
        return timeout < 0 ? -1.0 : timeout / 1000.0;
    }

    void finishWait() override
    {
        if (!m_acquired)
            return;
        if (!m_ready) {
            signalStop();
            std::unique_lock lock(m_mutex);
            m_condition.wait(lock, [this] { return m_done; });
            m_armed = false;
            m_fds = m_polling;
            lock.unlock();
            std::uint64_t count = 0;
            [[maybe_unused]] auto ignored = ::read(m_stopFd, &count, sizeof(count));
        }
        if (m_glib.g_main_context_check(m_context, m_priority, m_fds.data(), static_cast<int>(m_fds.size())))
            m_glib.g_main_context_dispatch(m_context);
        m_glib.g_main_context_release(m_context);
        m_acquired = false;
    }

private:
    void signalStop()
    {
        std::uint64_t one = 1;
        [[maybe_unused]] auto ignored = ::write(m_stopFd, &one, sizeof(one));
    }

    // The watcher thread: polls the descriptors of an armed wait, wakes the loop when one is
    // ready, and reports the poll's result once stopped.
    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_condition.wait(lock, [this] { return m_quit || (m_armed && !m_done); });
            if (m_quit)
                return;
            std::vector<pollfd> fds;
            for (auto& fd : m_polling)
                fds.push_back({ fd.fd, static_cast<short>(fd.events), 0 });
            fds.push_back({ m_stopFd, POLLIN, 0 });
            lock.unlock();
            for (;;) {
                int result = ::poll(fds.data(), fds.size(), -1);
                if (result > 0 || (result < 0 && errno != EINTR))
                    break;
            }
            bool stopped = fds.back().revents != 0;
            lock.lock();
            for (size_t i = 0; i < m_polling.size(); ++i)
                m_polling[i].revents = static_cast<unsigned short>(fds[i].revents);
            if (!stopped) {
                // Wake the loop, then wait for it to stop the watch.
                lock.unlock();
                m_loop.wake();
                for (;;) {
                    pollfd stop { m_stopFd, POLLIN, 0 };
                    int result = ::poll(&stop, 1, -1);
                    if (result > 0 || (result < 0 && errno != EINTR))
                        break;
                }
                lock.lock();
            }
            m_done = true;
            m_condition.notify_all();
        }
    }

    const FndGLib& m_glib;
    FndGMainContext* m_context;
    RunLoop& m_loop;
    int m_stopFd;
    bool m_acquired { false };
    bool m_ready { false };
    int m_priority { 0 };
    std::vector<FndGPollFD> m_fds;

    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::vector<FndGPollFD> m_polling;
    bool m_armed { false };
    bool m_done { true };
    bool m_quit { false };
    std::thread m_watcher;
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
    auto source = std::make_shared<GLibSource>(*glib, loop);
    fndGLibSource = source;
    fndGLibLoop = &loop;
    loop.addSource(std::move(source));
    return true;
}

}
