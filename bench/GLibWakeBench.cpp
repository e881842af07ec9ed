// A GLib wake-up handled on the main thread: another thread makes a GLib source ready (a byte on
// a descriptor GLib watches, or an idle added from that thread) and waits for the main thread's
// callback to answer on a pipe. The same round trips through the client's run loop (GLib's
// default context attached to it, the loop run as the app runs it) and through GLib's own loop
// (g_main_loop_run on that context), in turns within one run: the wall time and the process's
// CPU time per round trip, and their ratios to GLib's own loop; back to back, and after a pause
// in which the main thread falls asleep.

#include "bench/BenchDataDir.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/GLibMainContext.h"
#include "platform/foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>

namespace {

// Round trips per loop and turn.
constexpr int glibWakeTrips = 200;

// GLib's calls the benchmark makes, from the library the context loaded.
struct GLibWakeCalls {
    using SourceFunc = int (*)(void*);
    using FdFunc = int (*)(int, int, void*);
    unsigned (*unixFdAdd)(int, int, FdFunc, void*) = nullptr;
    unsigned (*idleAdd)(SourceFunc, void*) = nullptr;
    int (*sourceRemove)(unsigned) = nullptr;
    void* (*mainLoopNew)(void*, int) = nullptr;
    void (*mainLoopRun)(void*) = nullptr;
    void (*mainLoopQuit)(void*) = nullptr;
    void (*mainLoopUnref)(void*) = nullptr;

    bool load()
    {
        void* library = ::dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            return false;
        auto find = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
            return function != nullptr;
        };
        return find(unixFdAdd, "g_unix_fd_add") && find(idleAdd, "g_idle_add") && find(sourceRemove, "g_source_remove")
            && find(mainLoopNew, "g_main_loop_new") && find(mainLoopRun, "g_main_loop_run")
            && find(mainLoopQuit, "g_main_loop_quit") && find(mainLoopUnref, "g_main_loop_unref");
    }
};

enum class GLibWakeKind { Descriptor, Idle };

double glibWakeProcessCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One side's round trips: the other thread pokes, the main thread's callback answers.
struct GLibWakeTrips {
    const GLibWakeCalls& glib;
    GLibWakeKind kind;
    int poke[2] { -1, -1 };
    int answer[2] { -1, -1 };
    std::chrono::microseconds pause;
    int answered { 0 };
    std::function<void()> finish;

    GLibWakeTrips(const GLibWakeCalls& calls, GLibWakeKind wakeKind, std::chrono::microseconds pauseBefore)
        : glib(calls)
        , kind(wakeKind)
        , pause(pauseBefore)
    {
        [[maybe_unused]] int made = ::pipe(poke) + ::pipe(answer);
    }
    ~GLibWakeTrips()
    {
        for (int fd : { poke[0], poke[1], answer[0], answer[1] })
            ::close(fd);
    }

    void reply()
    {
        char byte = 'a';
        [[maybe_unused]] auto written = ::write(answer[1], &byte, 1);
        if (++answered == glibWakeTrips && finish)
            finish();
    }
    static int fromDescriptor(int fd, int, void* data)
    {
        char byte;
        [[maybe_unused]] auto read = ::read(fd, &byte, 1);
        static_cast<GLibWakeTrips*>(data)->reply();
        return 1;
    }
    static int fromIdle(void* data)
    {
        static_cast<GLibWakeTrips*>(data)->reply();
        return 0;
    }

    // Runs the round trips while `run` drives the main thread: the wall seconds of each, from the
    // poke to the answer, and the process's CPU seconds per round trip (every thread: the poking
    // one, the main thread and any thread between them).
    template <typename Run>
    double measure(Run&& run, double& cpu)
    {
        answered = 0;
        unsigned watch = kind == GLibWakeKind::Descriptor ? glib.unixFdAdd(poke[0], 1 /* G_IO_IN */, &fromDescriptor, this) : 0;
        double wall = 0;
        std::thread other([&] {
            for (int trip = 0; trip < glibWakeTrips; ++trip) {
                // A pause lets the main thread fall asleep in its wait, as it does between events.
                if (pause.count() > 0)
                    std::this_thread::sleep_for(pause);
                auto poked = std::chrono::steady_clock::now();
                if (kind == GLibWakeKind::Descriptor) {
                    char byte = 'p';
                    [[maybe_unused]] auto written = ::write(poke[1], &byte, 1);
                } else {
                    glib.idleAdd(&fromIdle, this);
                }
                char byte;
                [[maybe_unused]] auto read = ::read(answer[0], &byte, 1);
                wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - poked).count();
            }
        });
        double cpuStart = glibWakeProcessCpuSeconds();
        run();
        other.join();
        cpu = (glibWakeProcessCpuSeconds() - cpuStart) / glibWakeTrips;
        if (watch)
            glib.sourceRemove(watch);
        return wall / glibWakeTrips;
    }
};

