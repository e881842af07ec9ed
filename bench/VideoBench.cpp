// The player over libmpv (no sound) reading the sandbox's clips on loopback through the
// platform's HTTP client: the time from play to the first decoded picture, the main thread's
// time per picture while a clip plays (drawn by mpv into memory, then the Video tab's band
// rendered at 2x with it), and the resident memory after ten clips played one after another
// (with the part of it that is not the libraries' pages).

#include "bench/BenchSandbox.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <string>

#include <time.h>
#include <unistd.h>

namespace {

// Real seconds a clip may take to report.
constexpr double benchVideoDeadline = 20;

// The sandbox with the null audio output; the clips by number (101 to 104 are real files).
struct BenchVideo : BenchSandbox {
    explicit BenchVideo(const std::string& name)
        : BenchSandbox(name)
    {
        environment.get<Fnd::Config>().set("video.audioOutput", "null");
    }
    std::string clip(int index) const
    {
        return "https://" + std::string(Sandbox::Hosts::web) + ":" + std::to_string(server.ports().tls) + "/video/"
            + std::to_string(101 + index % 4) + ".mp4";
    }
    Fnd::RunLoop& loop() { return environment.get<Fnd::RunLoop>(); }
};

double benchThreadSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double benchResidentMB()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory of the process's mappings that are not files (its heaps, stacks and
// buffers; not the pages of its libraries, relocated data included), in MB.
double benchHeapAndStacksMB()
{
    std::ifstream in("/proc/self/smaps");
    std::string line;
    bool file = false;
    double kilobytes = 0;
    while (std::getline(in, line)) {
        // A mapping's first line: "start-end perms offset dev inode [path]".
        auto dash = line.find('-');
        if (dash != std::string::npos && dash > 0 && dash <= 16 && std::isxdigit(static_cast<unsigned char>(line[0]))
            && line.find(' ') > dash)
            file = line.find(" /") != std::string::npos;
        else if (!file && line.rfind("Rss:", 0) == 0)
            kilobytes += std::stod(line.substr(4));
    }
    return kilobytes / 1024.0;
}

// A clip played until `frames` pictures were drawn; false when it failed or took too long.
bool benchPlayFrames(BenchVideo& bench, const std::string& url, int frames)
{
    auto player = Svc::MpvVideoPlayer::make(bench.environment);
    int drawn = 0;
    player->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) { drawn += frame != nullptr; });
    player->setUrl(Fnd::Str(url));
    player->play();
    bool played = bench.loop().runUntil(
        [&] { return drawn >= frames || player->state() == Svc::VideoPlayer::State::Failed; }, benchVideoDeadline);
    return played && drawn >= frames;
}

void firstDecodedFrame(benchmark::State& state)
{
    BenchVideo bench("video-first");
    // The library is loaded by the first clip, outside the timing.
    if (!benchPlayFrames(bench, bench.clip(0), 1)) {
        state.SkipWithError("the first clip did not play");
        return;
    }
    int index = 0;
    for (auto _ : state) {
        auto player = Svc::MpvVideoPlayer::make(bench.environment);
        bool drawn = false;
        player->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) { drawn = drawn || frame; });
        player->setUrl(Fnd::Str(bench.clip(++index)));
        auto start = std::chrono::steady_clock::now();
        player->play();
        if (!bench.loop().runUntil([&] { return drawn; }, benchVideoDeadline)) {
            state.SkipWithError("no picture came");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        player.reset();
        bench.loop().runUntilIdle();
    }
}
BENCHMARK(firstDecodedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Each iteration: the main thread's CPU time over 24 pictures (one second of the clip), each
// drawn by mpv and rendered in the band at 2x, divided by the pictures drawn.
void mainThreadPerFrame(benchmark::State& state)
{
    BenchVideo bench("video-frame");
    // The Video tab's band on a 375-point screen, alone in a window of its size: the picture
    // stretched over it.
    auto window = UI::Window::make(Gfx::Rect { 0, 0, 375, 212 });
    window->makeKeyAndVisible();
    auto band = UI::ImageView::make(Gfx::Rect { 0, 0, 375, 212 });
    band->setContentMode(Gfx::ContentMode::ScaleToFill);
    window->addSubview(band);
    auto player = Svc::MpvVideoPlayer::make(bench.environment);
    int drawn = 0;
    player->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) {
        band->setImage(frame);
        UI::ScreenRenderer::render(*window, 2);
        ++drawn;
    });
    player->setUrl(Fnd::Str(bench.clip(2)));
    player->play();
    if (!bench.loop().runUntil([&] { return drawn > 0; }, benchVideoDeadline)) {
        state.SkipWithError("the clip did not play");
        return;
    }
    int total = 0;
    for (auto _ : state) {
        // A clip that ended starts again.
        if (player->state() == Svc::VideoPlayer::State::Ended)
            player->play();
        drawn = 0;
        double start = benchThreadSeconds();
        if (!bench.loop().runUntil([&] { return drawn >= 24; }, benchVideoDeadline)) {
            state.SkipWithError("the pictures stopped");
            return;
        }
        state.SetIterationTime((benchThreadSeconds() - start) / drawn);
        total += drawn;
    }
    state.counters["pictures"] = total;
}
BENCHMARK(mainThreadPerFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Ten clips one after another, each played for 24 pictures and let go, as cells leaving the
// screen let go of theirs: the resident memory after the first and after the tenth.
void memoryAfterTenClips(benchmark::State& state)
{
    BenchVideo bench("video-memory");
    const int clips = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double before = benchResidentMB();
        double heapBefore = benchHeapAndStacksMB();
        double afterFirst = 0;
        double heapAfterFirst = 0;
        for (int i = 0; i < clips; ++i) {
            if (!benchPlayFrames(bench, bench.clip(i), 24)) {
                state.SkipWithError("a clip did not play");
                return;
            }
            bench.loop().runUntilIdle();
            if (i == 0) {
                afterFirst = benchResidentMB();
                heapAfterFirst = benchHeapAndStacksMB();
            }
        }
        double afterLast = benchResidentMB();
        state.counters["resident_before_MB"] = before;
        state.counters["resident_after_1_MB"] = afterFirst;
        state.counters["resident_after_last_MB"] = afterLast;
        state.counters["growth_per_clip_KB"] = (afterLast - afterFirst) * 1024 / (clips - 1);
        // What of it is not the libraries' pages.
        state.counters["heap_stacks_before_MB"] = heapBefore;
        state.counters["heap_stacks_after_1_MB"] = heapAfterFirst;
        state.counters["heap_stacks_after_last_MB"] = benchHeapAndStacksMB();
    }
}
BENCHMARK(memoryAfterTenClips)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(10);

}
