/*
 * Stops and restarts a layer's clock; resumeAnimate relies on the time offset that pauseAnimate
 * stored.
 */
#include "kernel/util/CALayerAnimate.h"

#include "platform/ui/Layer.h"

void CALayerAnimate::pauseAnimate(UI::Layer& layer)
{
    double pausedTime = layer.convertTime(UI::Layer::currentMediaTime(), nullptr);
    layer.setSpeed(0);
    layer.setTimeOffset(pausedTime);
}

void CALayerAnimate::resumeAnimate(UI::Layer& layer)
{
    double pausedTime = layer.timeOffset();
    layer.setSpeed(1);
    layer.setTimeOffset(0);
    layer.setBeginTime(0);
    // Measured after the begin time is back at 0: paused at 10 and resumed at 14 gives 4, so the
    // layer continues from 10.
    double sincePause = layer.convertTime(UI::Layer::currentMediaTime(), nullptr) - pausedTime;
    layer.setBeginTime(sincePause);
}
