#pragma once

#include "platform/render/Geometry.h"
#include <vector>

namespace Gfx {

// A vector path in points, as shape layers and bezier paths describe it.
class Path {
public:
    enum class Verb { Move, Line, Curve, Close };
    struct Element {
        Verb verb;
        Point points[3];
    };

    void moveTo(Point p);
    void lineTo(Point p);
    // Arc of the circle (centre, radius) from angle start to end (radians, clockwise on screen
    // when `clockwise`), joined to the current point by a line.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise = true);
    void addRect(const Rect& rect);
    void addRoundedRect(const Rect& rect, double radius);
    void addEllipse(const Rect& rect);
    void close();

    bool isEmpty() const { return m_elements.empty(); }
    const std::vector<Element>& elements() const { return m_elements; }

private:
    std::vector<Element> m_elements;
};

}
