/*
 * Turns a video player's single state into separate play and load states, and hands both, with the
 * time, to callbacks the owner sets. Commands go down to the engine; its state comes back through
 * engineStateChanged, which updates the two states and starts or stops the timer behind the time
 * reports. The two state setters drop repeats, so their callbacks run on a change only. The
 * manager must be held by a shared_ptr, since the engine, the timer and replay reach it through
 * weak pointers.
 */
#include "platform/services/VideoPlayerManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace Svc {

std::shared_ptr<VideoPlayerManager> VideoPlayerManager::make() { return make(VideoPlayer::make()); }

std::shared_ptr<VideoPlayerManager> VideoPlayerManager::make(std::shared_ptr<VideoPlayer> engine)
{
    auto manager = std::make_shared<VideoPlayerManager>(std::move(engine));
    // The observer is set here and not in the constructor, because a weak pointer to the manager
    // exists only once make_shared has returned. A strong one would form a cycle, as the manager
    // owns the engine.
    std::weak_ptr<VideoPlayerManager> weak = manager;
    manager->m_engine->setStateObserver([weak](VideoPlayer::State state) {
        if (auto self = weak.lock())
            self->engineStateChanged(static_cast<int>(state));
    });
    manager->m_engine->showFramesIn(manager->m_picture);
    return manager;
}

VideoPlayerManager::VideoPlayerManager(std::shared_ptr<VideoPlayer> engine)
    : m_engine(std::move(engine))
    , m_view(UI::View::make())
    , m_cover(UI::ImageView::make())
    , m_picture(UI::ImageView::make())
{
    m_view->setBackgroundColor(Gfx::Color::black());
    m_view->setClipsToBounds(true);
    m_cover->setContentMode(Gfx::ContentMode::ScaleAspectFit);
    m_view->addSubview(m_cover);
    m_picture->setContentMode(Gfx::ContentMode::ScaleAspectFit);
    m_view->addSubview(m_picture);
}

VideoPlayerManager::~VideoPlayerManager()
{
    stopTimeReports();
    if (m_engine) {
        // The engine is shared and may outlive the manager, so its observers are taken off here.
        m_engine->setStateObserver({});
        m_engine->setFrameObserver({});
    }
}

const char* VideoPlayerManager::playStateName(PlayState state)
{
    switch (state) {
    case PlayState::Unknown:
        return "unknown";
    case PlayState::Playing:
        return "playing";
    case PlayState::Paused:
        return "paused";
    case PlayState::Failed:
        return "failed";
    case PlayState::Stopped:
        return "stopped";
    }
    return "unknown";
}

const char* VideoPlayerManager::loadStateName(LoadState state)
{
    switch (state) {
    case LoadState::Unknown:
        return "unknown";
    case LoadState::Prepare:
        return "prepare";
    case LoadState::Playable:
        return "playable";
    case LoadState::PlaythroughOK:
        return "playthroughOK";
    case LoadState::Stalled:
        return "stalled";
    }
    return "unknown";
}

void VideoPlayerManager::setAssetURL(const Fnd::Str& url)
{
    // Stopping comes first, so the callbacks for the old video still find its address in assetURL.
    stop();
    m_assetURL = url;
    m_engine->setUrl(url);
    if (m_shouldAutoPlay)
        play();
}

void VideoPlayerManager::play()
{
    m_engine->play();
    // The engine's Loading report changes the load state only, so the state is read back here to
    // show Playing while the video still loads. A play that failed at once keeps the Failed
    // already reported.
    auto state = m_engine->state();
    if (state == VideoPlayer::State::Loading || state == VideoPlayer::State::Playing || state == VideoPlayer::State::Stalled)
        setPlayState(PlayState::Playing);
}

void VideoPlayerManager::pause()
{
    m_engine->pause();
    if (m_playState == PlayState::Playing)
        setPlayState(PlayState::Paused);
}

void VideoPlayerManager::stop()
{
    // From Unknown or Stopped there is nothing to report, so the first setAssetURL announces no
    // Stopped. The engine's own Stopped report leaves the play state alone; it is set below.
    bool wasActive = m_playState != PlayState::Unknown && m_playState != PlayState::Stopped;
    m_engine->stop();
    stopTimeReports();
    setLoadState(LoadState::Unknown);
    if (wasActive)
        setPlayState(PlayState::Stopped);
}

void VideoPlayerManager::replay()
{
    std::weak_ptr<VideoPlayerManager> weak = weak_from_this();
    // Play waits for the seek to finish. With nothing loaded the completion gets false and play is
    // not called.
    seekToTime(0, [weak](bool finished) {
        if (auto self = weak.lock(); self && finished)
            self->play();
    });
}

