#include "platform/foundation/GLibMainContext.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Waiter.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

// GLib's own calls, looked up in the library the context loaded.
struct TestGLib {
    using SourceFunc = int (*)(void*);
    using FdFunc = int (*)(int, int, void*);
    unsigned (*timeoutAdd)(unsigned, SourceFunc, void*) = nullptr;
    unsigned (*idleAdd)(SourceFunc, void*) = nullptr;
    unsigned (*unixFdAdd)(int, int, FdFunc, void*) = nullptr;
    void* (*contextDefault)() = nullptr;
    int (*acquire)(void*) = nullptr;
    void (*release)(void*) = nullptr;
    int (*sourceRemove)(unsigned) = nullptr;

    TestGLib()
    {
        void* library = ::dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return;
        timeoutAdd = reinterpret_cast<decltype(timeoutAdd)>(::dlsym(library, "g_timeout_add"));
        idleAdd = reinterpret_cast<decltype(idleAdd)>(::dlsym(library, "g_idle_add"));
        unixFdAdd = reinterpret_cast<decltype(unixFdAdd)>(::dlsym(library, "g_unix_fd_add"));
        contextDefault = reinterpret_cast<decltype(contextDefault)>(::dlsym(library, "g_main_context_default"));
        acquire = reinterpret_cast<decltype(acquire)>(::dlsym(library, "g_main_context_acquire"));
        release = reinterpret_cast<decltype(release)>(::dlsym(library, "g_main_context_release"));
        sourceRemove = reinterpret_cast<decltype(sourceRemove)>(::dlsym(library, "g_source_remove"));
    }
};

struct Fired {
    bool done { false };
    std::thread::id thread;
};

int testGLibFire(void* data)
{
    auto* fired = static_cast<Fired*>(data);
    fired->done = true;
    fired->thread = std::this_thread::get_id();
    return 0;
}

int testGLibFdFire(int fd, int, void* data)
{
    char byte;
    [[maybe_unused]] auto ignored = ::read(fd, &byte, 1);
    return testGLibFire(data);
}

class GLibMainContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(Fnd::GLibMainContext::attach(loop, &error)) << error;
        ASSERT_TRUE(Fnd::GLibMainContext::attach(loop));
        ASSERT_TRUE(glib.timeoutAdd && glib.idleAdd && glib.unixFdAdd && glib.contextDefault && glib.acquire && glib.release
            && glib.sourceRemove);
    }

    // Real seconds runUntil took to see `fired`.
    double waitFor(const Fired& fired)
    {
        auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(loop.runUntil([&] { return fired.done; }, TestSupport::realWait()));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    TestSupport::TestEnvironment test;
    Fnd::RunLoop& loop { test.env().get<Fnd::RunLoop>() };
    TestGLib glib;
};

// The loop waits for GLib's timeout, not for its own limit, and runs it on the main thread.
TEST_F(GLibMainContextTest, TimeoutsEndTheWaitAndRunOnTheMainThread)
{
    Fired fired;
    glib.timeoutAdd(100, &testGLibFire, &fired);
    double took = waitFor(fired);
    EXPECT_GE(took, 0.09);
    EXPECT_LT(took, TestSupport::realWait(0.1));
    EXPECT_EQ(fired.thread, std::this_thread::get_id());
}

// A descriptor GLib watches wakes the waiting loop; so does a source added from another thread.
TEST_F(GLibMainContextTest, ReadyDescriptorsAndOtherThreadsWakeTheLoop)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    Fired byFd;
    glib.unixFdAdd(pipeFds[0], 1 /* G_IO_IN */, &testGLibFdFire, &byFd);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        [[maybe_unused]] auto ignored = ::write(pipeFds[1], "x", 1);
    });
    EXPECT_LT(waitFor(byFd), TestSupport::realWait(0.1));
    writer.join();
    EXPECT_EQ(byFd.thread, std::this_thread::get_id());

    Fired byIdle;
    std::thread adder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        glib.idleAdd(&testGLibFire, &byIdle);
    });
    EXPECT_LT(waitFor(byIdle), TestSupport::realWait(0.1));
    adder.join();
    EXPECT_EQ(byIdle.thread, std::this_thread::get_id());
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

