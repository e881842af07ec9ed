#include "platform/services/MpvVideoPlayer.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/services/MpvLibrary.h"
#include "platform/services/MpvStream.h"
#include "platform/services/VideoDiskCache.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

namespace Svc {

namespace MpvPlayerDetail {

    // The properties the player follows, by their reply number.
    enum MpvProperty : std::uint64_t { TimePos = 1, Duration, PausedForCache, EofReached, CacheTime, Width, Height };

    struct MpvObserved {
        MpvProperty id;
        const char* name;
        mpv_format format;
    };
    constexpr MpvObserved mpvObserved[] = {
        { TimePos, "time-pos", MPV_FORMAT_DOUBLE },
        { Duration, "duration", MPV_FORMAT_DOUBLE },
        { PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG },
        { EofReached, "eof-reached", MPV_FORMAT_FLAG },
        { CacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE },
        { Width, "dwidth", MPV_FORMAT_INT64 },
        { Height, "dheight", MPV_FORMAT_INT64 },
    };

    // The largest picture drawn, in pixels across; larger videos are drawn scaled down.
    constexpr int mpvLargestWidth = 1280;

    // mpv's reports (from its threads) as blocks on the main run loop: at most one of each kind
    // queued at a time, and none once the player closes it.
    struct MpvWakeups : std::enable_shared_from_this<MpvWakeups> {
        MpvWakeups(Fnd::RunLoop& loop, std::weak_ptr<MpvVideoPlayer> player)
            : loop(loop)
            , player(std::move(player))
        {
        }

        template<class Handle>
        void post(std::atomic<bool>& queued, Handle handle)
        {
            std::lock_guard lock(mutex);
            if (closed || queued.exchange(true))
                return;
            // The block keeps the flag; a block of an mpv the player let go of does nothing.
            loop.dispatchAsync([wakeups = shared_from_this(), &queued, handle] {
                queued = false;
                if (wakeups->isClosed())
                    return;
                if (auto self = wakeups->player.lock())
                    handle(*self);
            });
        }
        void close()
        {
            std::lock_guard lock(mutex);
            closed = true;
        }
        bool isClosed()
        {
            std::lock_guard lock(mutex);
            return closed;
        }

        Fnd::RunLoop& loop;
        std::weak_ptr<MpvVideoPlayer> player;
        std::mutex mutex;
        bool closed { false };
        std::atomic<bool> eventsQueued { false };
        std::atomic<bool> frameQueued { false };
    };

}

using namespace MpvPlayerDetail;

struct MpvVideoPlayer::Core {
    mpv_handle* handle { nullptr };
    mpv_render_context* render { nullptr };
    std::unique_ptr<MpvStream> stream;
    std::shared_ptr<MpvWakeups> wakeups;

    static void eventsWaiting(void* data)
    {
        static_cast<MpvWakeups*>(data)->post(
            static_cast<MpvWakeups*>(data)->eventsQueued, [](MpvVideoPlayer& player) { player.handleEvents(); });
    }
    static void frameWaiting(void* data)
    {
        static_cast<MpvWakeups*>(data)->post(
            static_cast<MpvWakeups*>(data)->frameQueued, [](MpvVideoPlayer& player) { player.drawFrame(); });
    }

