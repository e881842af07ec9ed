// The web engine (WebKitGTK, offscreen) showing the sandbox's pages through the client's proxy
// and certificate trust, on the display the program is given (scripts/bench runs it under
// xvfb-run when there is none): the time from a web view's load of a platform page to its
// first picture drawn in the window; an H5 game's pictures per second drawn in the window at
// 2x; the client's CPU per H5 picture shown in a desktop window against a plain WebKitGTK view
// taking the same game's pictures; and the proportional set size of the client and its web
// processes after the first and the fifth opening of a game's page; and a page's first sound after
// a key, at a PulseAudio null sink, against a plain view.

#include "app/ClientLaunch.h"
#include "bench/BenchSandbox.h"
#include "bench/ThreadCpuTime.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/ui/Window.h"
#include "platform/web/HostMappingProxy.h"
#include "sandbox/Hosts.h"
#include "tests/support/PulseSoundServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Real seconds a page may take to show.
constexpr double benchWebDeadline = 30;

using BenchClock = std::chrono::steady_clock;

double benchSince(BenchClock::time_point start) { return std::chrono::duration<double>(BenchClock::now() - start).count(); }

class BenchCommits : public UI::WebNavigationDelegate {
public:
    void didCommitNavigation(UI::WebView&) override { ++commits; }
    void didFinishNavigation(UI::WebView&) override { ++finishes; }
    int commits { 0 };
    int finishes { 0 };
};

// The sandbox, the client's web engine as the app installs it, and a key window of a phone's size.
struct BenchWeb : BenchSandbox {
    explicit BenchWeb(const std::string& name)
        : BenchSandbox(name)
    {
        ZenthoApp::ClientLaunch::installWebEngine(environment, true);
        window = UI::Window::make(Gfx::Rect { 0, 0, 375, 667 });
        window->makeKeyAndVisible();
    }
    std::string page(const char* host, const std::string& path) const
    {
        return "https://" + std::string(host) + ":" + std::to_string(server.ports().tls) + path;
    }
    std::string gamePage() const { return page(Sandbox::Hosts::h5, "/play/301/index.html"); }
    Fnd::RunLoop& loop() { return Fnd::RunLoop::main(); }

    // A web view over the window on `url`, once its page finished and drew a picture after it
    // committed (when it drew that picture: `firstPicture`); null when it did not in time.
    std::shared_ptr<UI::WebView> open(const std::string& url, const UI::WebViewConfiguration& configuration = {})
    {
        auto view = UI::WebView::make(window->bounds(), configuration);
        view->setNavigationDelegate(commits);
        window->addSubview(view);
        int committed = commits->commits;
        int finished = commits->finishes;
        view->loadRequest(url);
        std::uint64_t framesAtCommit = 0;
        bool drawn = false;
        bool shown = loop().runUntil(
            [&] {
                if (commits->commits == committed)
                    return false;
                if (framesAtCommit == 0)
                    framesAtCommit = view->engineFrames() + 1;
                if (!drawn && view->engineFrames() >= framesAtCommit) {
                    drawn = true;
                    firstPicture = BenchClock::now();
                }
                return commits->finishes > finished && drawn;
            },
            benchWebDeadline);
        if (!shown) {
            view->removeFromSuperview();
            return nullptr;
        }
        UI::ScreenRenderer::render(*window, 2);
        return view;
    }

    void close(std::shared_ptr<UI::WebView>& view)
    {
        view->removeFromSuperview();
        view.reset();
        loop().runUntilIdle();
    }

    std::shared_ptr<UI::Window> window;
    std::shared_ptr<BenchCommits> commits { std::make_shared<BenchCommits>() };
    BenchClock::time_point firstPicture;
};

bool benchHasDisplay(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return true;
    state.SkipWithError("no display (run under xvfb-run -a)");
    return false;
}

