#pragma once

#include "platform/services/VideoFrameBuffers.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoTimeObservers.h"

#include <memory>
#include <vector>

namespace Fnd {
class Environment;
class HttpClient;
class RunLoop;
}

namespace Svc {

class VideoDiskCache;

// The video player over libmpv, loaded at the first play. The clip's bytes come through the
// platform's HTTP client (MpvStream); mpv's own network access is never used. Frames are drawn
// in software on the main run loop (mpv's render API) and handed to the frame observer; the
// sound goes to mpv's audio output ("video.audioOutput" of the configuration names one, "null"
// in tests), silently where the machine has none. mpv reports on its own threads; the reports
// are handled on the main run loop, where only mpv's asynchronous calls are made, so the main
// thread never waits for mpv while mpv waits for it. The clips' bytes are kept in the
// environment's video cache (VideoDiskCache) and read from it when played again.
class MpvVideoPlayer : public VideoPlayer, public std::enable_shared_from_this<MpvVideoPlayer> {
public:
    static std::shared_ptr<MpvVideoPlayer> make(Fnd::Environment&);
    explicit MpvVideoPlayer(Fnd::Environment&);
    ~MpvVideoPlayer() override;
    MpvVideoPlayer(const MpvVideoPlayer&) = delete;
    MpvVideoPlayer& operator=(const MpvVideoPlayer&) = delete;

    void setUrl(const Fnd::Str& url) override;
    Fnd::Str url() const override { return m_url; }
    void play() override;
    void pause() override;
    void stop() override;
    // mpv itself ends (its threads, the decoder, its buffers); the library stays loaded.
    void unload() override;
    bool holdsDecoder() const override { return m_core != nullptr; }
    void seek(double seconds) override;
    void seek(double seconds, std::function<void(bool)> completion) override;
    void replaceItem(const Fnd::Str& url) override;
    std::uint64_t addPeriodicTimeObserver(double interval, TimeObserver observer) override;
    void setPlayedToEndObserver(std::function<void()> observer) override { m_endObserver = std::move(observer); }
    double currentTime() const override { return m_time; }
    double duration() const override { return m_duration; }
    double bufferedTime() const override { return m_buffered; }
    void setFrameObserver(FrameObserver observer) override { m_frameObserver = std::move(observer); }
    void setRate(double rate) override;
    double rate() const override { return m_rate; }
    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }
    void setFullScreen(bool fullScreen) override { m_fullScreen = fullScreen; }
    bool isFullScreen() const override { return m_fullScreen; }
    State state() const override { return m_state; }
    void setStateObserver(StateObserver observer) override { m_observer = std::move(observer); }

    // The picture last drawn; null before the first.
    const std::shared_ptr<const Gfx::Image>& lastFrame() const { return m_lastFrame; }

    struct Core;

private:
    friend struct Core;

    // Loads the library and starts mpv once; false (logged) when it cannot.
    bool startCore();
    void command(std::vector<const char*> arguments);
    void setFlag(const char* name, bool value);
    void setState(State state);
    // Forgets the loaded clip; `keepPlace` keeps its time, length and last picture (a clip
    // loaded again where it was let go of).
    void clearLoad(bool keepPlace = false);
    void handleEvents();
    void propertyChanged(std::uint64_t id, const void* data);
    void becomeReady();
    void fileEnded(bool failed);
    void reachedEnd();
    void drawFrame();
    void finishSeeks(bool landed);

    Fnd::RunLoop& m_loop;
    Fnd::HttpClient& m_http;
    std::string m_audioOutput;
    // FFmpeg's decoding threads ("video.decoderThreads"; 0: one per core, FFmpeg's choice).
    int m_decoderThreads;
    std::shared_ptr<VideoDiskCache> m_cache;
    std::unique_ptr<Core> m_core;
    Fnd::Str m_url;
    State m_state { State::Idle };
    StateObserver m_observer;
    bool m_wantsPlay { false };
    bool m_loaded { false };
    bool m_fileOpened { false };
    bool m_firstFrameShown { false };
    // A picture waits for its size.
    bool m_framePending { false };
    std::int64_t m_entry { -1 };
    double m_time { 0 };
    double m_duration { 0 };
    double m_buffered { 0 };
    double m_rate { 1 };
    bool m_muted { false };
    bool m_fullScreen { false };
    int m_width { 0 };
    int m_height { 0 };
    VideoTimeObservers m_timeObservers;
    std::function<void()> m_endObserver;
    std::vector<std::function<void(bool)>> m_seekCompletions;
    FrameObserver m_frameObserver;
    VideoFrameBuffers m_frameBuffers;
    std::shared_ptr<const Gfx::Image> m_lastFrame;
};

}
