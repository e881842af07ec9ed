/*
 * Holds a colour as four doubles, not premultiplied, with helpers that build common values.
 */
#pragma once

#include <cstdint>

namespace Gfx {

// An sRGB colour with alpha, components 0..1.
struct Color {
    double r { 0 }, g { 0 }, b { 0 }, a { 0 };
    bool operator==(const Color&) const = default;

    // Takes eight bits a channel and ignores the bits above them: 0xFF8000 gives red 1, green
    // about 0.502 and blue 0.
    static constexpr Color rgb(uint32_t rrggbb, double alpha = 1)
    {
        return { ((rrggbb >> 16) & 0xff) / 255.0, ((rrggbb >> 8) & 0xff) / 255.0, (rrggbb & 0xff) / 255.0, alpha };
    }
    static constexpr Color white(double w, double alpha = 1) { return { w, w, w, alpha }; }
    static constexpr Color clear() { return {}; }
    static constexpr Color black() { return { 0, 0, 0, 1 }; }
    static constexpr Color whiteColor() { return { 1, 1, 1, 1 }; }

    Color withAlpha(double alpha) const { return { r, g, b, alpha }; }
    bool isClear() const { return a <= 0; }
};

}
