#pragma once

#include "platform/render/Geometry.h"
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
    // An address is set and is about to play.
    virtual void videoWillPlay() { }
    // The buffered part (0 to 1), with every time report.
    virtual void videoBufferChanged(double /*bufferProgress*/) { }
    // Around a change of full screen: the orientation turns.
    virtual void videoOrientationWillChange(bool /*fullScreen*/) { }
    virtual void videoOrientationDidChange(bool /*fullScreen*/) { }
    // The player's screen lock switched on or off.
    virtual void videoLockStateChanged(bool /*locked*/) { }

    // Gestures over the video, which the controller recognises on its container view.
    enum class Gesture { SingleTap, DoubleTap, Pinch };
    // Whether the gesture may start, the touch at `point` in the control view's coordinates.
    virtual bool videoGestureShouldBegin(Gesture, Gfx::Point /*point*/) { return true; }
    virtual void videoSingleTapped() { }
    virtual void videoDoubleTapped() { }
    virtual void videoPinched(double /*scale*/) { }
};

}
