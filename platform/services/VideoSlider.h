#pragma once

#include "platform/render/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

namespace Svc {

// What the video slider tells its delegate (held weakly); values are 0 to 1. Every method
// defaults to nothing.
class VideoSliderDelegate {
public:
    virtual ~VideoSliderDelegate() = default;
    virtual void sliderTouchBegan(float /*value*/) { }
    virtual void sliderValueChanged(float /*value*/) { }
    virtual void sliderTouchEnded(float /*value*/) { }
    virtual void sliderTapped(float /*value*/) { }
};

// The video player component's slider: a track `sliderHeight` high, centred, its played part
// (value), buffered part (bufferValue) and the rest in their colours, and a thumb button. A tap
// on it reports sliderTapped with the value under the finger; a drag reports began, changed
// (the value following the finger) and ended. `isdragging` is the owner's flag.
class VideoSlider : public UI::View {
public:
    UI_OBJECT(VideoSlider, UI::View)
    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

    std::shared_ptr<VideoSliderDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<VideoSliderDelegate> delegate) { m_delegate = std::move(delegate); }

    float value() const { return m_value; }
    void setValue(float value);
    void setBufferValue(float value);
    bool isdragging { false };
    double sliderHeight { 2 };
    Gfx::Color maximumTrackTintColor { Gfx::Color::rgb(0x808080) };
    Gfx::Color bufferTrackTintColor { Gfx::Color::whiteColor() };
    Gfx::Color minimumTrackTintColor { Gfx::Color::whiteColor() };

    // The value at an x of the slider's bounds (0 to 1).
    float valueAtX(double x) const;

private:
    std::weak_ptr<VideoSliderDelegate> m_delegate;
    std::shared_ptr<UI::Button> m_thumb;
    float m_value { 0 };
    float m_bufferValue { 0 };
};

}
