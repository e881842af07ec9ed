#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <memory>

namespace Fnd {
class Timer;
}

namespace UI {
class ImageView;
class View;
}

namespace Svc {

class VideoPlayer;

// The playback engine of the video player component, over the video player service. Its view
// shows the cover picture until the player's pictures arrive, then them. It reports the play state, the load state (preparing, playable, play
// through OK, stalled) and the time, every `timeRefreshInterval` seconds of the clock while
// playing (in the common modes, so also while a scroll view tracks), and the end of play.
// Reports come on the main run loop.
class VideoPlayerManager : public std::enable_shared_from_this<VideoPlayerManager> {
public:
    enum class PlayState { Unknown, Playing, Paused, Failed, Stopped };
    enum class LoadState { Unknown, Prepare, Playable, PlaythroughOK, Stalled };
    enum class ScalingMode { AspectFit, AspectFill };
    static constexpr double timeRefreshInterval = 0.1;

    // Over a new video player (the service's stand-in).
    static std::shared_ptr<VideoPlayerManager> make();
    static std::shared_ptr<VideoPlayerManager> make(std::shared_ptr<VideoPlayer> engine);
    explicit VideoPlayerManager(std::shared_ptr<VideoPlayer> engine);
    ~VideoPlayerManager();
    VideoPlayerManager(const VideoPlayerManager&) = delete;
    VideoPlayerManager& operator=(const VideoPlayerManager&) = delete;

    const std::shared_ptr<VideoPlayer>& engine() const { return m_engine; }
    // Where the video is drawn: black, its cover picture and over it the video's pictures,
    // each filling it by the scaling mode.
    const std::shared_ptr<UI::View>& view() const { return m_view; }
    const std::shared_ptr<UI::ImageView>& coverImageView() const { return m_cover; }
    const std::shared_ptr<UI::ImageView>& pictureView() const { return m_picture; }

    // Whether setting an address starts playback (NO at start).
    void setShouldAutoPlay(bool value) { m_shouldAutoPlay = value; }
    // A new address stops the current video; it plays at once when shouldAutoPlay is set.
    void setAssetURL(const Fnd::Str& url);
    const Fnd::Str& assetURL() const { return m_assetURL; }

    void play();
    void pause();
    void stop();
    // From the start: a seek to 0, then play.
    void replay();
    // `completion` (finished or not) comes on a later turn; false while nothing is loaded.
    void seekToTime(double seconds, std::function<void(bool finished)> completion = {});

    bool isMuted() const;
    void setMuted(bool muted);
    ScalingMode scalingMode() const { return m_scalingMode; }
    void setScalingMode(ScalingMode mode);

    double currentTime() const;
    double totalTime() const;
    // currentTime / totalTime, 0 while the total is unknown.
    double progress() const;
    // The part of the video held (the stand-in holds it all once playable), 0 before it is.
    double bufferProgress() const;
    PlayState playState() const { return m_playState; }
    LoadState loadState() const { return m_loadState; }
    bool isPlaying() const { return m_playState == PlayState::Playing; }

    // Reports.
    std::function<void(PlayState)> playStateChanged;
    std::function<void(LoadState)> loadStateChanged;
    std::function<void(double current, double total)> playTimeChanged;
    std::function<void()> playDidEnd;
    std::function<void()> playFailed;

    static const char* playStateName(PlayState state);
    static const char* loadStateName(LoadState state);

private:
    void engineStateChanged(int state);
    void setPlayState(PlayState state);
    void setLoadState(LoadState state);
    void startTimeReports();
    void stopTimeReports();
    void reportTime();

    std::shared_ptr<VideoPlayer> m_engine;
    std::shared_ptr<UI::View> m_view;
    std::shared_ptr<UI::ImageView> m_cover;
    std::shared_ptr<UI::ImageView> m_picture;
    std::shared_ptr<Fnd::Timer> m_timeTimer;
    Fnd::Str m_assetURL;
    PlayState m_playState { PlayState::Unknown };
    LoadState m_loadState { LoadState::Unknown };
    ScalingMode m_scalingMode { ScalingMode::AspectFit };
    bool m_shouldAutoPlay { false };
};

}