// Each iteration: a new web view loads the activity page (https, through the proxy) until its
// first picture after the commit is drawn in the window. The engine's start (its first page)
// is reported apart as cold_ms.
void firstPaintOfAPlatformPage(benchmark::State& state)
{
    if (!benchHasDisplay(state))
        return;
    BenchWeb bench("web-first-paint");
    const std::string url = bench.page(Sandbox::Hosts::web, "/page/activity/spring.html");
    auto start = BenchClock::now();
    auto cold = bench.open(url);
    if (!cold) {
        state.SkipWithError("the page did not show");
        return;
    }
    state.counters["cold_ms"] = benchSince(start) * 1000;
    bench.close(cold);
    for (auto _ : state) {
        start = BenchClock::now();
        auto view = bench.open(url);
        if (!view) {
            state.SkipWithError("the page did not show");
            return;
        }
        state.SetIterationTime(benchSince(start));
        bench.close(view);
    }
}
BENCHMARK(firstPaintOfAPlatformPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The match-three game (301) in a full-window web view: each iteration, for two seconds, every
// new picture the page makes is drawn in the window at 2x; the pictures per second drawn.
void gameFramesPerSecond(benchmark::State& state)
{
    if (!benchHasDisplay(state))
        return;
    BenchWeb bench("web-game-fps");
    auto view = bench.open(bench.gamePage());
    if (!view) {
        state.SkipWithError("the game did not show");
        return;
    }
    // The page's own animation frames, counted beside the pictures that reach the window.
    view->evaluateJavaScript("window.benchFrames = 0; (function count() { ++window.benchFrames; requestAnimationFrame(count); })()");
    double pictures = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        int drawn = 0;
        while (benchSince(start) < 2) {
            std::uint64_t frames = view->engineFrames();
            bench.loop().runUntil([&] { return view->engineFrames() != frames; }, 1);
            UI::ScreenRenderer::render(*bench.window, 2);
            ++drawn;
        }
        pictures += drawn;
        seconds += benchSince(start);
    }
    state.counters["fps"] = pictures / seconds;
    double pageFrames = -1;
    view->evaluateJavaScript("window.benchFrames", [&](const Fnd::Json& result, const auto&) { pageFrames = result.doubleValue(); });
    bench.loop().runUntil([&] { return pageFrames >= 0; }, benchWebDeadline);
    state.counters["page_fps"] = pageFrames / seconds;
}
BENCHMARK(gameFramesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

// This process's CPU time (every thread), in seconds.
double benchProcessCpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct BenchPictures {
    int pictures { 0 };
    double cpuMs { 0 };
    double mainThreadCpuMs { 0 };
    // The embedder's own share: the client's events and drawing in the window, the plain view's copy.
    double ownCpuMs { 0 };
    double perPicture() const { return pictures > 0 ? cpuMs / pictures : 0; }
};

// The output of plain_web_view_floor on `url` through the client's proxy (its address, with
// credentials, goes through a pipe), trusting the sandbox's CA alone; empty when it failed.
std::string benchFloorOutput(BenchWeb& bench, const std::string& url, double warmUp, double measure, const char* mode = nullptr)
{
    std::string input = url + "\n" + bench.environment.get<Web::HostMappingProxy>().url() + "\n"
        + bench.server.caFile().string() + "\n";
    Gfx::Size size = bench.window->bounds().size;
    std::vector<std::string> arguments { ZENTHO_WEB_FLOOR_BINARY, std::to_string(int(size.width)),
        std::to_string(int(size.height)), std::to_string(warmUp), std::to_string(measure) };
    if (mode)
        arguments.push_back(mode);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return {};
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned == 0)
        (void)!::write(in[1], input.data(), input.size());
    ::close(in[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return output;
}

// The plain view's run (plain_web_view_floor) on the game's page.
BenchPictures benchPlainViewPictures(BenchWeb& bench, double warmUp, double measure)
{
    BenchPictures result;
    std::sscanf(benchFloorOutput(bench, bench.gamePage(), warmUp, measure).c_str(), "pictures %d cpu_ms %lf copy_ms %lf",
        &result.pictures, &result.cpuMs, &result.ownCpuMs);
    return result;
}

// The client's run on the same page: a game view over the window, each new picture of the page
// drawn and shown in a (hidden) desktop window at 2x, as the app shows it; counted from `warmUp`
// seconds after the page's first picture, as the plain view counts.
BenchPictures benchClientPictures(BenchWeb& bench, double warmUp, double measure)
{
    BenchPictures result;
    auto view = bench.open(bench.gamePage());
    if (!view)
        return result;
    Desk::DesktopWindow::Options options;
    options.scale = 2;
    options.hidden = true;
    std::string error;
    auto desktop = Desk::DesktopWindow::open(bench.window, options, &error);
    if (!desktop) {
        bench.close(view);
        return result;
    }
    double drawing = 0;
    auto show = [&](double seconds) {
        auto start = BenchClock::now();
        int shown = 0;
        while (benchSince(start) < seconds) {
            std::uint64_t frames = view->engineFrames();
            if (!bench.loop().runUntil([&] { return view->engineFrames() != frames; }, 1))
                continue;
            double before = threadCpuSeconds();
            desktop->pumpEvents();
            desktop->present(true);
            drawing += threadCpuSeconds() - before;
            ++shown;
        }
        return shown;
    };
    show(std::max(0.0, warmUp - benchSince(bench.firstPicture)));
    drawing = 0;
    double cpu = benchProcessCpuSeconds();
    double mainThread = threadCpuSeconds();
    result.pictures = show(measure);
    result.cpuMs = (benchProcessCpuSeconds() - cpu) * 1000;
    result.mainThreadCpuMs = (threadCpuSeconds() - mainThread) * 1000;
    result.ownCpuMs = drawing * 1000;
    desktop.reset();
    bench.close(view);
    return result;
}

// The game's pictures: the client's CPU per picture (this process, every thread: engine, drawing,
// the desktop window) against the plain view's (its process). Pairs of runs in turn (plain view,
// then client) meet the same load; the counters are their sums: ms per picture of each, their
// ratio, the client's main thread's share, each one's own work a picture beside the engine's (the
// client's events and drawing in the window, the plain view's copy), and the pictures per second
// of each. Both count from the same moment of the page's life, past its first seconds: from
// about 2.6 s to 5.7 s after its first picture the engine repaints the page's scrollbar strip
// with the game in every picture (the whole height of the view, not the game's part alone), at
// half the pictures a second, and the client's page finishes later after that picture than the
// plain view's (its sounds load; the plain view loads none).
void cpuPerGamePictureAgainstAPlainView(benchmark::State& state)
{
    if (!benchHasDisplay(state))
        return;
    BenchWeb bench("web-game-cpu");
    constexpr double warmUp = 6.5;
    constexpr double measure = 3;
    for (auto _ : state) {
        BenchPictures plain;
        BenchPictures client;
        for (int pair = 0; pair < 3; ++pair) {
            auto floor = benchPlainViewPictures(bench, warmUp, measure);
            auto ours = benchClientPictures(bench, warmUp, measure);
            if (floor.pictures == 0 || ours.pictures == 0) {
                state.SkipWithError(
                    floor.pictures == 0 ? "the plain view showed no picture" : "the client showed no picture");
                return;
            }
            plain.pictures += floor.pictures;
            plain.cpuMs += floor.cpuMs;
            client.pictures += ours.pictures;
            client.cpuMs += ours.cpuMs;
            client.mainThreadCpuMs += ours.mainThreadCpuMs;
            client.ownCpuMs += ours.ownCpuMs;
            plain.ownCpuMs += floor.ownCpuMs;
        }
        state.counters["plain_ms_per_picture"] = plain.perPicture();
        state.counters["client_ms_per_picture"] = client.perPicture();
        state.counters["client_main_ms_per_picture"] = client.mainThreadCpuMs / client.pictures;
        state.counters["client_draw_ms_per_picture"] = client.ownCpuMs / client.pictures;
        state.counters["plain_copy_ms_per_picture"] = plain.ownCpuMs / plain.pictures;
        state.counters["ratio"] = client.perPicture() / plain.perPicture();
        state.counters["plain_fps"] = plain.pictures / (3 * measure);
        state.counters["client_fps"] = client.pictures / (3 * measure);
    }
}
BENCHMARK(cpuPerGamePictureAgainstAPlainView)->Unit(benchmark::kMillisecond)->Iterations(1);

// A page's first sound: the sandbox's sound page (a short WAV in an <audio preload="auto">, played
// by Enter), open N seconds before the key; the time from the key to the first samples that are
// not silence at a PulseAudio null sink of the benchmark's own (parec on its monitor, 10 ms), in
// the plain view (plain_web_view_floor in a GTK window) and in the client (a key through the
// desktop input path), in turn; counters `plain_s`, `client_s` (their means; 99 when nothing was
// heard within N + 3 s).
void firstSoundAfterAKeyAgainstAPlainView(benchmark::State& state)
{
    if (!benchHasDisplay(state))
        return;
    using Clock = TestSupport::PulseSoundServer::Clock;
    auto folder = std::filesystem::temp_directory_path() / ("zentho-bench-sound-" + std::to_string(::getpid()));
    TestSupport::PulseSoundServer sound(folder);
    if (!sound.ready()) {
        state.SkipWithError(sound.error().c_str());
        return;
    }
    ::setenv("PULSE_SERVER", sound.address().c_str(), 1);
    BenchWeb bench("web-first-sound");
    const double open = static_cast<double>(state.range(0));
    const std::string url = bench.page(Sandbox::Hosts::h5, "/play/sound.html");
    auto heardAfter = [&](Clock::time_point key, double within) {
        bench.loop().runUntil([&] { return sound.firstSoundAfter(key).has_value(); }, within);
        auto heard = sound.firstSoundAfter(key);
        return heard ? std::chrono::duration<double>(*heard - key).count() : 99.0;
    };
    double plain = 0;
    double client = 0;
    int runs = 0;
    for (auto _ : state) {
        long long keyNs = 0;
        if (std::sscanf(benchFloorOutput(bench, url, open, open + 3, "sound").c_str(), "key_ns %lld", &keyNs) != 1) {
            state.SkipWithError("the plain view did not play the page");
            return;
        }
        plain += heardAfter(Clock::time_point(std::chrono::nanoseconds(keyNs)), 1);
        auto view = bench.open(url);
        if (!view) {
            state.SkipWithError("the client did not show the page");
            return;
        }
        bool ready = false;
        bench.loop().runUntil(
            [&] {
                view->evaluateJavaScript("window.soundReady === true", [&](const Fnd::Json& result, const auto&) { ready = result.boolValue(); });
                bench.loop().runUntil([] { return false; }, 0.1);
                return ready;
            },
            benchWebDeadline);
        bench.loop().runUntil([] { return false; }, open);
        view->becomeFirstResponder();
        Desk::InputRouter router(bench.window);
        auto key = Clock::now();
        router.pressReturn();
        client += heardAfter(key, open + 3);
        bench.close(view);
        ++runs;
    }
    state.counters["plain_s"] = plain / runs;
    state.counters["client_s"] = client / runs;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(firstSoundAfterAKeyAgainstAPlainView)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(5);

// The process and every process below it (the engine's web and network processes).
std::set<int> benchProcessTree(int root)
{
    std::set<int> tree { root };
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            std::getline(stat, line);
            // "pid (comm) state ppid ...": the command may hold spaces.
            auto close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream rest(line.substr(close + 2));
            char processState = 0;
            int parent = 0;
            rest >> processState >> parent;
            if (tree.count(parent) && tree.insert(std::stoi(name)).second)
                grew = true;
        }
    }
    return tree;
}

// Proportional set size in MB of the process tree, and how many processes it has; the client's
// own in `client` when given.
double benchTreePssMB(int* processes, double* client = nullptr)
{
    double kilobytes = 0;
    auto tree = benchProcessTree(static_cast<int>(::getpid()));
    for (int pid : tree) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        for (std::string line; std::getline(rollup, line);) {
            if (!line.starts_with("Pss:"))
                continue;
            kilobytes += std::stod(line.substr(4));
            if (client && pid == ::getpid())
                *client = std::stod(line.substr(4)) / 1024;
        }
    }
    *processes = static_cast<int>(tree.size());
    return kilobytes / 1024;
}