void glibWakeBench(benchmark::State& state, GLibWakeKind kind, std::chrono::microseconds pause)
{
    BenchDataDir dataDir("glib-wake");
    Fnd::Environment environment(
        { .dataDir = dataDir.path, .resourceDir = ZENTHO_SOURCE_DIR "/resources", .clock = Fnd::Environment::ClockKind::Real });
    auto& loop = environment.get<Fnd::RunLoop>();
    std::string error;
    GLibWakeCalls glib;
    if (!Fnd::GLibMainContext::attach(loop, &error) || !glib.load()) {
        state.SkipWithError(("GLib: " + error).c_str());
        return;
    }
    GLibWakeTrips trips(glib, kind, pause);
    void* glibLoop = glib.mainLoopNew(nullptr, 0);
    auto throughRunLoop = [&] {
        trips.finish = [&] { loop.stop(); };
        loop.run();
    };
    auto throughGLib = [&] {
        trips.finish = [&] { glib.mainLoopQuit(glibLoop); };
        glib.mainLoopRun(glibLoop);
    };
    double loopWall = 0, glibWall = 0, loopCpu = 0, glibCpu = 0;
    bool loopFirst = true;
    for (auto _ : state) {
        double wall = 0, cpu = 0;
        for (int turn = 0; turn < 2; ++turn) {
            bool loopTurn = (turn == 0) == loopFirst;
            if (loopTurn) {
                wall = trips.measure(throughRunLoop, cpu);
                loopWall += wall;
                loopCpu += cpu;
                state.SetIterationTime(wall);
            } else {
                double glibTurnCpu = 0;
                glibWall += trips.measure(throughGLib, glibTurnCpu);
                glibCpu += glibTurnCpu;
            }
        }
        loopFirst = !loopFirst;
    }
    glib.mainLoopUnref(glibLoop);
    double iterations = double(state.iterations());
    state.counters["loop_us"] = loopWall * 1e6 / iterations;
    state.counters["glib_us"] = glibWall * 1e6 / iterations;
    state.counters["ratio"] = loopWall / glibWall;
    state.counters["loop_cpu_us"] = loopCpu * 1e6 / iterations;
    state.counters["glib_cpu_us"] = glibCpu * 1e6 / iterations;
    state.counters["cpu_ratio"] = loopCpu / glibCpu;
}

// A byte on a descriptor GLib watches (g_unix_fd_add), back to back.
void BM_GLibWakeByDescriptor(benchmark::State& state) { glibWakeBench(state, GLibWakeKind::Descriptor, {}); }
// An idle added from the other thread (GLib's own wake-up of its context), back to back.
void BM_GLibWakeByIdle(benchmark::State& state) { glibWakeBench(state, GLibWakeKind::Idle, {}); }
// The same after 1 ms without events each time: the main thread asleep in its wait.
void BM_GLibWakeByDescriptorFromSleep(benchmark::State& state) { glibWakeBench(state, GLibWakeKind::Descriptor, std::chrono::milliseconds(1)); }
void BM_GLibWakeByIdleFromSleep(benchmark::State& state) { glibWakeBench(state, GLibWakeKind::Idle, std::chrono::milliseconds(1)); }

// Each iteration is 2 x 200 round trips; the time shown is the run loop's per round trip.
BENCHMARK(BM_GLibWakeByDescriptor)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_GLibWakeByIdle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_GLibWakeByDescriptorFromSleep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(BM_GLibWakeByIdleFromSleep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
}
