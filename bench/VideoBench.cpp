// The player over libmpv (no sound) reading the sandbox's clips on loopback through the
// platform's HTTP client: the time from play to the first decoded picture, the main thread's
// time per picture while a clip plays (drawn by mpv into memory, then the Video tab's band
// rendered at 2x with it), the resident memory after ten clips played one after another
// (with the part of it that is not the libraries' pages), and what one clip adds while it plays
// or is shown held after a seek (as the tour's last step shows it). Beside the player, plain
// libmpv drawing the same clip from the sandbox into memory (no client code) is the anchor of
// the CPU per picture.

#include "app/HeapSettings.h"
#include "bench/BenchSandbox.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/services/MpvLibrary.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"

#include <benchmark/benchmark.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <malloc.h>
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

double benchProcessSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time of `frames` pictures, after the first: the whole process's (mpv's threads, the
// sandbox on loopback) and the drawing thread's, in seconds a picture.
struct BenchFrameCost {
    double process { 0 };
    double thread { 0 };
};

// Plain libmpv as an application would use it, with no client code: mpv reads the clip from the
// sandbox itself (https on loopback, the web host named in the request and its certificate
// checked against the sandbox's CA, as the client checks it), decodes it without
// sound and draws each picture with its software renderer into one 64-byte aligned buffer on
// the calling thread. The options that change mpv's work are the player's.
struct BenchPlainMpv {
    mpv_handle* handle { nullptr };
    mpv_render_context* render { nullptr };
    std::mutex mutex;
    std::condition_variable woken;
    bool wake { false };

    static void wakeup(void* data)
    {
        auto* self = static_cast<BenchPlainMpv*>(data);
        std::lock_guard lock(self->mutex);
        self->wake = true;
        self->woken.notify_one();
    }
    ~BenchPlainMpv()
    {
        if (render)
            mpv_render_context_free(render);
        if (handle)
            mpv_terminate_destroy(handle);
    }

    // False when mpv cannot start or the clip fails or stops coming within the deadline.
    bool play(const std::string& url, const std::string& host, const std::string& caFile, int frames,
        BenchFrameCost& cost)
    {
        handle = mpv_create();
        if (!handle)
            return false;
        std::string hostHeader = "Host: " + host;
        std::string checkedName = "verifyhost=" + host.substr(0, host.rfind(':'));
        const std::pair<const char*, const char*> options[] = {
            { "config", "no" },
            { "terminal", "no" },
            { "vo", "libmpv" },
            { "hwdec", "no" },
            { "ao", "null" },
            { "keep-open", "yes" },
            { "idle", "yes" },
            { "cache", "yes" },
            { "demuxer-max-bytes", "8MiB" },
            { "demuxer-max-back-bytes", "1MiB" },
            { "tls-verify", "yes" },
            { "tls-ca-file", caFile.c_str() },
            { "stream-lavf-o", checkedName.c_str() },
            { "http-header-fields", hostHeader.c_str() },
        };
        for (const auto& [name, value] : options)
            mpv_set_option_string(handle, name, value);
        if (mpv_initialize(handle) < 0)
            return false;
        mpv_render_param params[] = {
            { MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW) },
            { MPV_RENDER_PARAM_INVALID, nullptr },
        };
        if (mpv_render_context_create(&render, handle, params) < 0)
            return false;
        mpv_set_wakeup_callback(handle, wakeup, this);
        mpv_render_context_set_update_callback(render, wakeup, this);
        mpv_observe_property(handle, 1, "dwidth", MPV_FORMAT_INT64);
        mpv_observe_property(handle, 2, "dheight", MPV_FORMAT_INT64);
        const char* load[] = { "loadfile", url.c_str(), nullptr };
        mpv_command_async(handle, 0, load);

