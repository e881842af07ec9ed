#pragma once

#include "platform/services/VideoPlayerManager.h"

namespace Svc {

class VideoPlayerController;

// What the video player controller tells the control view laid over the video (a view that
// also derives from this). Every method defaults to nothing.
class VideoControlLayer {
public:
    virtual ~VideoControlLayer() = default;
    // The controller took this view as its control view (held weakly by the layer).
    virtual void videoPlayerAttached(VideoPlayerController&) { }
    virtual void videoPlayStateChanged(VideoPlayerManager::PlayState) { }
    virtual void videoLoadStateChanged(VideoPlayerManager::LoadState) { }
    virtual void videoTimeChanged(double /*current*/, double /*total*/) { }
    virtual void videoFullScreenChanged(bool /*fullScreen*/) { }
    virtual void videoDidEnd() { }
};

}
