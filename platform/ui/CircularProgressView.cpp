/*
 * Draws a progress ring as two arcs, a track and a fill over it, with three labels inside. Setting
 * the progress stores the final value at once and adds a layer animation; drawing asks
 * presentationProgress for the value to show at that moment. Angles are kept in degrees and
 * converted when the path is built.
 */
#include "platform/ui/CircularProgressView.h"

#include "platform/render/Painter.h"
#include "platform/render/Path.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace UI {

namespace {

std::shared_ptr<Label> ringLabel()
{
    auto label = Label::make();
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setHidden(true);
    return label;
}

double radians(double degrees) { return degrees * M_PI / 180; }

}

void CircularProgressView::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    m_valueLabel = ringLabel();
    m_captionLabel = ringLabel();
    m_centreLabel = ringLabel();
    addSubview(m_valueLabel);
    addSubview(m_captionLabel);
    addSubview(m_centreLabel);
    setNeedsLayout();
}

void CircularProgressView::setProgress(double progress)
{
    // NaN is replaced first because std::clamp would pass it through.
    m_progress = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
    auto grow = Animation::make(progressKey);
    // The fill grows from empty on every call: going from 0.4 to 0.6 runs from 0 to 0.6.
    grow->fromValue = 0.0;
    grow->toValue = m_progress;
    grow->duration = m_animationDuration;
    grow->curve = AnimationCurve::EaseOut;
    layer().addAnimation(grow, progressKey);
    setNeedsDisplay();
}

double CircularProgressView::presentationProgress() const
{
    auto running = layer().animationForKey(progressKey);
    // Once no animation is left under the key, the stored progress is drawn.
    if (!running)
        return m_progress;
    const AnimationValue value = running->valueAt(layer().localTime());
    const double* drawn = std::get_if<double>(&value);
    return drawn ? *drawn : m_progress;
}

void CircularProgressView::setTrackColor(const Gfx::Color& color)
{
    m_trackColor = color;
    setNeedsDisplay();
}

void CircularProgressView::setFillColor(const Gfx::Color& color)
{
    m_fillColor = color;
    setNeedsDisplay();
}

void CircularProgressView::setLineWidth(double width)
{
    m_lineWidth = width;
    setNeedsDisplay();
}

void CircularProgressView::setStartAngle(double degrees)
{
    m_startAngle = degrees;
    setNeedsDisplay();
}

void CircularProgressView::setGapAngle(double degrees)
{
    m_gapAngle = std::clamp(degrees, 0.0, 360.0);
    setNeedsDisplay();
}

void CircularProgressView::layoutSubviews()
{
    View::layoutSubviews();
    const Gfx::Rect box = bounds();
    // In a view 100 high the value spans 18 to 54 and the caption 50 to 80, so their frames
    // overlap slightly.
    m_valueLabel->setFrame({ 0, box.height() * 0.18, box.width(), box.height() * 0.36 });
    m_captionLabel->setFrame({ 0, box.height() * 0.5, box.width(), box.height() * 0.3 });
    m_centreLabel->setFrame(box);
}

void CircularProgressView::draw(Gfx::Painter& painter, const Gfx::Rect& rect)
{
    View::draw(painter, rect);
    const Gfx::Rect box = bounds();
    // A stroke extends half its width to each side of the path. In a 100 by 80 box with width 10
    // the radius is 35, so the outer edge lies at 40, just inside the box.
    const double radius = (std::min(box.width(), box.height()) - m_lineWidth) / 2;
    if (radius <= 0)
        return;
    // With a gap of 90 the full ring covers 270 degrees, and progress 0.5 ends 135 degrees after
    // the start angle.
    const double sweep = 360 - m_gapAngle;
    auto arc = [&](double share, const Gfx::Color& color) {
        // Round caps could leave a dot even on an empty arc, so zero progress draws nothing.
        if (share <= 0)
            return;
        Gfx::Path path;
        const double start = radians(m_startAngle);
        path.moveTo({ box.center().x + radius * std::cos(start), box.center().y + radius * std::sin(start) });
        path.addArc(box.center(), radius, radians(m_startAngle), radians(m_startAngle + sweep * share), true);
        Gfx::StrokeStyle style;
        style.width = m_lineWidth;
        style.color = color;
        style.cap = Gfx::LineCap::Round;
        painter.strokePath(path, style);
    };
    arc(1, m_trackColor);
    arc(presentationProgress(), m_fillColor);
}

}
