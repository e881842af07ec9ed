#pragma once

#include "platform/render/Color.h"
#include "platform/render/Painter.h"
#include "platform/render/Path.h"
#include "platform/ui/Layer.h"

#include <optional>
#include <vector>

namespace UI {

// A layer that fills and strokes a path (in its bounds coordinates): dashed lines, rings.
// The fill is black by default and a clear fill colour draws none; no stroke by default.
class ShapeLayer : public Layer {
public:
    UI_OBJECT(ShapeLayer, Layer, "CAShapeLayer")

    const Gfx::Path& path() const { return m_path; }
    void setPath(Gfx::Path path);
    Gfx::Color fillColor() const { return m_fillColor; }
    void setFillColor(const Gfx::Color& color);
    Gfx::Color strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const Gfx::Color& color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    void setLineCap(Gfx::LineCap cap);
    const std::vector<double>& lineDashPattern() const { return m_dash; }
    void setLineDashPattern(std::vector<double> pattern);

    void drawContents(Gfx::Painter& painter) override;

private:
    Gfx::Path m_path;
    Gfx::Color m_fillColor { Gfx::Color::black() };
    Gfx::Color m_strokeColor { Gfx::Color::clear() };
    double m_lineWidth { 1 };
    Gfx::LineCap m_lineCap { Gfx::LineCap::Butt };
    std::vector<double> m_dash;
};

}
