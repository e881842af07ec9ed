#pragma once

#include "platform/render/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {

class Label;

// A ring showing a value 0..1: a track arc and, over it, a fill arc from the start angle for
// that share of the sweep; the ring leaves a gap (at the bottom by default). Each new value is
// drawn growing from 0 over `animationDuration` seconds of the clock (the model value is set at
// once). It holds three labels of its own, all hidden until shown: a value label over a caption
// in the upper and lower halves, and a centre label over the whole ring.
class CircularProgressView : public View {
public:
    UI_OBJECT(CircularProgressView, View)

    void initWithFrame(const Gfx::Rect& frame) override;

    double progress() const { return m_progress; }
    // Clamped to 0..1; animated from 0.
    void setProgress(double progress);
    // The value as drawn now.
    double presentationProgress() const;

    void setTrackColor(const Gfx::Color& color);
    void setFillColor(const Gfx::Color& color);
    void setLineWidth(double width);
    // Degrees, clockwise on screen from the positive x axis.
    void setStartAngle(double degrees);
    void setGapAngle(double degrees);

    const std::shared_ptr<Label>& valueLabel() const { return m_valueLabel; }
    const std::shared_ptr<Label>& captionLabel() const { return m_captionLabel; }
    const std::shared_ptr<Label>& centreLabel() const { return m_centreLabel; }

    void layoutSubviews() override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

    // The layer animation key of the value.
    static constexpr const char* progressKey = "progress";

private:
    double m_progress { 0 };
    Gfx::Color m_trackColor { Gfx::Color::white(0.9) };
    Gfx::Color m_fillColor { Gfx::Color::rgb(0x007AFF) };
    double m_lineWidth { 6 };
    double m_startAngle { -225 };
    double m_gapAngle { 90 };
    double m_animationDuration { 1.5 };
    std::shared_ptr<Label> m_valueLabel;
    std::shared_ptr<Label> m_captionLabel;
    std::shared_ptr<Label> m_centreLabel;
};

}
