#pragma once

#include "platform/foundation/Str.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Gfx {
class Image;
}

namespace UI {
class ImageView;
}

namespace Fnd {
class Environment;
}

namespace Svc {

// The video player's playback model: address, play, pause, stop, seek, rate, mute and the
// full-screen flag; state changes are reported to the observer on the main run loop.
// Stalled: playing, but waiting for data (time stands still).
class VideoPlayer {
public:
    enum class State { Idle, Loading, Playing, Stalled, Paused, Stopped, Ended, Failed };
    using StateObserver = std::function<void(State)>;
    // Called with the current time in seconds.
    using TimeObserver = std::function<void(double)>;

    virtual ~VideoPlayer() = default;

    // Called with each new picture of the video, on the main run loop.
    using FrameObserver = std::function<void(const std::shared_ptr<const Gfx::Image>&)>;

    // A new player: the one over libmpv when the configuration's "video.player" is "mpv" (the
    // running client), else the stand-in.
    static std::shared_ptr<VideoPlayer> make();
    // Whether the environment's players are the ones over libmpv.
    static bool usesMpv(Fnd::Environment& environment);

    virtual void setUrl(const Fnd::Str& url) = 0;
    virtual Fnd::Str url() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Lets go of the clip: a playing clip pauses, then the decoder and the memory it holds are
    // freed; the address, the time and the state stay (one still loading goes back to Idle).
    // The next play loads the clip again and goes on from that time.
    virtual void unload() = 0;
    // Whether a decoder is live (from the first play until unload).
    virtual bool holdsDecoder() const = 0;
    virtual void seek(double seconds) = 0;
    // Seeks, then calls `completion` (true when the seek landed) on a later loop turn.
    virtual void seek(double seconds, std::function<void(bool)> completion) = 0;
    // Replaces the item with the video at `url`, keeping the observers; the same address
    // again changes nothing.
    virtual void replaceItem(const Fnd::Str& url) = 0;
    // Calls `observer` every `interval` seconds while the time advances, and once when the
    // video reaches its end; returns the observer's id.
    virtual std::uint64_t addPeriodicTimeObserver(double interval, TimeObserver observer) = 0;
    // Called when the video has played to its end.
    virtual void setPlayedToEndObserver(std::function<void()> observer) = 0;
    virtual double currentTime() const = 0;
    virtual double duration() const = 0;
    // How far from the start the video is held, in seconds.
    virtual double bufferedTime() const = 0;
    virtual void setFrameObserver(FrameObserver observer) = 0;
    // Shows the pictures in `view` (none while there is none); the player holds it weakly.
    void showFramesIn(const std::shared_ptr<UI::ImageView>& view);
    virtual void setRate(double rate) = 0;
    virtual double rate() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isFullScreen() const = 0;
    virtual State state() const = 0;
    virtual void setStateObserver(StateObserver observer) = 0;

    static const char* stateName(State state);
};

}
