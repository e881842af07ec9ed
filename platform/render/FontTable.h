#pragma once

#include <string>
#include <string_view>

namespace Gfx {

struct Font;

// A pinned face: a family of the private font configuration and its weight.
struct FontFace {
    std::string family;
    bool bold { false };
    bool operator==(const FontFace&) const = default;
};

// Vertical metrics of a line of one face at a size, in points.
struct FontMetrics {
    double ascent { 0 };
    double descent { 0 }; // positive: below the baseline
    double leading { 0 };
    double lineHeight() const { return ascent + descent + leading; }
    bool operator==(const FontMetrics&) const = default;
};

// The fixed table from the fonts the screens name to the pinned faces:
//   system font                          -> Noto Sans CJK SC (Regular; Semibold and Bold -> Bold)
//   "HelveticaNeue", "Helvetica", "Arial", "ArialMT" and their "-Medium" forms -> Liberation Sans Regular
//   their "-Bold", "-Semibold", "-Heavy", "-Black" forms -> Liberation Sans Bold
//   "PingFangSC-*" (and the other PingFang regions) -> Noto Sans CJK SC, Semibold and heavier Bold
// Medium maps to Regular, Semibold to Bold: only those two weights are pinned.
// Any other name takes the system font of the Font's weight, with one log line per name.
//
// Lines are laid out with the metrics of the face a font stands in for, not the pinned
// face's own (ascent / descent / leading, in em):
//   PingFang SC                          1.06  / 0.34  / 0      (1.4)
//   system font                          0.952 / 0.241 / 0      (1.193)
//   Helvetica Neue                       0.952 / 0.213 / 0.028  (1.193)
//   Helvetica, Helvetica-Bold, Arial     0.920 / 0.230 / 0      (1.15)
// In any face, CJK ideographs, kana, CJK punctuation and full-width forms fall back to
// PingFang SC, and a line is as tall as the tallest face its runs use.
class FontTable {
public:
    static constexpr const char* cjkFamily = "Noto Sans CJK SC";
    static constexpr const char* latinFamily = "Liberation Sans";

    static FontFace faceFor(const Font& font);
    static bool isKnownName(std::string_view name);

    // The line metrics of the face the font stands in for, at its size.
    static FontMetrics metricsFor(const Font& font);
    // The line metrics of the CJK fallback face (PingFang SC) at a size.
    static FontMetrics fallbackMetrics(double size);
    // Whether the character is drawn by the CJK fallback face in every font.
    static bool fallsBackToCjk(char32_t code);
};

}