// The game's page opened as the player opens it (minimum font 10), played for a second and
// closed, five times: the PSS of the client and its web processes while the first and the fifth
// play, and after the last closed.
void pssAfterOpeningTheGame(benchmark::State& state)
{
    if (!benchHasDisplay(state))
        return;
    BenchWeb bench("web-pss");
    UI::WebViewConfiguration configuration;
    configuration.preferences.minimumFontSize = 10;
    configuration.preferences.javaScriptCanOpenWindowsAutomatically = false;
    const int openings = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int processes = 0;
        double before = benchTreePssMB(&processes);
        double first = 0;
        double last = 0;
        for (int i = 0; i < openings; ++i) {
            auto view = bench.open(bench.gamePage(), configuration);
            if (!view) {
                state.SkipWithError("the game did not show");
                return;
            }
            bench.loop().runUntil([] { return false; }, 1);
            double client = 0;
            (i == 0 ? first : last) = benchTreePssMB(&processes, &client);
            state.counters[i == 0 ? "client_playing_1_MB" : "client_playing_last_MB"] = client;
            state.counters["processes_playing"] = processes;
            bench.close(view);
            // The engine ends a closed page's process a little later.
            bench.loop().runUntil([] { return false; }, 1);
        }
        state.counters["pss_before_MB"] = before;
        state.counters["pss_playing_1_MB"] = first;
        state.counters["pss_playing_last_MB"] = last;
        state.counters["growth_per_opening_MB"] = (last - first) / (openings - 1);
        state.counters["pss_closed_MB"] = benchTreePssMB(&processes);
    }
}
BENCHMARK(pssAfterOpeningTheGame)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(5);

}
