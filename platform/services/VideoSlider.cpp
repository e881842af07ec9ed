/*
 * Turns a finger's x into a value from 0 to 1, moves the thumb and the played track to it and
 * tells the delegate. Tap and drag both go through valueAtX and setValue; a value set by the owner
 * goes through setValue alone, so the delegate hears nothing of it. The thumb is a subview placed
 * in layoutSubviews, while the tracks are painted in draw.
 */
#include "platform/services/VideoSlider.h"

#include "platform/render/Painter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace Svc {

namespace {

constexpr double videoSliderThumbSize = 14;

// std::clamp would let NaN through, so values that are not finite become 0, infinity included.
float videoSliderClamp(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

}

void VideoSlider::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_thumb = UI::Button::make({ 0, 0, videoSliderThumbSize, videoSliderThumbSize });
    m_thumb->setBackgroundColor(Gfx::Color::whiteColor());
    m_thumb->layer().setCornerRadius(videoSliderThumbSize / 2);
    // Lets touches on the thumb reach the slider's own recognizers.
    m_thumb->setUserInteractionEnabled(false);
    addSubview(m_thumb);

    std::weak_ptr<VideoSlider> weak = sharedAs<VideoSlider>();
    addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer& tap) {
        auto self = weak.lock();
        if (!self || tap.state() != UI::GestureRecognizer::Recognized)
            return;
        float value = self->valueAtX(tap.locationInView(self.get()).x);
        self->setValue(value);
        if (auto delegate = self->delegate())
            delegate->sliderTapped(value);
    }));
    auto pan = UI::PanGestureRecognizer::make([weak](UI::GestureRecognizer& gesture) {
        auto self = weak.lock();
        if (!self)
            return;
        float value = self->valueAtX(gesture.locationInView(self.get()).x);
        auto delegate = self->delegate();
        switch (gesture.state()) {
        case UI::GestureRecognizer::State::Began:
            // Gives the value from before the drag, then falls through so the finger's position is
            // applied at once.
            if (delegate)
                delegate->sliderTouchBegan(self->m_value);
            [[fallthrough]];
        case UI::GestureRecognizer::State::Changed:
            self->setValue(value);
            if (delegate)
                delegate->sliderValueChanged(value);
            break;
        case UI::GestureRecognizer::State::Ended:
        case UI::GestureRecognizer::State::Cancelled:
            // Reports the last value set, not the place where the finger lifted. A cancelled drag
            // ends the same way, so each began gets its ended.
            if (delegate)
                delegate->sliderTouchEnded(self->m_value);
            break;
        default:
            break;
        }
    });
    pan->setMinimumDistance(2);
    addGestureRecognizer(pan);
}

float VideoSlider::valueAtX(double x) const
{
    double width = bounds().size.width;
    // A slider with no width yet gives 0 instead of dividing by it; x 50 of 200 gives 0.25.
    return width > 0 ? videoSliderClamp(static_cast<float>(x / width)) : 0.0f;
}

void VideoSlider::setValue(float value)
{
    m_value = videoSliderClamp(value);
    setNeedsLayout();
    setNeedsDisplay();
}

void VideoSlider::setBufferValue(float value)
{
    m_bufferValue = videoSliderClamp(value);
    setNeedsDisplay();
}

void VideoSlider::layoutSubviews()
{
    UI::View::layoutSubviews();
    Gfx::Size size = bounds().size;
    Gfx::Rect thumb = m_thumb->frame();
    // Centres the thumb on the value: at 0.5 of a width of 200, a 14 wide thumb starts at 93. At 0
    // it starts at -7, half outside the track.
    double x = size.width * m_value - thumb.size.width / 2;
    m_thumb->setFrame({ x, (size.height - thumb.size.height) / 2, thumb.size.width, thumb.size.height });
}

void VideoSlider::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    Gfx::Size size = bounds().size;
    double y = (size.height - sliderHeight) / 2;
    // Painted back to front, each from the left edge, so the played part covers the buffered one.
    painter.fillRect({ 0, y, size.width, sliderHeight }, maximumTrackTintColor);
    painter.fillRect({ 0, y, size.width * m_bufferValue, sliderHeight }, bufferTrackTintColor);
    painter.fillRect({ 0, y, size.width * m_value, sliderHeight }, minimumTrackTintColor);
}

}
