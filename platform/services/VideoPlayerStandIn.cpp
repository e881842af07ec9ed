/*
 * Plays a video as arithmetic on the clock, with delayed calls for what happens later. While
 * playing, the time is m_position plus the clock time since m_runningSince, times the rate;
 * whatever halts or changes the run first folds that into m_position. A first play goes through
 * Loading, the answer, startRunning and scheduleEnd. Delayed calls remember m_generation and do
 * nothing once it has moved on, which is how a pause, stop or new address cancels them.
 */
#include "platform/services/VideoPlayerStandIn.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace Svc {

VideoPlayerStandIn::VideoPlayerStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "VideoPlayer")
{
}

VideoPlayerStandIn::~VideoPlayerStandIn() = default;

double VideoPlayerStandIn::now() const
{
    return const_cast<VideoPlayerStandIn*>(this)->environment().get<Fnd::Clock>().now();
}

double VideoPlayerStandIn::currentTime() const
{
    if (m_runningSince < 0)
        return m_position;
    // With position 10, started at clock time 100, rate 2 and now 104, the time is 18. The cap
    // keeps it at the duration if the end call comes late.
    return std::min(m_duration, m_position + (now() - m_runningSince) * m_rate);
}

void VideoPlayerStandIn::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (m_observer)
        m_observer(state);
}

void VideoPlayerStandIn::setUrl(const Fnd::Str& url)
{
    record("setUrl", Fnd::Json::object({ { "url", Fnd::Json(url) } }));
    // Cancels a pending load answer or end of the previous address.
    ++m_generation;
    m_url = url;
    m_position = 0;
    m_runningSince = -1;
    m_duration = 0;
    setState(State::Idle);
}

void VideoPlayerStandIn::startRunning()
{
    // The start time is set before Playing is announced, so an observer asking for the time gets
    // the right one. When already playing, as after a seek, setState is silent and only the time
    // base and the end are renewed.
    m_runningSince = now();
    setState(State::Playing);
    scheduleEnd();
}

void VideoPlayerStandIn::scheduleEnd()
{
    // A new generation voids the end scheduled before. For a 60 s video at 10 s and rate 2, the
    // end comes in 25 s.
    unsigned generation = ++m_generation;
    double remaining = m_rate > 0 ? (m_duration - m_position) / m_rate : 0;
    later(std::max(remaining, 0.0), [this, generation] {
        if (generation != m_generation || m_state != State::Playing)
            return;
        // The position is moved to the end before Ended is announced, so currentTime then gives
        // the full duration.
        m_position = m_duration;
        m_runningSince = -1;
        setState(State::Ended);
        // The observers see the end time once.
        m_timeObservers.tellAll(m_duration);
        if (m_endObserver)
            m_endObserver();
    });
}

void VideoPlayerStandIn::play()
{
    auto call = record("play");
    if (m_state == State::Playing || m_state == State::Loading || m_state == State::Stalled)
        return;
    // Paused, or played to the end (from where a seek put it, else from the start).
    if (m_decoderLive && (m_state == State::Paused || (m_state == State::Ended && m_duration > 0))) {
        if (m_position >= m_duration)
            m_position = 0;
        startRunning();
        return;
    }
    if (m_url.isEmpty()) {
        setState(State::Failed);
        return;
    }
    // A paused clip let go of goes on from its time.
    double resumeAt = m_state == State::Paused ? m_position : 0;
    m_decoderLive = true;
    setState(State::Loading);
    unsigned generation = ++m_generation;
    answer(call, [this, generation, resumeAt](const Outcome& outcome) {
        // Drops the answer of a load that a stop, unload or new address has overtaken.
        if (generation != m_generation || m_state != State::Loading)
            return;
        if (!outcome.isSuccess()) {
            setState(State::Failed);
            return;
        }
        auto& duration = outcome.data["duration"];
        m_duration = duration.isNumber() ? duration.doubleValue() : 60.0;
        // The new load may give a shorter duration than the one paused in: resuming at 50 s in a
        // 40 s video starts at 40.
        m_position = std::min(resumeAt, m_duration);
        startRunning();
    });
}

