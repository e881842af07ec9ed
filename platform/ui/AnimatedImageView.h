#pragma once

#include "platform/ui/ImageView.h"

#include <memory>
#include <vector>

namespace Fnd {
class Timer;
}

namespace UI {

// An image view that plays an animated picture (GIF or WebP frames with their delays) in a
// loop on the run loop's clock, from the moment the picture is set. A still picture shows
// as in a plain image view. While the view is in a window a common-mode timer redraws it at
// each frame change.
class AnimatedImageView : public ImageView {
public:
    UI_OBJECT(AnimatedImageView, ImageView, "FLAnimatedImageView")

    // Decodes a file of the bundle, at its root or in its "images" folder ("newVersionIcon",
    // "gif"); null when it is missing.
    static ImagePtr imageForResource(const std::string& name, const std::string& type);

    void setAnimatedImage(ImagePtr image);
    // The frame shown now (0 for a still picture or none).
    size_t currentFrameIndex() const;

    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;
    void didMoveToWindow() override;
    void dealloc() override;

private:
    void startTicking();
    void stopTicking();

    std::vector<std::shared_ptr<const Gfx::Image>> m_frames;
    double m_startTime { 0 };
    std::shared_ptr<Fnd::Timer> m_timer;
};

}
