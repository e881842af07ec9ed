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

// The fixed table from the fonts the screens name to the pinned faces:
//   system font                          -> Noto Sans CJK SC (Regular; Semibold and Bold -> Bold)
//   "HelveticaNeue", "Helvetica", "Arial", "ArialMT" and their "-Medium" forms -> Liberation Sans Regular
//   their "-Bold", "-Semibold", "-Heavy", "-Black" forms -> Liberation Sans Bold
//   "PingFangSC-*" (and the other PingFang regions) -> Noto Sans CJK SC, Semibold and heavier Bold
// Medium maps to Regular, Semibold to Bold: only those two weights are pinned.
// Any other name takes the system font of the Font's weight, with one log line per name.
class FontTable {
public:
    static constexpr const char* cjkFamily = "Noto Sans CJK SC";
    static constexpr const char* latinFamily = "Liberation Sans";

    static FontFace faceFor(const Font& font);
    static bool isKnownName(std::string_view name);
};

}