    ~Core()
    {
        if (wakeups)
            wakeups->close();
        if (stream)
            stream->close();
        if (render)
            mpv_render_context_free(render);
        if (handle) {
            mpv_terminate_destroy(handle);
            // The clip's buffers go back to the system, not only to the allocator.
            ::malloc_trim(0);
        }
    }
};

std::shared_ptr<MpvVideoPlayer> MpvVideoPlayer::make(Fnd::Environment& environment)
{
    return std::make_shared<MpvVideoPlayer>(environment);
}

MpvVideoPlayer::MpvVideoPlayer(Fnd::Environment& environment)
    : m_loop(environment.get<Fnd::RunLoop>())
    , m_http(environment.get<Fnd::HttpClient>())
    , m_audioOutput(environment.get<Fnd::Config>().text("video.audioOutput"))
    , m_decoderThreads(std::clamp<std::int64_t>(environment.get<Fnd::Config>().integer("video.decoderThreads", 1), 0, 16))
    , m_cache(VideoDiskCache::of(environment))
{
}

MpvVideoPlayer::~MpvVideoPlayer() = default;

bool MpvVideoPlayer::startCore()
{
    if (m_core)
        return m_core->handle != nullptr;
    m_core = std::make_unique<Core>();
    std::string error;
    if (!MpvLibrary::load(&error)) {
        Fnd::logError("video: the player library cannot be loaded: " + error);
        return false;
    }
    mpv_handle* handle = mpv_create();
    if (!handle) {
        Fnd::logError("video: the player cannot start");
        return false;
    }
    // Nothing of mpv's own: no configuration, scripts, key bindings, terminal or downloader;
    // nothing opened but the clip (no files beside it, no references in it, no protocols of
    // the demuxer's own); frames for the render API; at the end, the last frame stays (the
    // player reports the end and may seek back). The packets read ahead are bounded (mpv's own
    // defaults hold up to 200 MiB of a long clip in memory); going back is read again from the
    // stream, whose parts the disk cache keeps.
    const std::pair<const char*, const char*> options[] = {
        { "config", "no" },
        { "load-scripts", "no" },
        { "ytdl", "no" },
        { "input-default-bindings", "no" },
        { "terminal", "no" },
        { "osc", "no" },
        // mpv's built-in scripts, each a Lua state on a thread of its own for as long as the
        // player lives, neither reachable without keys: the console (which also starts libass
        // and its font set-up for its overlay) and the statistics overlay.
        { "load-osd-console", "no" },
        { "load-stats-overlay", "no" },
        { "sub-auto", "no" },
        { "audio-file-auto", "no" },
        { "load-unsafe-playlists", "no" },
        { "access-references", "no" },
        { "demuxer-lavf-o", "protocol_whitelist=data" },
        { "vo", "libmpv" },
        { "hwdec", "no" },
        { "keep-open", "yes" },
        { "idle", "yes" },
        { "audio-fallback-to-null", "yes" },
        { "cache", "yes" },
        { "demuxer-max-bytes", "8MiB" },
        { "demuxer-max-back-bytes", "1MiB" },
    };

    for (const auto& [name, value] : options) {
        if (mpv_set_option_string(handle, name, value) < 0)
            Fnd::logWarning(std::string("video: player option ") + name + " refused");
    }
    if (!m_audioOutput.empty())
        mpv_set_option_string(handle, "ao", m_audioOutput.c_str());
    // FFmpeg's decoder by default starts a thread per core, each with its own copy of the
    // decoder's state and pictures; one decodes a clip at screen size in time, with one copy.
    std::string threads = std::to_string(m_decoderThreads);
    if (mpv_set_option_string(handle, "vd-lavc-threads", threads.c_str()) < 0)
        Fnd::logWarning("video: player option vd-lavc-threads refused");
    // What was asked before this mpv started (before the first play, or before it was let go of).
    mpv_set_option_string(handle, "mute", m_muted ? "yes" : "no");
    std::string speed = std::to_string(std::clamp(m_rate, 0.01, 100.0));
    mpv_set_option_string(handle, "speed", speed.c_str());
    if (int result = mpv_initialize(handle); result < 0) {
        Fnd::logError(std::string("video: the player cannot start: ") + mpv_error_string(result));
        mpv_terminate_destroy(handle);
        return false;
    }
    m_core->handle = handle;
    m_core->stream = std::make_unique<MpvStream>(m_loop, m_http, m_cache);
    if (!m_core->stream->registerOn(handle)) {
        Fnd::logError("video: the player takes no stream");
        return false;
    }
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW) },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    if (int result = mpv_render_context_create(&m_core->render, handle, params); result < 0) {
        Fnd::logError(std::string("video: the player cannot draw: ") + mpv_error_string(result));
        m_core->render = nullptr;
        return false;
    }
    for (const auto& property : mpvObserved)
        mpv_observe_property(handle, property.id, property.name, property.format);
    m_core->wakeups = std::make_shared<MpvWakeups>(m_loop, weak_from_this());
    mpv_set_wakeup_callback(handle, Core::eventsWaiting, m_core->wakeups.get());
    mpv_render_context_set_update_callback(m_core->render, Core::frameWaiting, m_core->wakeups.get());
    return true;
}

void MpvVideoPlayer::command(std::vector<const char*> arguments)
{
    if (!m_core || !m_core->handle)
        return;
    arguments.push_back(nullptr);
    mpv_command_async(m_core->handle, 0, arguments.data());
}

void MpvVideoPlayer::setFlag(const char* name, bool value)
{
    if (!m_core || !m_core->handle)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_core->handle, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvVideoPlayer::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (m_observer)
        m_observer(state);
}

void MpvVideoPlayer::clearLoad(bool keepPlace)
{
    m_loaded = false;
    m_fileOpened = false;
    m_firstFrameShown = false;
    m_wantsPlay = false;
    m_buffered = 0;
    m_frameBuffers.clear();
    finishSeeks(false);
    if (keepPlace)
        return;
    m_time = 0;
    m_duration = 0;
    if (m_lastFrame) {
        m_lastFrame.reset();
        if (m_frameObserver)
            m_frameObserver(nullptr);
    }
}

