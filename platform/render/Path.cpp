/*
 * Builds a list of move, line, curve and close elements, for others to replay in order. Rounded
 * rects and ellipses are made from arcs, and arcs are stored as cubic curves, so a reader of the
 * list needs no arc verb. Each call appends, so several shapes can share one path.
 */
#include "platform/render/Path.h"

#include <cmath>

namespace Gfx {

void Path::moveTo(Point p) { m_elements.push_back({ Verb::Move, { p, {}, {} } }); }

void Path::lineTo(Point p)
{
    // A line with nothing before it has no start, so its point becomes the start instead.
    if (m_elements.empty())
        moveTo(p);
    else
        m_elements.push_back({ Verb::Line, { p, {}, {} } });
}

void Path::close() { m_elements.push_back({ Verb::Close, {} }); }

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    // Full turns are added until the sweep has the asked direction: clockwise from 0 to -π/2
    // becomes 3π/2, drawn as three pieces.
    double sweep = endAngle - startAngle;
    if (clockwise) {
        while (sweep < 0)
            sweep += 2 * M_PI;
    } else {
        while (sweep > 0)
            sweep -= 2 * M_PI;
    }
    auto at = [&](double angle) { return Point { center.x + radius * std::cos(angle), center.y + radius * std::sin(angle) }; };
    lineTo(at(startAngle));
    // Cubic pieces of at most a quarter turn each.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9)));
    double step = sweep / pieces;
    // Handle length, per unit of radius, for a cubic that follows an arc of `step`: about 0.5523
    // for a quarter turn. It takes the sign of `step`, so counterclockwise arcs need no separate
    // case.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        double a0 = startAngle + step * i, a1 = a0 + step;
        Point p0 = at(a0), p1 = at(a1);
        Point c1 { p0.x - k * radius * std::sin(a0), p0.y + k * radius * std::cos(a0) };
        Point c2 { p1.x + k * radius * std::sin(a1), p1.y - k * radius * std::cos(a1) };
        m_elements.push_back({ Verb::Curve, { c1, c2, p1 } });
    }
}

void Path::addRect(const Rect& r)
{
    moveTo({ r.minX(), r.minY() });
    lineTo({ r.maxX(), r.minY() });
    lineTo({ r.maxX(), r.maxY() });
    lineTo({ r.minX(), r.maxY() });
    close();
}

void Path::addRoundedRect(const Rect& r, double radius)
{
    radius = std::max(0.0, std::min(radius, std::min(r.width(), r.height()) / 2));
    if (radius <= 0) {
        addRect(r);
        return;
    }
    moveTo({ r.minX() + radius, r.minY() });
    // Each arc first draws a line to its own start, which makes the straight sides.
    addArc({ r.maxX() - radius, r.minY() + radius }, radius, -M_PI / 2, 0);
    addArc({ r.maxX() - radius, r.maxY() - radius }, radius, 0, M_PI / 2);
    addArc({ r.minX() + radius, r.maxY() - radius }, radius, M_PI / 2, M_PI);
    addArc({ r.minX() + radius, r.minY() + radius }, radius, M_PI, 3 * M_PI / 2);
    close();
}

void Path::addEllipse(const Rect& r)
{
    // A circle arc scaled: build on a unit circle, then map.
    Path unit;
    unit.moveTo({ 1, 0 });
    unit.addArc({ 0, 0 }, 1, 0, 2 * M_PI - 1e-12);
    auto map = [&](Point p) { return Point { r.midX() + p.x * r.width() / 2, r.midY() + p.y * r.height() / 2 }; };
    // Scaling and moving a cubic's points scales and moves the curve itself, so the mapped circle
    // needs no new curves.
    for (auto e : unit.m_elements) {
        for (auto& p : e.points)
            p = map(p);
        m_elements.push_back(e);
    }
    close();
}

}
