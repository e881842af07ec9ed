/*
 * Plain value types for layout arithmetic: points, sizes, insets, rectangles and affine
 * transforms, whose operations return new values and change nothing in place. A rectangle may hold
 * a negative width or height; the min and max accessors put its edges in order, and the tests and
 * combinations are built on them. A size of zero or less on either side counts as empty.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Gfx {

// Geometry in points, as the screens are laid out (doubles, origin top-left, y down).

struct Point {
    double x { 0 };
    double y { 0 };
    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return { x + other.x, y + other.y }; }
    Point operator-(Point other) const { return { x - other.x, y - other.y }; }
};

struct Size {
    double width { 0 };
    double height { 0 };
    bool operator==(const Size&) const = default;
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
    double top { 0 };
    double left { 0 };
    double bottom { 0 };
    double right { 0 };
    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height)
        : origin { x, y }
        , size { width, height }
    {
    }
    constexpr Rect(Point origin, Size size)
        : origin(origin)
        , size(size)
    {
    }
    // Compares the stored fields exactly, so two rectangles covering the same area, one with a
    // negative width, are not equal.
    bool operator==(const Rect&) const = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // With origin 10 and width -4 the edges are 6 and 10, where origin.x alone would give the
    // right one.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return { midX(), midY() }; }
    bool isEmpty() const { return size.isEmpty(); }

    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border of two adjoining rectangles lies in just one.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& other) const
    {
        return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX()
            && minY() < other.maxY() && other.minY() < maxY();
    }
    Rect intersection(const Rect& other) const
    {
        double x0 = std::max(minX(), other.minX());
        double y0 = std::max(minY(), other.minY());
        double x1 = std::min(maxX(), other.maxX());
        double y1 = std::min(maxY(), other.maxY());
        // Rectangles that merely touch share no area and give the zero rectangle at the origin,
        // not an empty one at the place of contact.
        if (x1 <= x0 || y1 <= y0)
            return {};
        return { x0, y0, x1 - x0, y1 - y0 };
    }
    Rect united(const Rect& other) const
    {
        // An empty rectangle adds nothing, not even its position, so a union can be gathered
        // starting from Rect().
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        double x0 = std::min(minX(), other.minX());
        double y0 = std::min(minY(), other.minY());
        return { x0, y0, std::max(maxX(), other.maxX()) - x0, std::max(maxY(), other.maxY()) - y0 };
    }
    Rect offsetBy(double dx, double dy) const { return { origin.x + dx, origin.y + dy, size.width, size.height }; }
    // Both sides move, hence twice the amount. Width 10 inset by 6 gives -2, which isEmpty
    // reports; negative amounts grow the rectangle.
    Rect insetBy(double dx, double dy) const { return { origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy }; }
    Rect inset(const EdgeInsets& e) const
    {
        return { origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom };
    }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    double a { 1 }, b { 0 }, c { 0 }, d { 1 }, tx { 0 }, ty { 0 };
    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return { 1, 0, 0, 1, x, y }; }
    static AffineTransform scale(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    static AffineTransform rotation(double radians)
    {
        double s = std::sin(radians), k = std::cos(radians);
        // With y down, a positive angle turns clockwise on the screen: a quarter turn takes (1, 0)
        // to (0, 1).
        return { k, s, -s, k, 0, 0 };
    }
    bool isIdentity() const { return *this == AffineTransform {}; }

    // this, then other.
    AffineTransform concat(const AffineTransform& o) const
    {
        // The order matters: scale by 2 then translation by 10 takes x = 3 to 16, while
        // translation first gives 26.
        return { a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty };
    }
    Point apply(Point p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    bool invertible() const { return a * d - b * c != 0; }
    AffineTransform inverted() const
    {
        // A zero determinant returns the transform unchanged, so callers who need a true inverse
        // ask invertible() first. For scale 2 with tx 10 the inverse has scale 0.5 and tx -5,
        // taking 16 back to 3.
        double det = a * d - b * c;
        if (det == 0)
            return *this;
        return { d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det };
    }
};

}
