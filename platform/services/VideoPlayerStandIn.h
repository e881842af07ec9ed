#pragma once

#include "platform/services/ServiceStandIn.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoTimeObservers.h"

#include <memory>

namespace Svc {

// A player that decodes nothing and shows no picture: play loads per the outcome of "play" (success: playing, with
// the duration of outcome data "duration", 60 s by default; failure: failed), then time runs
// on the run loop's clock at the rate and the video ends at its duration. `stallFor` stands
// for a slow network: a playing video stalls, its time standing still, for that long.
class VideoPlayerStandIn : public VideoPlayer, public ServiceStandIn {
public:
    explicit VideoPlayerStandIn(Fnd::Environment&);
    ~VideoPlayerStandIn() override;

    void setUrl(const Fnd::Str& url) override;
    Fnd::Str url() const override { return m_url; }
    void play() override;
    void pause() override;
    void stop() override;
    // Recorded; a loaded clip is loaded again at the next play (per its outcome) and goes on
    // from its time.
    void unload() override;
    bool holdsDecoder() const override { return m_decoderLive; }
    void seek(double seconds) override;
    void seek(double seconds, std::function<void(bool)> completion) override;
    void replaceItem(const Fnd::Str& url) override;
    std::uint64_t addPeriodicTimeObserver(double interval, TimeObserver observer) override;
    void setPlayedToEndObserver(std::function<void()> observer) override { m_endObserver = std::move(observer); }
    double currentTime() const override;
    double duration() const override { return m_duration; }
    // Holds the whole video once loaded.
    double bufferedTime() const override { return m_duration; }
    void setFrameObserver(FrameObserver) override { }
    void setRate(double rate) override;
    double rate() const override { return m_rate; }
    void setMuted(bool muted) override;
    bool isMuted() const override { return m_muted; }
    void setFullScreen(bool fullScreen) override;
    bool isFullScreen() const override { return m_fullScreen; }
    State state() const override { return m_state; }
    void setStateObserver(StateObserver observer) override { m_observer = std::move(observer); }

    // Playing: stalls now and plays on `seconds` later on the clock. Otherwise nothing.
    void stallFor(double seconds);

private:
    void setState(State state);
    void startRunning();
    void scheduleEnd();
    double now() const;

    Fnd::Str m_url;
    State m_state { State::Idle };
    StateObserver m_observer;
    double m_duration { 0 };
    double m_position { 0 };
    double m_runningSince { -1 }; // clock time playback last started; -1 when not running
    double m_rate { 1 };
    bool m_fullScreen { false };
    bool m_muted { false };
    bool m_decoderLive { false };
    unsigned m_generation { 0 };
    VideoTimeObservers m_timeObservers;
    std::function<void()> m_endObserver;
};

}