        int size[2] = { 0, 0 };
        size_t stride = 0;
        std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(nullptr, &std::free);
        char format[] = "bgr0";
        int block = 0;
        int drawn = 0;
        double processStart = 0, threadStart = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(benchVideoDeadline);
        while (drawn <= frames) {
            {
                std::unique_lock lock(mutex);
                if (!woken.wait_until(lock, deadline, [&] { return wake; }))
                    return false;
                wake = false;
            }
            while (mpv_event* event = mpv_wait_event(handle, 0)) {
                if (event->event_id == MPV_EVENT_NONE)
                    break;
                if (event->event_id == MPV_EVENT_END_FILE)
                    return false;
                if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
                    auto* property = static_cast<mpv_event_property*>(event->data);
                    if (property->format == MPV_FORMAT_INT64)
                        size[event->reply_userdata - 1] = static_cast<int>(*static_cast<std::int64_t*>(property->data));
                }
            }
            if (!(mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME) || size[0] <= 0 || size[1] <= 0)
                continue;
            size_t needed = (static_cast<size_t>(size[0]) * 4 + 63) / 64 * 64;
            if (needed != stride || !buffer) {
                stride = needed;
                buffer.reset(static_cast<std::uint8_t*>(std::aligned_alloc(64, stride * static_cast<size_t>(size[1]))));
            }
            mpv_render_param frame[] = {
                { MPV_RENDER_PARAM_SW_SIZE, size },
                { MPV_RENDER_PARAM_SW_FORMAT, format },
                { MPV_RENDER_PARAM_SW_STRIDE, &stride },
                { MPV_RENDER_PARAM_SW_POINTER, buffer.get() },
                { MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block },
                { MPV_RENDER_PARAM_INVALID, nullptr },
            };
            if (mpv_render_context_render(render, frame) < 0)
                return false;
            benchmark::DoNotOptimize(buffer.get());
            if (drawn++ == 0) {
                processStart = benchProcessSeconds();
                threadStart = benchThreadSeconds();
            }
        }
        cost.process = (benchProcessSeconds() - processStart) / frames;
        cost.thread = (benchThreadSeconds() - threadStart) / frames;
        return true;
    }
};

// The client's player doing the same: the clip read through the platform's HTTP client, each
// picture drawn and handed to a frame observer that keeps it until the next.
bool benchPlayerFrameCost(BenchVideo& bench, const std::string& url, int frames, BenchFrameCost& cost)
{
    auto player = Svc::MpvVideoPlayer::make(bench.environment);
    int drawn = 0;
    double processStart = 0, threadStart = 0;
    std::shared_ptr<const Gfx::Image> shown;
    player->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) {
        shown = frame;
        if (frame && drawn++ == 0) {
            processStart = benchProcessSeconds();
            threadStart = benchThreadSeconds();
        }
    });
    player->setUrl(Fnd::Str(url));
    player->play();
    bool played = bench.loop().runUntil(
        [&] { return drawn > frames || player->state() == Svc::VideoPlayer::State::Failed; }, benchVideoDeadline);
    if (!played || drawn <= frames)
        return false;
    cost.process = (benchProcessSeconds() - processStart) / frames;
    cost.thread = (benchThreadSeconds() - threadStart) / frames;
    player.reset();
    bench.loop().runUntilIdle();
    return true;
}

double benchMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration: one clip's 48 pictures (two seconds) after its first, drawn by plain libmpv and
// by the client's player in turn; the CPU per picture of each and their ratio (the medians of
// the iterations). The process figures hold the decoding and the sandbox's serving on both sides.
void cpuPerFrameAgainstPlainLibmpv(benchmark::State& state)
{
    BenchVideo bench("video-anchor");
    std::string error;
    if (!Svc::MpvLibrary::load(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int frames = 48;
    const std::string path = "/video/103.mp4";
    const std::string plainUrl = "https://127.0.0.1:" + std::to_string(bench.server.ports().tls) + path;
    const std::string host = std::string(Sandbox::Hosts::web) + ":" + std::to_string(bench.server.ports().tls);
    const std::string clientUrl = "https://" + host + path;
    std::vector<double> plainProcess, plainThread, clientProcess, clientThread;
    for (auto _ : state) {
        BenchFrameCost plain, client;
        {
            BenchPlainMpv mpv;
            if (!mpv.play(plainUrl, host, bench.server.caFile().string(), frames, plain)) {
                state.SkipWithError("plain libmpv did not play the clip");
                return;
            }
        }
        if (!benchPlayerFrameCost(bench, clientUrl, frames, client)) {
            state.SkipWithError("the player did not play the clip");
            return;
        }
        plainProcess.push_back(plain.process);
        plainThread.push_back(plain.thread);
        clientProcess.push_back(client.process);
        clientThread.push_back(client.thread);
        state.SetIterationTime(client.process);
    }
    double plainCpu = benchMedian(plainProcess), clientCpu = benchMedian(clientProcess);
    state.counters["plain_ms"] = plainCpu * 1e3;
    state.counters["client_ms"] = clientCpu * 1e3;
    state.counters["ratio"] = clientCpu / plainCpu;
    // The drawing thread alone: mpv's software renderer, and for the client its run loop's work.
    state.counters["plain_thread_ms"] = benchMedian(plainThread) * 1e3;
    state.counters["client_thread_ms"] = benchMedian(clientThread) * 1e3;
    state.counters["thread_ratio"] = benchMedian(clientThread) / benchMedian(plainThread);
}
BENCHMARK(cpuPerFrameAgainstPlainLibmpv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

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

namespace {

// What malloc hands out, over every arena, in MB.
double benchHeapInUseMB()
{
    struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double benchPeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

// The library loaded by a first clip's two pictures, before anything is measured.
bool benchLoadedByAFirstClip(BenchVideo& bench, benchmark::State& state)
{
    if (!benchPlayFrames(bench, bench.clip(0), 2)) {
        state.SkipWithError("the first clip did not play");
        return false;
    }
    bench.loop().runUntilIdle();
    return true;
}

// Where a measure of a clip's memory starts: malloc's free pages given back, the peak reset to
// the resident memory.
struct BenchMemoryStart {
    BenchMemoryStart()
    {
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        resident = benchResidentMB();
        heapAndStacks = benchHeapAndStacksMB();
        inUse = benchHeapInUseMB();
    }
    double resident;
    double heapAndStacks;
    double inUse;
};

// How far the resident memory rises over what it was while one clip plays 48 pictures, with
// the decoder on `threads` threads (0: FFmpeg's choice, a thread per core), the library already
// loaded: the decoder's and mpv's buffers and threads, the peak that a clip adds.
void peakWhilePlaying(benchmark::State& state)
{
    BenchVideo bench("video-peak");
    bench.environment.get<Fnd::Config>().set("video.decoderThreads", state.range(0));
    if (!benchLoadedByAFirstClip(bench, state))
        return;
    std::vector<double> rises, heaps;
    int index = 0;
    for (auto _ : state) {
        BenchMemoryStart start;
        auto player = Svc::MpvVideoPlayer::make(bench.environment);
        int drawn = 0;
        double heapPeak = start.heapAndStacks;
        player->setFrameObserver([&](const std::shared_ptr<const Gfx::Image>& frame) {
            drawn += frame != nullptr;
            if (drawn % 8 == 0)
                heapPeak = std::max(heapPeak, benchHeapAndStacksMB());
        });
        player->setUrl(Fnd::Str(bench.clip(++index)));
        player->play();
        if (!bench.loop().runUntil([&] { return drawn >= 48 || player->state() == Svc::VideoPlayer::State::Failed; },
                benchVideoDeadline)
            || drawn < 48) {
            state.SkipWithError("a clip did not play");
            return;
        }
        rises.push_back(benchPeakResidentMB() - start.resident);
        heaps.push_back(heapPeak - start.heapAndStacks);
        player.reset();
        bench.loop().runUntilIdle();
    }
    std::sort(rises.begin(), rises.end());
    std::sort(heaps.begin(), heaps.end());
    state.counters["peak_rise_MB"] = rises[rises.size() / 2];
    state.counters["heap_stacks_rise_MB"] = heaps[heaps.size() / 2];
}
BENCHMARK(peakWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1)->Arg(2)->Arg(4);

// A clip shown as the tour's last step shows it: loaded held, sought to 2 s, its picture there
// drawn and kept on screen a second (real time); each iteration a new player, the library
// already loaded, malloc's mapping threshold fixed as the client's start fixes it. Medians of
// the iterations: how far the peak rose (the opening's transients included), the memory that
// is not the libraries' held with the picture on screen, and malloc's blocks held.
void peakHeldAfterSeek(benchmark::State& state)
{
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(ZenthoApp::HeapSettings::mappedBlockBytes));
    BenchVideo bench("video-held");
    if (!benchLoadedByAFirstClip(bench, state))
        return;
    using State = Svc::VideoPlayer::State;
    std::vector<double> rises, heaps, inUse;
    int index = 0;
    for (auto _ : state) {
        BenchMemoryStart start;
        auto player = Svc::MpvVideoPlayer::make(bench.environment);
        player->setUrl(Fnd::Str(bench.clip(++index)));
        player->play();
        player->pause();
        if (!bench.loop().runUntil([&] { return player->state() == State::Paused || player->state() == State::Failed; },
                benchVideoDeadline)
            || player->state() != State::Paused) {
            state.SkipWithError("a clip did not load");
            return;
        }
        bool landed = false;
        auto first = player->lastFrame();
        player->seek(2.0, [&](bool finished) { landed = finished; });
        if (!bench.loop().runUntil(
                [&] { return landed && player->lastFrame() && player->lastFrame() != first; }, benchVideoDeadline)) {
            state.SkipWithError("the sought picture did not come");
            return;
        }
        // Shown a while: what the player holds for a picture on screen.
        bench.loop().runUntil([] { return false; }, 1.0);
        inUse.push_back(benchHeapInUseMB() - start.inUse);
        heaps.push_back(benchHeapAndStacksMB() - start.heapAndStacks);
        rises.push_back(benchPeakResidentMB() - start.resident);
        player.reset();
        bench.loop().runUntilIdle();
    }
    state.counters["peak_rise_MB"] = benchMedian(rises);
    state.counters["heap_stacks_held_MB"] = benchMedian(heaps);
    state.counters["heap_in_use_MB"] = benchMedian(inUse);
}
BENCHMARK(peakHeldAfterSeek)->Unit(benchmark::kMillisecond)->Iterations(5);

}
