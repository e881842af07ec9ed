#pragma once

namespace UI {
class Layer;
}

// Pausing and resuming every animation of a layer by its time.
class CALayerAnimate {
public:
    CALayerAnimate() = delete;

    // Freezes the layer's time where it is now.
    static void pauseAnimate(UI::Layer& layer);
    // Lets the layer's time run again from where it was frozen.
    static void resumeAnimate(UI::Layer& layer);
};
