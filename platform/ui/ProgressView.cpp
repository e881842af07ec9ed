/*
 * Paints a two-colour horizontal bar: the setters store a value and ask for a redraw, and draw
 * reads the stored values.
 */
#include "platform/ui/ProgressView.h"

#include "platform/render/Painter.h"

#include <algorithm>

namespace UI {

void ProgressView::setProgress(double progress, bool)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

void ProgressView::setProgressTintColor(const Gfx::Color& color)
{
    m_progressTint = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(const Gfx::Color& color)
{
    m_trackTint = color;
    setNeedsDisplay();
}

void ProgressView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    Gfx::Rect box = bounds();
    painter.fillRect(box, m_trackTint);
    // Painted second, over the track: at progress 0.25 a 200-wide box gets a 50-wide fill.
    painter.fillRect({ box.x(), box.y(), box.width() * m_progress, box.height() }, m_progressTint);
}

}
