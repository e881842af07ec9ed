#pragma once

// Forward declarations of the graphics layer.
namespace Gfx {
struct AffineTransform;
struct Color;
struct EdgeInsets;
struct Font;
struct Point;
struct Rect;
struct Size;
}
