/*
 * Computes where an image lands in a rect, either by scaling it or by aligning it at its own size,
 * in which case it may reach outside the bounds.
 */
#include "platform/render/ContentMode.h"

#include <algorithm>

namespace Gfx {

Rect contentRect(ContentMode mode, Size image, const Rect& b)
{
    double w = image.width, h = image.height;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // An image without area has no aspect ratio, and dividing by its size would fail.
        if (w <= 0 || h <= 0)
            return b;
        double sx = b.width() / w, sy = b.height() / h;
        // For a 200 by 100 image in a 100 by 100 rect the ratios are 0.5 and 1: fit gives 100 by
        // 50, fill gives 200 by 100, both centred.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        return { b.midX() - w * s / 2, b.midY() - h * s / 2, w * s, h * s };
    }
    case ContentMode::Center:
        return { b.midX() - w / 2, b.midY() - h / 2, w, h };
    case ContentMode::Top:
        return { b.midX() - w / 2, b.y(), w, h };
    case ContentMode::Bottom:
        return { b.midX() - w / 2, b.y() + b.height() - h, w, h };
    case ContentMode::Left:
        return { b.x(), b.midY() - h / 2, w, h };
    case ContentMode::Right:
        return { b.x() + b.width() - w, b.midY() - h / 2, w, h };
    case ContentMode::TopLeft:
        return { b.x(), b.y(), w, h };
    case ContentMode::TopRight:
        return { b.x() + b.width() - w, b.y(), w, h };
    case ContentMode::BottomLeft:
        return { b.x(), b.y() + b.height() - h, w, h };
    case ContentMode::BottomRight:
        return { b.x() + b.width() - w, b.y() + b.height() - h, w, h };
    }
    return b;
}

}
