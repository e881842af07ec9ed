#include "platform/services/VideoPlayer.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/services/VideoPlayerStandIn.h"

namespace Svc {

std::shared_ptr<VideoPlayer> VideoPlayer::make()
{
    auto& environment = Fnd::Environment::current();
    if (environment.get<Fnd::Config>().text("video.player") == "mpv")
        return MpvVideoPlayer::make(environment);
    return std::make_shared<VideoPlayerStandIn>(environment);
}

const char* VideoPlayer::stateName(State state)
{
    switch (state) {
    case State::Idle:
        return "idle";
    case State::Loading:
        return "loading";
    case State::Playing:
        return "playing";
    case State::Stalled:
        return "stalled";
    case State::Paused:
        return "paused";
    case State::Stopped:
        return "stopped";
    case State::Ended:
        return "ended";
    case State::Failed:
        return "failed";
    }
    return "idle";
}

}