void VideoPlayerStandIn::unload()
{
    record("unload");
    if (!m_decoderLive)
        return;
    if (m_state == State::Loading) {
        ++m_generation;
        m_position = 0;
        m_decoderLive = false;
        setState(State::Idle);
        return;
    }
    // Unloading at 12 s leaves Paused with position 12 and no decoder, so the next play takes the
    // loading path and resumes at 12.
    if (m_state == State::Playing || m_state == State::Stalled) {
        m_position = currentTime();
        m_runningSince = -1;
        ++m_generation;
        setState(State::Paused);
    }
    m_decoderLive = false;
}

void VideoPlayerStandIn::pause()
{
    record("pause");
    if (m_state != State::Playing && m_state != State::Stalled)
        return;
    // Read before m_runningSince is cleared, or the time played since the last start would be
    // lost.
    m_position = currentTime();
    m_runningSince = -1;
    ++m_generation;
    setState(State::Paused);
}

void VideoPlayerStandIn::stop()
{
    record("stop");
    ++m_generation;
    m_position = 0;
    m_runningSince = -1;
    // Address and duration are kept; the next play loads again from 0.
    if (m_state != State::Idle)
        setState(State::Stopped);
}

void VideoPlayerStandIn::seek(double seconds)
{
    record("seek", Fnd::Json::object({ { "seconds", seconds } }));
    // Before loading the duration is 0, so a seek lands at 0.
    m_position = std::clamp(seconds, 0.0, m_duration);
    if (m_state == State::Playing)
        startRunning();
}

void VideoPlayerStandIn::seek(double seconds, std::function<void(bool)> completion)
{
    seek(seconds);
    if (completion)
        later(0, [completion] { completion(true); });
}

void VideoPlayerStandIn::replaceItem(const Fnd::Str& url)
{
    if (url == m_url && !m_url.isEmpty())
        return;
    setUrl(url);
}

std::uint64_t VideoPlayerStandIn::addPeriodicTimeObserver(double interval, TimeObserver observer)
{
    // The timer ticks in every state, but the observer hears it only while Playing. The lambdas
    // may hold a bare `this`, as m_timeObservers ends its timers when the player is destroyed.
    return m_timeObservers.add(
        environment().get<Fnd::RunLoop>(), interval, std::move(observer), [this] { return m_state == State::Playing; },
        [this] { return currentTime(); });
}

void VideoPlayerStandIn::setRate(double rate)
{
    record("setRate", Fnd::Json::object({ { "rate", rate } }));
    // Time so far is counted at the old rate first. Otherwise 10 s played at rate 1 would jump to
    // 20 on a change to 2.
    if (m_state == State::Playing)
        m_position = currentTime();
    m_rate = std::max(rate, 0.0);
    if (m_state == State::Playing)
        startRunning();
}

void VideoPlayerStandIn::setMuted(bool muted)
{
    record("setMuted", Fnd::Json::object({ { "muted", muted } }));
    m_muted = muted;
}

void VideoPlayerStandIn::stallFor(double seconds)
{
    if (m_state != State::Playing)
        return;
    m_position = currentTime();
    m_runningSince = -1;
    // Voids the scheduled end, which startRunning sets anew; a pause or stop during the stall
    // voids the resumption the same way.
    unsigned generation = ++m_generation;
    setState(State::Stalled);
    later(std::max(seconds, 0.0), [this, generation] {
        if (generation == m_generation && m_state == State::Stalled)
            startRunning();
    });
}

void VideoPlayerStandIn::setFullScreen(bool fullScreen)
{
    record("setFullScreen", Fnd::Json::object({ { "fullScreen", fullScreen } }));
    m_fullScreen = fullScreen;
}

}