void VideoPlayerManager::seekToTime(double seconds, std::function<void(bool)> completion)
{
    // A duration above 0 is the sign of a loaded video. The time is reported at once after the
    // seek, as no timer tick would bring it while paused.
    bool loaded = m_engine->duration() > 0;
    if (loaded) {
        m_engine->seek(seconds);
        reportTime();
    }
    if (!completion)
        return;
    Fnd::RunLoop::main().dispatchAsync([completion = std::move(completion), loaded] { completion(loaded); });
}

bool VideoPlayerManager::isMuted() const { return m_engine->isMuted(); }

void VideoPlayerManager::setMuted(bool muted) { m_engine->setMuted(muted); }

void VideoPlayerManager::setScalingMode(ScalingMode mode)
{
    m_scalingMode = mode;
    auto content = mode == ScalingMode::AspectFill ? Gfx::ContentMode::ScaleAspectFill : Gfx::ContentMode::ScaleAspectFit;
    m_cover->setContentMode(content);
    m_picture->setContentMode(content);
}

double VideoPlayerManager::currentTime() const { return m_engine->currentTime(); }

double VideoPlayerManager::totalTime() const { return m_engine->duration(); }

double VideoPlayerManager::progress() const
{
    double total = totalTime();
    // Guards the division while the total is 0; 15 s of 60 s gives 0.25.
    return total > 0 ? std::clamp(currentTime() / total, 0.0, 1.0) : 0;
}

double VideoPlayerManager::bufferProgress() const
{
    // The load state is checked besides the total, because stop resets it to Unknown while the
    // engine may still give a duration.
    bool loaded = m_loadState == LoadState::Playable || m_loadState == LoadState::PlaythroughOK || m_loadState == LoadState::Stalled;
    double total = totalTime();
    return loaded && total > 0 ? std::clamp(m_engine->bufferedTime() / total, 0.0, 1.0) : 0;
}

// The state comes as an int because the header only forward-declares VideoPlayer and cannot name
// its nested State.
void VideoPlayerManager::engineStateChanged(int raw)
{
    switch (static_cast<VideoPlayer::State>(raw)) {
    case VideoPlayer::State::Idle:
        break;
    case VideoPlayer::State::Loading:
        setLoadState(LoadState::Prepare);
        break;
    case VideoPlayer::State::Playing:
        setPlayState(PlayState::Playing);
        // Both steps are reported in turn each time play starts or goes on: after a pause the load
        // state is PlaythroughOK, moves back to Playable and then to PlaythroughOK again.
        setLoadState(LoadState::Playable);
        setLoadState(LoadState::PlaythroughOK);
        startTimeReports();
        break;
    case VideoPlayer::State::Stalled:
        // The play state stays Playing through a stall; only the load state tells of it.
        stopTimeReports();
        setLoadState(LoadState::Stalled);
        break;
    case VideoPlayer::State::Paused:
        stopTimeReports();
        setPlayState(PlayState::Paused);
        break;
    case VideoPlayer::State::Stopped:
        stopTimeReports();
        break;
    case VideoPlayer::State::Ended: {
        stopTimeReports();
        // The last tick may lie up to one interval before the end, so the final time is reported
        // here. The end then shows as Paused, followed by playDidEnd.
        reportTime();
        setPlayState(PlayState::Paused);
        // Holds the manager during the callback, which may drop the owner's reference.
        auto keep = shared_from_this();
        if (playDidEnd)
            playDidEnd();
        break;
    }
    case VideoPlayer::State::Failed:
        stopTimeReports();
        setLoadState(LoadState::Unknown);
        setPlayState(PlayState::Failed);
        if (playFailed)
            playFailed();
        break;
    }
}

void VideoPlayerManager::setPlayState(PlayState state)
{
    if (m_playState == state)
        return;
    // Stored before the callback, so a callback that reads the state or sets it again works from
    // the new one.
    m_playState = state;
    if (playStateChanged)
        playStateChanged(state);
}

void VideoPlayerManager::setLoadState(LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = state;
    if (loadStateChanged)
        loadStateChanged(state);
}

void VideoPlayerManager::startTimeReports()
{
    // Ends an earlier timer first, so at most one reports.
    stopTimeReports();
    std::weak_ptr<VideoPlayerManager> weak = weak_from_this();
    m_timeTimer = Fnd::Timer::make(timeRefreshInterval, true, [weak](Fnd::Timer&) {
        if (auto self = weak.lock())
            self->reportTime();
    });
    Fnd::RunLoop::main().addTimer(m_timeTimer, Fnd::RunLoopMode::Common);
}

void VideoPlayerManager::stopTimeReports()
{
    if (m_timeTimer)
        m_timeTimer->invalidate();
    m_timeTimer.reset();
}

void VideoPlayerManager::reportTime()
{
    if (playTimeChanged)
        playTimeChanged(currentTime(), totalTime());
}

}
