#include "platform/services/VideoPlayer.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/services/MpvVideoPlayer.h"
#include "platform/services/VideoPlayerStandIn.h"
#include "platform/ui/ImageView.h"

namespace Svc {

std::shared_ptr<VideoPlayer> VideoPlayer::make()
{
    auto& environment = Fnd::Environment::current();
    if (usesMpv(environment))
        return MpvVideoPlayer::make(environment);
    return std::make_shared<VideoPlayerStandIn>(environment);
}

bool VideoPlayer::usesMpv(Fnd::Environment& environment) { return environment.get<Fnd::Config>().text("video.player") == "mpv"; }

void VideoPlayer::showFramesIn(const std::shared_ptr<UI::ImageView>& view)
{
    // The observer holds the view weakly, so a view that has gone away just misses the pictures.
    setFrameObserver([weak = std::weak_ptr<UI::ImageView>(view)](const std::shared_ptr<const Gfx::Image>& frame) {
        if (auto shown = weak.lock())
            shown->setImage(frame);
    });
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
    // Reached only by a value outside the enum, as each named state returns above.
    return "idle";
}

}
