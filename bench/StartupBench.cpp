#include "app/ClientLaunch.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/FontConfig.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Clock.h"
#include "sandbox/Server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The sandbox on loopback, started once for every start-up benchmark, and the client's settings
// for it, as scripts/run writes them into its settings file. With `startTime` (seconds since
// 1970) its clock starts there and moves on with real time, as scripts/run starts it for a tour.
struct StartupSandbox {
    explicit StartupSandbox(std::optional<std::int64_t> startTime = std::nullopt)
    {
        if (startTime) {
            auto started = std::chrono::steady_clock::now();
            server.clock().follow([start = *startTime, started] {
                return start
                    + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                          .count();
            });
        }
        Sandbox::Server::Options options;
        options.folder = std::filesystem::path(ZENTHO_SOURCE_DIR) / "sandbox";
        server.start(options);
        settings = server.clientSettings();
        std::string pattern = (std::filesystem::temp_directory_path() / "zentho-startup-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            root = pattern;
        settingsFile = root / "sandbox-config.json";
        std::ofstream(settingsFile) << settings.dump();
    }
    ~StartupSandbox()
    {
        server.stop();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A data folder no start has used yet.
    std::filesystem::path newDataDir() { return root / ("data-" + std::to_string(++starts)); }

    static StartupSandbox& shared()
    {
        static StartupSandbox sandbox;
        return sandbox;
    }

    Sandbox::Server server;
    Fnd::Json settings;
    std::filesystem::path root;
    std::filesystem::path settingsFile;
    int starts { 0 };
};

// Starts a program in a new process (spawn: fork and exec) and reads its standard output. The wall time in
// seconds from the fork to its first line (or, when `toExit`, to its end; -1 when it failed),
// to its second line (the client's line that its loop went idle after the first frame; its end
// when it printed none), to its end, and what it printed.
struct StartupRun {
    double seconds { -1 };
    double secondLineSeconds { -1 };
    double exitSeconds { -1 };
    std::string output;
};

StartupRun startupRun(const std::vector<std::string>& arguments, bool toExit)
{
    StartupRun run;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    // posix_spawn, not a plain fork: copying this large process's page tables would be timed too.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::vector<std::chrono::steady_clock::time_point> lineTimes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        auto now = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n')
                lineTimes.push_back(now);
        }
        run.output.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    if (spawned == 0)
        ::waitpid(child, &status, 0);
    auto exit = std::chrono::steady_clock::now();
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    auto since = [&](std::chrono::steady_clock::time_point end) {
        return std::chrono::duration<double>(end - start).count();
    };
    run.exitSeconds = since(exit);
    run.secondLineSeconds = lineTimes.size() >= 2 ? since(lineTimes[1]) : run.exitSeconds;
    if (toExit)
        run.seconds = run.exitSeconds;
    else if (!lineTimes.empty())
        run.seconds = since(lineTimes[0]);
    return run;
}

// The number in the client's "..., N shared libraries loaded".
double startupLibraryCount(const std::string& output)
{
    auto end = output.find(" shared libraries");
    auto begin = end == std::string::npos ? end : output.rfind(' ', end - 1);
    if (begin == std::string::npos)
        return 0;
    return std::atof(output.substr(begin + 1, end - begin - 1).c_str());
}

// The number in the client's "..., longest turn T ms" (its loop's longest turn after the first
// frame); -1 when it printed none.
double startupLongestTurn(const std::string& output)
{
    auto mark = output.find("longest turn ");
    return mark == std::string::npos ? -1 : std::atof(output.c_str() + mark + 13);
}

// Runs `arguments` once per iteration and reports the wall time of each (manual time).
void startupProcessRuns(benchmark::State& state, const std::vector<std::string>& arguments, bool toExit)
{
    for (auto _ : state) {
        auto run = startupRun(arguments, toExit);
        if (run.seconds < 0) {
            state.SkipWithError(("failed: " + arguments.front()).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        if (!toExit)
            state.counters["libraries"] = startupLibraryCount(run.output);
    }
}

// Runs ours and the baseline's `arguments` in turn, once each per iteration, so both see the same
// load: the time is ours, the counters the baseline's time and ours over it.
void startupPairRuns(benchmark::State& state, const std::vector<std::string>& ours,
    const std::vector<std::string>& baseline, bool toExit)
{
    for (auto _ : state) {
        auto first = startupRun(ours, toExit);
        auto second = startupRun(baseline, toExit);
        if (first.seconds < 0 || second.seconds < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(first.seconds);
        state.counters["baselineMs"] = second.seconds * 1000;
        state.counters["ratio"] = first.seconds / second.seconds;
    }
}

double startupMinimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// A quantile of a list (between the two nearest values).
double startupQuantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    double position = fraction * static_cast<double>(values.size() - 1);
    auto below = static_cast<size_t>(position);
    size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

// Fifteen runs (or `runs`), one process each, reported as their median, mean, minimum and
// quartiles (q1, q3: the spread of the time and of each counter, a pair's ratio too).
void startupProcessBenchmark(benchmark::internal::Benchmark* bench, int runs)
{
    bench->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(runs)
        ->ComputeStatistics("min", startupMinimum)
        ->ComputeStatistics("q1", [](const std::vector<double>& values) { return startupQuantile(values, 0.25); })
        ->ComputeStatistics("q3", [](const std::vector<double>& values) { return startupQuantile(values, 0.75); })
        ->ReportAggregatesOnly();
}
void startupProcessBenchmark(benchmark::internal::Benchmark* bench) { startupProcessBenchmark(bench, 15); }

}

// Start-up to the first frame in this process: a fresh data folder and Environment on the real
// clock, the platform's launch of the client against the sandbox and the window rendered into
// memory at 2x before the loop's first turn, as the desktop window draws its first frame. Only
// the first start pays the font set-up, and none the loading of the program.
static void startupToFirstFrame(benchmark::State& state)
{
    auto& sandbox = StartupSandbox::shared();
    for (auto _ : state) {
        state.PauseTiming();
        auto dataDir = sandbox.newDataDir();
        state.ResumeTiming();

        auto environment = std::make_unique<Fnd::Environment>(Fnd::Environment::Options {
            .dataDir = dataDir,
            .resourceDir = std::filesystem::path(ZENTHO_SOURCE_DIR) / "resources",
            .clock = Fnd::Environment::ClockKind::Real,
        });
        for (const auto& [key, value] : sandbox.settings.entries())
            environment->get<Fnd::Config>().set(key, value);
        auto window = ZenthoApp::ClientLaunch::launch(*environment);
        Gfx::Bitmap frame = UI::ScreenRenderer::render(*window, 2);
        benchmark::DoNotOptimize(frame.data());

        state.PauseTiming();
        // The launch's requests finish before the next start, outside the measured time.
        Fnd::RunLoop::main().runUntilIdle();
        window.reset();
        environment.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(startupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A first-frame start of `client` against the sandbox: the first start in a new data folder, or
// (`returning`) a later one in a folder of the client's own that one start has used already.
std::vector<std::string> startupFirstFrameArguments(const std::string& client, bool returning)
{
    auto& sandbox = StartupSandbox::shared();
    auto arguments = [&](const std::filesystem::path& dataDir) {
        return std::vector<std::string> { client, "--first-frame", "--data-dir", dataDir.string(), "--config",
            sandbox.settingsFile.string() };
    };
    if (!returning)
        return arguments(sandbox.newDataDir());
    auto dataDir = sandbox.root / ("returning-" + std::to_string(std::hash<std::string>()(client)));
    if (!std::filesystem::exists(dataDir))
        startupRun(arguments(dataDir), true);
    return arguments(dataDir);
}

// What a user waits for: a new process of the client (`zentho --first-frame`) against the
// sandbox, from the spawn to its line that the first frame is rendered; a first start, and a
// returning one. The counter is the number of shared libraries the process had loaded by then.
static void coldStartToFirstFrame(benchmark::State& state)
{
    startupProcessRuns(state, startupFirstFrameArguments(ZENTHO_CLIENT_BINARY, state.range(0) == 1), false);
}
BENCHMARK(coldStartToFirstFrame)->ArgName("returning")->Arg(0)->Arg(1)->Apply(startupProcessBenchmark);

// Quartiles of a list of times: the first, the median and the third.
struct StartupQuartiles {
    double first { 0 };
    double median { 0 };
    double third { 0 };
};
StartupQuartiles startupQuartiles(const std::vector<double>& values)
{
    return { startupQuantile(values, 0.25), startupQuantile(values, 0.5), startupQuantile(values, 0.75) };
}

// The client's first frame against the floor of its stack: `startup_floor`, a program that draws
// one line of text with cairo and pango into a frame of the same size (a new process too).
// One iteration runs 21 pairs in turn (client, then floor), so both meet the same load; the time
// is the client's median, the counters the medians in ms (clientMs, floorMs), their ratio and
// the quartiles of each (Q1, Q3): the run's spread. The whole process beside it: the client from
// the spawn to its line that the loop went idle after the first frame (idleMs, idleQ1, idleQ3;
// an older client without that line to its end) against the floor to its end (floorExitMs), and
// their ratio (idleRatio); the median and the largest of the client's longest loop turn after the
// first frame (longestTurnMs, longestTurnMax). A first start, and a returning one.
void startupAgainstFloorRuns(benchmark::State& state, const std::string& clientBinary)
{
    constexpr int pairs = 21;
    bool returning = state.range(0) == 1;
    for (auto _ : state) {
        std::vector<double> client;
        std::vector<double> floor;
        std::vector<double> clientIdle;
        std::vector<double> floorExit;
        std::vector<double> longestTurn;
        for (int i = 0; i < pairs; ++i) {
            auto ours = startupRun(startupFirstFrameArguments(clientBinary, returning), false);
            auto base = startupRun({ ZENTHO_FLOOR_BINARY }, false);
            if (ours.seconds < 0 || base.seconds < 0) {
                state.SkipWithError("a run failed");
                return;
            }
            client.push_back(ours.seconds * 1000);
            floor.push_back(base.seconds * 1000);
            clientIdle.push_back(ours.secondLineSeconds * 1000);
            floorExit.push_back(base.exitSeconds * 1000);
            longestTurn.push_back(startupLongestTurn(ours.output));
        }
        auto ours = startupQuartiles(client);
        auto base = startupQuartiles(floor);
        state.SetIterationTime(ours.median / 1000);
        state.counters["clientMs"] = ours.median;
        state.counters["clientQ1"] = ours.first;
        state.counters["clientQ3"] = ours.third;
        state.counters["floorMs"] = base.median;
        state.counters["floorQ1"] = base.first;
        state.counters["floorQ3"] = base.third;
        state.counters["ratio"] = ours.median / base.median;
        auto idle = startupQuartiles(clientIdle);
        auto baseExit = startupQuartiles(floorExit);
        state.counters["idleMs"] = idle.median;
        state.counters["idleQ1"] = idle.first;
        state.counters["idleQ3"] = idle.third;
        state.counters["floorExitMs"] = baseExit.median;
        state.counters["idleRatio"] = idle.median / baseExit.median;
        state.counters["longestTurnMs"] = startupQuartiles(longestTurn).median;
        state.counters["longestTurnMax"] = *std::max_element(longestTurn.begin(), longestTurn.end());
    }
}
void startupFloorBenchmark(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("returning")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}
static void startAgainstFloor(benchmark::State& state) { startupAgainstFloorRuns(state, ZENTHO_CLIENT_BINARY); }
BENCHMARK(startAgainstFloor)->Apply(startupFloorBenchmark);

// Process start to `main`: `zentho --help` from the spawn to its end, beside `/bin/true` in the
// same run. The counter is the number of shared libraries the loader maps before `main`.
static void timeToMainHelp(benchmark::State& state)
{
    startupProcessRuns(state, { ZENTHO_CLIENT_BINARY, "--help" }, true);
    // What the loader maps before `main`, as ldd lists it (files only, the loader too).
    static const double loaded = [] {
        auto trace = startupRun({ "/usr/bin/env", "LD_TRACE_LOADED_OBJECTS=1", ZENTHO_CLIENT_BINARY }, true);
        std::string_view text = trace.output;
        double count = 0;
        for (size_t at = 0; at < text.size();) {
            size_t end = std::min(text.find('\n', at), text.size());
            if (text.substr(at, end - at).find('/') != std::string_view::npos)
                ++count;
            at = end + 1;
        }
        return count;
    }();
    state.counters["libraries"] = loaded;
}
static void timeToMainBinTrue(benchmark::State& state) { startupProcessRuns(state, { "/bin/true" }, true); }
BENCHMARK(timeToMainHelp)->Apply(startupProcessBenchmark);
BENCHMARK(timeToMainBinTrue)->Apply(startupProcessBenchmark);

// The first font set-up of a process: the private font configuration made over the pinned
// faces, reading every face from its file (`read`, as a first start does) or from the cache a
// start before wrote (`cached`). Pango opens a face only when text first needs it.
static void fontSetUp(benchmark::State& state)
{
    bool cached = state.range(0) == 1;
    auto cacheFile = StartupSandbox::shared().root / "Caches" / "fonts";
    if (cached)
        Gfx::FontConfig warm(cacheFile);
    for (auto _ : state) {
        Gfx::FontConfig fonts(cached ? cacheFile : std::filesystem::path());
        if (fonts.facesRead() != (cached ? 0 : static_cast<int>(Gfx::FontConfig::faces().size())))
            state.SkipWithError("unexpected faces read");
    }
}
BENCHMARK(fontSetUp)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peak resident memory the tour printed after step `step` (its "NN-name.png (peak
// resident X MB, Y MB without the web and video libraries)" line: Y, to which the aims apply, or
// X from a build that prints no Y), or after its last step when `step` is 0; -1 when it printed none.
double startupTourPeakAfter(const std::string& output, int step)
{
    double peak = -1;
    char number[8];
    std::snprintf(number, sizeof number, "/%02d-", step);
    for (size_t at = 0; at < output.size();) {
        size_t end = std::min(output.find('\n', at), output.size());
        std::string_view line = std::string_view(output).substr(at, end - at);
        at = end + 1;
        auto mark = line.find("(peak resident ");
        if (mark == std::string_view::npos || (step > 0 && line.find(number) == std::string_view::npos))
            continue;
        auto figures = line.substr(mark + 15);
        auto comma = figures.find(", ");
        if (comma != std::string_view::npos && figures.find(" MB without", comma) != std::string_view::npos)
            figures = figures.substr(comma + 2);
        peak = std::atof(std::string(figures).c_str());
    }
    return peak;
}

// The memory of a run: `zentho --tour` (every step renders and writes its screenshot) against a
// sandbox of its own, started for it at the tour's time as scripts/run starts it, in a new data
// folder: a used sandbox or folder would leave steps with nothing to do. Its peak resident set
// without the web and video libraries as the tour prints it, after step 15 (counter
// peakAfterStep15MB) and after the last step (endMB), the growth between the two (growthMB), and
// the whole process's at the end (peakRssMB, from /usr/bin/time, which writes it into a file; a
// spawned process's own maximum from getrusage is no use: the kernel counts the memory of the
// process it was started from, this large one, in it); the time is the whole run's. Without a
// display the tour shows no web pages: run it under xvfb-run as scripts/run does.
void startupTourRuns(benchmark::State& state, const std::string& binary)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto sandbox = std::make_unique<StartupSandbox>(static_cast<std::int64_t>(Fnd::Clock::defaultVirtualWallTime));
        auto dataDir = sandbox->newDataDir();
        auto peakFile = sandbox->root / "peak-kb.txt";
        std::vector<std::string> arguments { "/usr/bin/time", "--quiet", "--format=%M",
            "--output=" + peakFile.string(), binary, "--tour", (dataDir / "tour").string(), "--data-dir",
            dataDir.string(), "--config", sandbox->settingsFile.string() };
        state.ResumeTiming();
        auto run = startupRun(arguments, true);
        if (run.seconds < 0) {
            state.SkipWithError(("failed: " + binary).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        std::ifstream peak(peakFile);
        double kilobytes = 0;
        peak >> kilobytes;
        double afterStep15 = startupTourPeakAfter(run.output, 15);
        double atEnd = startupTourPeakAfter(run.output, 0);
        state.counters["peakRssMB"] = kilobytes / 1024;
        state.counters["peakAfterStep15MB"] = afterStep15;
        state.counters["endMB"] = atEnd;
        state.counters["growthMB"] = afterStep15 < 0 || atEnd < 0 ? -1 : atEnd - afterStep15;
    }
}
void startupTourBenchmark(benchmark::internal::Benchmark* bench) { startupProcessBenchmark(bench, 3); }
static void tourPeakMemory(benchmark::State& state) { startupTourRuns(state, ZENTHO_CLIENT_BINARY); }
BENCHMARK(tourPeakMemory)->Apply(startupTourBenchmark);

// With ZENTHO_STARTUP_BASELINE naming another build of the client (an older one, with
// --first-frame): its cold start and process start to `main` run in turn with ours (counters
// baselineMs and ratio), its start against the floor, and its tour's memory after ours.
[[maybe_unused]] static const bool startupBaselineRegistered = [] {
    const char* baseline = std::getenv("ZENTHO_STARTUP_BASELINE");
    if (!baseline || !*baseline)
        return false;
    std::string binary = baseline;
    benchmark::RegisterBenchmark("coldStartToFirstFrameAgainstBaseline",
        [binary](benchmark::State& state) {
            bool returning = state.range(0) == 1;
            startupPairRuns(state, startupFirstFrameArguments(ZENTHO_CLIENT_BINARY, returning),
                startupFirstFrameArguments(binary, returning), false);
        })
        ->ArgName("returning")
        ->Arg(0)
        ->Arg(1)
        ->Apply(startupProcessBenchmark);
    benchmark::RegisterBenchmark("startAgainstFloorBaseline",
        [binary](benchmark::State& state) { startupAgainstFloorRuns(state, binary); })
        ->Apply(startupFloorBenchmark);
    benchmark::RegisterBenchmark("timeToMainHelpAgainstBaseline", [binary](benchmark::State& state) {
        startupPairRuns(state, { ZENTHO_CLIENT_BINARY, "--help" }, { binary, "--help" }, true);
    })->Apply(startupProcessBenchmark);
    benchmark::RegisterBenchmark("tourPeakMemoryBaseline", [binary](benchmark::State& state) {
        startupTourRuns(state, binary);
    })->Apply(startupTourBenchmark);
    return true;
}();
