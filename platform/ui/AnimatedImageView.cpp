/*
 * Plays an animated image by the clock: a draw works out its frame from the time since the image
 * was set, so late or missed ticks don't slow the animation. The repeating timer merely asks for
 * redraws while the view is in a window. An empty m_frames marks an image that isn't animated,
 * which is left to the base class to draw.
 */
#include "platform/ui/AnimatedImageView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/RunLoopMode.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

namespace UI {

ImageView::ImagePtr AnimatedImageView::imageForResource(const std::string& name, const std::string& type)
{
    // At the bundle's root, else among its pictures.
    auto path = Fnd::Bundle::main().pathForResource(name, type);
    if (path.isNil() || path.utf8().empty())
        path = Fnd::Bundle::main().pathForResource(name, type, "images");
    if (path.isNil() || path.utf8().empty())
        return nullptr;
    return Gfx::Image::load(path.utf8());
}

void AnimatedImageView::setAnimatedImage(ImagePtr image)
{
    m_frames.clear();
    if (image && image->isAnimated()) {
        for (auto& frame : image->frames())
            m_frames.push_back(Gfx::Image::make(std::vector<Gfx::Image::Frame> { frame }, image->scale()));
    }
    m_startTime = Layer::currentMediaTime();
    // Must come before startTicking, which reads the frame delays from image().
    setImage(std::move(image));
    if (window())
        startTicking();
}

size_t AnimatedImageView::currentFrameIndex() const
{
    if (m_frames.empty())
        return 0;
    auto& frames = image()->frames();
    double total = image()->duration();
    // Guards the fmod below against a zero divisor.
    if (total <= 0)
        return 0;
    // With delays of 0.1, 0.2 and 0.1 and 0.75 seconds gone, t is 0.35; taking off 0.1 and 0.2
    // leaves 0.05, which falls in frame 2.
    double t = std::fmod(std::max(0.0, Layer::currentMediaTime() - m_startTime), total);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (t < frames[i].delay)
            return i;
        t -= frames[i].delay;
    }
    // Reached if rounding leaves t at or past the last delay.
    return frames.size() - 1;
}

void AnimatedImageView::draw(Gfx::Painter& painter, const Gfx::Rect& rect)
{
    if (m_frames.empty()) {
        ImageView::draw(painter, rect);
        return;
    }
    painter.drawImage(*m_frames[currentFrameIndex()], bounds(), contentMode());
}

void AnimatedImageView::didMoveToWindow()
{
    ImageView::didMoveToWindow();
    if (window())
        startTicking();
    else
        stopTicking();
}

void AnimatedImageView::startTicking()
{
    // Dropping the old timer first means that repeated calls leave just one running.
    stopTicking();
    if (m_frames.empty())
        return;
    // The interval is the shortest positive delay, kept between 0.02 and 1 second.
    double shortest = 1;
    for (auto& frame : image()->frames())
        if (frame.delay > 0)
            shortest = std::min(shortest, frame.delay);
    // Weak, so that the timer doesn't keep the view alive.
    std::weak_ptr<AnimatedImageView> weakSelf = sharedAs<AnimatedImageView>();
    m_timer = Fnd::Timer::make(std::max(shortest, 0.02), true, [weakSelf](Fnd::Timer& timer) {
        auto self = weakSelf.lock();
        if (!self) {
            timer.invalidate();
            return;
        }
        if (!self->isHidden())
            self->setNeedsDisplay();
    });
    Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Common);
}

void AnimatedImageView::stopTicking()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

void AnimatedImageView::dealloc()
{
    stopTicking();
    ImageView::dealloc();
}

}
