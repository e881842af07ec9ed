#pragma once

#include "platform/render/Geometry.h"

namespace Gfx {

// How an image fills a rect.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The rect an image of the given size covers inside bounds in this mode.
Rect contentRect(ContentMode mode, Size imageSize, const Rect& bounds);

}