// However many descriptors GLib watches (fewer, as many as and more than the room the loop keeps
// for them), the loop takes them all into its wait (a timeout's wait) and polls each.
TEST_F(GLibMainContextTest, EveryWatchedDescriptorIsPolled)
{
    for (int count : { 5, 6, 7, 8, 9, 10, 20 }) {
        SCOPED_TRACE(count);
        std::vector<std::array<int, 2>> pipes(static_cast<std::size_t>(count));
        std::vector<unsigned> sources;
        std::vector<Fired> fired(pipes.size());
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            ASSERT_EQ(::pipe(pipes[i].data()), 0);
            sources.push_back(glib.unixFdAdd(pipes[i][0], 1 /* G_IO_IN */, &testGLibFdFire, &fired[i]));
        }
        Fired timeout;
        glib.timeoutAdd(10, &testGLibFire, &timeout);
        EXPECT_TRUE(loop.runUntil([&] { return timeout.done; }, TestSupport::realWait()));
        [[maybe_unused]] auto ignored = ::write(pipes.back()[1], "x", 1);
        EXPECT_TRUE(loop.runUntil([&] { return fired.back().done; }, TestSupport::realWait()));
        for (std::size_t i = 0; i + 1 < pipes.size(); ++i) {
            EXPECT_FALSE(fired[i].done);
            glib.sourceRemove(sources[i]);
        }
        for (auto& pipe : pipes) {
            ::close(pipe[0]);
            ::close(pipe[1]);
        }
    }
}

// A loop run inside a wait of the loop: what GLib asks for in it (a timeout) fires there.
struct NestedRun {
    Fnd::RunLoop* loop;
    const TestGLib* glib;
    bool ran { false };
    bool innerFired { false };

    void run()
    {
        if (ran)
            return;
        ran = true;
        Fired inner;
        glib->timeoutAdd(10, &testGLibFire, &inner);
        innerFired = loop->runUntil([&] { return inner.done; }, TestSupport::realWait());
    }
};

int testGLibRunNested(void* data)
{
    static_cast<NestedRun*>(data)->run();
    return 0;
}

// Runs the nested loop from its first wait, as the window's event handling may while the loop
// waits (a modal answer asked for on a click).
class NestingWaiter : public Fnd::Waiter {
public:
    explicit NestingWaiter(NestedRun& nested)
        : m_nested(nested)
    {
    }
    void wait(double seconds, std::span<pollfd> descriptors) override
    {
        m_nested.run();
        Fnd::Waiter::wait(seconds, descriptors);
    }

private:
    NestedRun& m_nested;
};

// A loop run from inside the loop (from a GLib callback, or from the waiter while the loop
// waits) still runs GLib's sources; once every loop is done the main thread holds GLib's
// context no longer, so another thread can take it.
TEST_F(GLibMainContextTest, NestedLoopsRunGLibAndLeaveTheContextFree)
{
    auto otherThreadCanAcquire = [&] {
        bool acquired = false;
        std::thread other([&] {
            acquired = glib.acquire(glib.contextDefault());
            if (acquired)
                glib.release(glib.contextDefault());
        });
        other.join();
        return acquired;
    };

    NestedRun fromCallback { &loop, &glib };
    glib.idleAdd(&testGLibRunNested, &fromCallback);
    EXPECT_TRUE(loop.runUntil([&] { return fromCallback.ran; }, TestSupport::realWait()));
    EXPECT_TRUE(fromCallback.innerFired);
    EXPECT_TRUE(otherThreadCanAcquire());

    NestedRun fromWaiter { &loop, &glib };
    loop.setWaiter(std::make_shared<NestingWaiter>(fromWaiter));
    Fired after;
    glib.timeoutAdd(20, &testGLibFire, &after);
    waitFor(after);
    loop.setWaiter(nullptr);
    EXPECT_TRUE(fromWaiter.ran);
    EXPECT_TRUE(fromWaiter.innerFired);
    EXPECT_TRUE(otherThreadCanAcquire());
}

}

namespace {

// What GLib and the libraries over it log (GTK, GIO, the web engine) is kept in the client's
// log file, never shown on the terminal, which is the client's own warnings and errors.
TEST(GLibMainContextLog, LibraryMessagesGoToTheLogFileNotTheTerminal)
{
    TestSupport::TestEnvironment environment;
    ASSERT_TRUE(Fnd::GLibMainContext::attach(environment.env().get<Fnd::RunLoop>()));
    void* library = ::dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(library);
    auto gLog = reinterpret_cast<void (*)(const char*, int, const char*, ...)>(::dlsym(library, "g_log"));
    ASSERT_TRUE(gLog);
    auto file = environment.root() / "client.log";
    ASSERT_TRUE(Fnd::Log::openFile(file.string()));
    testing::internal::CaptureStderr();
    constexpr int critical = 1 << 3, warning = 1 << 4; // G_LOG_LEVEL_CRITICAL, G_LOG_LEVEL_WARNING
    gLog("Gtk", warning, "%s", "a library's warning");
    gLog("GLib-GIO", critical, "%s", "a library's critical");
    Fnd::Log::flush();
    std::string terminal = testing::internal::GetCapturedStderr();
    Fnd::Log::closeFile();
    std::ifstream in(file);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(terminal.find("a library's"), std::string::npos) << terminal;
    EXPECT_NE(kept.find("Gtk: a library's warning"), std::string::npos) << kept;
    EXPECT_NE(kept.find("GLib-GIO: a library's critical"), std::string::npos) << kept;
}

}
