/*
 * Holds a path with its fill and stroke settings and paints them in drawContents, fill first so
 * that the stroke lies over it. Each setter stores its value and asks for a redraw.
 */
#include "platform/ui/ShapeLayer.h"

namespace UI {

void ShapeLayer::setPath(Gfx::Path path)
{
    m_path = std::move(path);
    setNeedsDisplay();
}

void ShapeLayer::setFillColor(const Gfx::Color& color)
{
    m_fillColor = color;
    setNeedsDisplay();
}

void ShapeLayer::setStrokeColor(const Gfx::Color& color)
{
    m_strokeColor = color;
    setNeedsDisplay();
}

void ShapeLayer::setLineWidth(double width)
{
    m_lineWidth = width;
    setNeedsDisplay();
}

void ShapeLayer::setLineCap(Gfx::LineCap cap)
{
    m_lineCap = cap;
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern)
{
    m_dash = std::move(pattern);
    setNeedsDisplay();
}

void ShapeLayer::drawContents(Gfx::Painter& painter)
{
    if (m_path.isEmpty())
        return;
    if (!m_fillColor.isClear())
        painter.fillPath(m_path, m_fillColor);
    // A width of zero or less draws no stroke, whatever the colour. The style is built afresh from
    // the members on each draw.
    if (!m_strokeColor.isClear() && m_lineWidth > 0) {
        Gfx::StrokeStyle style;
        style.width = m_lineWidth;
        style.color = m_strokeColor;
        style.dash = m_dash;
        style.cap = m_lineCap;
        painter.strokePath(m_path, style);
    }
}

}
