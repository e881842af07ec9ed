#pragma once

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"
#include "platform/ui/Layer.h"

#include <vector>

namespace UI {

// A layer filled with a linear gradient. Start and end points are in the unit space of its
// bounds ((0, 0) top left, (1, 1) bottom right); locations 0..1 (empty: evenly spread).
class GradientLayer : public Layer {
public:
    UI_OBJECT(GradientLayer, Layer, "CAGradientLayer")

    void setColors(std::vector<Gfx::Color> colors);
    void setLocations(std::vector<double> locations);
    void setStartPoint(Gfx::Point point);
    void setEndPoint(Gfx::Point point);

    void drawContents(Gfx::Painter& painter) override;

private:
    std::vector<Gfx::Color> m_colors;
    std::vector<double> m_locations;
    Gfx::Point m_startPoint { 0.5, 0 };
    Gfx::Point m_endPoint { 0.5, 1 };
};

}