void MpvVideoPlayer::setUrl(const Fnd::Str& url)
{
    if (m_loaded || m_state == State::Loading)
        command({ "stop" });
    m_url = url;
    clearLoad();
    setState(State::Idle);
}

void MpvVideoPlayer::replaceItem(const Fnd::Str& url)
{
    if (url == m_url && !m_url.isEmpty())
        return;
    setUrl(url);
}

void MpvVideoPlayer::play()
{
    switch (m_state) {
    case State::Playing:
    case State::Stalled:
        return;
    case State::Loading:
        if (!m_wantsPlay) {
            m_wantsPlay = true;
            setFlag("pause", false);
        }
        return;
    case State::Paused:
        // Let go of: loaded again below, from where it was.
        if (!m_loaded)
            break;
        setFlag("pause", false);
        setState(State::Playing);
        return;
    case State::Ended:
        if (m_loaded) {
            // From where a seek after the end put it, else from the start.
            if (m_time >= m_duration)
                seek(0);
            setFlag("pause", false);
            setState(State::Playing);
            return;
        }
        break;
    case State::Idle:
    case State::Stopped:
    case State::Failed:
        break;
    }
    std::string address = MpvStream::streamAddress(m_url.utf8());
    if (address.empty() || !startCore()) {
        if (address.empty())
            Fnd::logWarning("video: no clip to play at \"" + m_url.utf8() + "\"");
        setState(State::Failed);
        return;
    }
    // A clip paused and let go of goes on from its time (mpv's "start" of the next file).
    bool resume = m_state == State::Paused && m_time > 0;
    clearLoad(resume);
    m_wantsPlay = true;
    setFlag("pause", false);
    std::string start = resume ? std::to_string(m_time) : "none";
    const char* startText = start.c_str();
    mpv_set_property_async(m_core->handle, 0, "start", MPV_FORMAT_STRING, &startText);
    command({ "loadfile", address.c_str(), "replace" });
    setState(State::Loading);
}

void MpvVideoPlayer::pause()
{
    if (m_state == State::Loading) {
        m_wantsPlay = false;
        setFlag("pause", true);
        return;
    }
    if (m_state != State::Playing && m_state != State::Stalled)
        return;
    setFlag("pause", true);
    setState(State::Paused);
}

void MpvVideoPlayer::stop()
{
    if (m_loaded || m_state == State::Loading)
        command({ "stop" });
    clearLoad();
    if (m_state != State::Idle)
        setState(State::Stopped);
}

void MpvVideoPlayer::unload()
{
    if (!m_core)
        return;
    if (m_state == State::Loading) {
        clearLoad();
        m_core.reset();
        setState(State::Idle);
        return;
    }
    pause();
    clearLoad(true);
    // Closes the stream first, then ends mpv and gives its memory back.
    m_core.reset();
}

void MpvVideoPlayer::seek(double seconds)
{
    if (!m_loaded)
        return;
    m_time = std::clamp(seconds, 0.0, m_duration);
    std::string target = std::to_string(m_time);
    command({ "seek", target.c_str(), "absolute+exact" });
}

void MpvVideoPlayer::seek(double seconds, std::function<void(bool)> completion)
{
    seek(seconds);
    if (!completion)
        return;
    if (!m_loaded) {
        m_loop.dispatchAsync([completion = std::move(completion)] { completion(false); });
        return;
    }
    m_seekCompletions.push_back(std::move(completion));
}

void MpvVideoPlayer::finishSeeks(bool landed)
{
    auto completions = std::move(m_seekCompletions);
    m_seekCompletions.clear();
    for (auto& completion : completions)
        completion(landed);
}

std::uint64_t MpvVideoPlayer::addPeriodicTimeObserver(double interval, TimeObserver observer)
{
    return m_timeObservers.add(
        m_loop, interval, std::move(observer), [this] { return m_state == State::Playing; }, [this] { return m_time; });
}

