/*
 * Fills a layer's bounds with a linear gradient built from the stored colors, stops and end
 * points. Each setter stores its value and asks for a redraw, and drawContents then builds the
 * gradient anew.
 */
#include "platform/ui/GradientLayer.h"

#include "platform/render/Painter.h"

namespace UI {

void GradientLayer::setColors(std::vector<Gfx::Color> colors)
{
    m_colors = std::move(colors);
    setNeedsDisplay();
}

void GradientLayer::setLocations(std::vector<double> locations)
{
    m_locations = std::move(locations);
    setNeedsDisplay();
}

void GradientLayer::setStartPoint(Gfx::Point point)
{
    m_startPoint = point;
    setNeedsDisplay();
}

void GradientLayer::setEndPoint(Gfx::Point point)
{
    m_endPoint = point;
    setNeedsDisplay();
}

void GradientLayer::drawContents(Gfx::Painter& painter)
{
    if (m_colors.empty())
        return;
    Gfx::LinearGradient gradient;
    gradient.colors = m_colors;
    // Stops are passed on only when there is one per color; with three colors and two locations
    // they are left out.
    if (m_locations.size() == m_colors.size())
        gradient.locations = m_locations;
    gradient.start = m_startPoint;
    gradient.end = m_endPoint;
    Gfx::Rect box = presentationBounds();
    // The clip is confined to this fill by save and restore.
    if (cornerRadius() > 0) {
        painter.save();
        painter.clipToRoundedRect(box, cornerRadius(), maskedCorners());
        painter.fillLinearGradient(box, gradient);
        painter.restore();
        return;
    }
    painter.fillLinearGradient(box, gradient);
}

}
