#pragma once

#include <cstddef>
#include <cstdint>

namespace Gfx {

// Cairo keeps every glyph it rasterises with its scaled font (one per font, size and device
// transform), up to 512 pages of 32 glyphs, and keeps up to 256 scaled fonts that nothing holds
// any more; pixman keeps a second copy of each glyph drawn. CJK text at 2x fills that with tens
// of MB. This bounds them: the glyphs text draws are counted by the size of their ink box on the
// device; past the budget, the fonts let go are pushed out (their glyphs with them, cairo's and
// pixman's) by fonts of no glyphs, and the count starts over. A glyph pushed out is rasterised
// again, the same, when text asks for it. Main thread.
class FontHoldovers {
public:
    // The estimated bytes of the glyphs drawn since the fonts were last let go, at most.
    static constexpr double budgetBytes = 1024 * 1024;

    struct DrawnFont {
        const void* font; // pango's
        double xx, yx, xy, yy; // the device transform's 2×2 part
        bool operator==(const DrawnFont&) const = default;
    };

    // The font's number among those drawn since the fonts were last let go.
    static std::uint32_t fontNumber(const DrawnFont& font);
    // Whether the glyph was not drawn with that font since the fonts were last let go.
    static bool isNewGlyph(std::uint32_t font, std::uint32_t glyph);
    // Counts a new glyph by its ink box's area in device pixels; true when that let the fonts go
    // (font numbers start over).
    static bool countNewGlyph(double deviceArea);
    // How many times fonts were let go.
    static std::size_t letGoCount();
};

}