void MpvVideoPlayer::setRate(double rate)
{
    m_rate = std::max(rate, 0.0);
    if (!m_core || !m_core->handle)
        return;
    // mpv plays no slower than a hundredth.
    double speed = std::clamp(m_rate, 0.01, 100.0);
    mpv_set_property_async(m_core->handle, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvVideoPlayer::setMuted(bool muted)
{
    m_muted = muted;
    setFlag("mute", muted);
}

void MpvVideoPlayer::handleEvents()
{
    if (!m_core || !m_core->handle)
        return;
    // Keeps the player while an observer lets go of it.
    auto keep = shared_from_this();
    // An observer may let go of mpv while its events are handled.
    while (m_core && m_core->handle) {
        mpv_event* event = mpv_wait_event(m_core->handle, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            return;
        switch (event->event_id) {
        case MPV_EVENT_START_FILE:
            m_entry = static_cast<mpv_event_start_file*>(event->data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED:
            m_fileOpened = true;
            becomeReady();
            break;
        case MPV_EVENT_END_FILE: {
            auto* end = static_cast<mpv_event_end_file*>(event->data);
            if (end->playlist_entry_id != m_entry)
                break;
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                Fnd::logWarning("video: \"" + m_url.utf8() + "\" cannot be played: " + mpv_error_string(end->error));
                fileEnded(true);
            } else if (end->reason == MPV_END_FILE_REASON_EOF) {
                fileEnded(false);
            }
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            m_firstFrameShown = m_fileOpened;
            becomeReady();
            finishSeeks(true);
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            auto* property = static_cast<mpv_event_property*>(event->data);
            if (property->format != MPV_FORMAT_NONE)
                propertyChanged(event->reply_userdata, property->data);
            break;
        }
        default:
            break;
        }
    }
}

void MpvVideoPlayer::propertyChanged(std::uint64_t id, const void* data)
{
    switch (static_cast<MpvProperty>(id)) {
    case TimePos:
        if (m_loaded)
            m_time = std::clamp(*static_cast<const double*>(data), 0.0, std::max(m_duration, 0.0));
        break;
    case Duration:
        m_duration = std::max(*static_cast<const double*>(data), 0.0);
        becomeReady();
        break;
    case CacheTime:
        m_buffered = std::max(*static_cast<const double*>(data), 0.0);
        break;
    case PausedForCache: {
        bool waiting = *static_cast<const int*>(data) != 0;
        if (waiting && m_state == State::Playing)
            setState(State::Stalled);
        else if (!waiting && m_state == State::Stalled)
            setState(State::Playing);
        break;
    }
    case EofReached:
        if (*static_cast<const int*>(data) != 0 && (m_state == State::Playing || m_state == State::Stalled))
            reachedEnd();
        break;
    case Width:
        m_width = static_cast<int>(*static_cast<const std::int64_t*>(data));
        if (m_framePending)
            drawFrame();
        break;
    case Height:
        m_height = static_cast<int>(*static_cast<const std::int64_t*>(data));
        if (m_framePending)
            drawFrame();
        break;
    }
}

void MpvVideoPlayer::becomeReady()
{
    // Loaded once mpv opened the file and knows its length (or shows it: a stream without one).
    if (m_state != State::Loading || !m_fileOpened || (m_duration <= 0 && !m_firstFrameShown))
        return;
    m_loaded = true;
    setState(m_wantsPlay ? State::Playing : State::Paused);
}

void MpvVideoPlayer::fileEnded(bool failed)
{
    if (!failed) {
        if (m_state == State::Playing || m_state == State::Stalled)
            reachedEnd();
        return;
    }
    bool wasLoading = m_state == State::Loading || m_loaded;
    clearLoad();
    if (wasLoading)
        setState(State::Failed);
}

void MpvVideoPlayer::reachedEnd()
{
    m_time = m_duration;
    setState(State::Ended);
    // The observers see the end time once.
    m_timeObservers.tellAll(m_duration);
    if (m_endObserver)
        m_endObserver();
}

void MpvVideoPlayer::drawFrame()
{
    if (!m_core || !m_core->render)
        return;
    bool fresh = mpv_render_context_update(m_core->render) & MPV_RENDER_UPDATE_FRAME;
    if (!fresh && !m_framePending)
        return;
    // A picture that comes before its size is drawn once the size is known.
    if (m_width <= 0 || m_height <= 0) {
        m_framePending = true;
        return;
    }
    m_framePending = false;
    int width = std::max(m_width, 2);
    int height = std::max(m_height, 2);
    if (width > mpvLargestWidth) {
        height = std::max(2, height * mpvLargestWidth / width);
        width = mpvLargestWidth;
    }
    // A bitmap no picture handed on holds: the screen may still draw the last one.
    std::shared_ptr<Gfx::Bitmap> bitmap = m_frameBuffers.take(width, height);
    int size[2] = { width, height };
    size_t stride = static_cast<size_t>(bitmap->stride());
    int block = 0;
    // Cairo's RGB24 on a little-endian machine: blue, green, red, then a byte the bitmap ignores.
    char format[] = "bgr0";
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_SW_SIZE, size },
        { MPV_RENDER_PARAM_SW_FORMAT, format },
        { MPV_RENDER_PARAM_SW_STRIDE, &stride },
        { MPV_RENDER_PARAM_SW_POINTER, bitmap->data() },
        { MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    if (mpv_render_context_render(m_core->render, params) < 0)
        return;
    if (!m_loaded)
        return;
    m_lastFrame = Gfx::Image::make(std::vector<Gfx::Image::Frame> { { std::move(bitmap), 0 } });
    if (m_frameObserver)
        m_frameObserver(m_lastFrame);
}

}
