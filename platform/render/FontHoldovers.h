#pragma once

#include <cstddef>

namespace Gfx {

// Cairo keeps up to 256 scaled fonts that nothing holds any more, each with every glyph it
// rasterised (and pixman a copy of each): a font drawn once, at a size or under a transform no
// screen shows again, keeps its glyphs until 256 newer ones push it out. This bounds them: after
// every `kept` / 2 fonts drawn that were not among the last `kept` drawn, the fonts let go are
// pushed out but for the `kept` let go last, by fonts of no glyphs. A font pushed out is made
// again, and its glyphs drawn again, when text asks for it. Main thread.
class FontHoldovers {
public:
    static constexpr std::size_t kept = 64;

    // Notes that text was drawn with a font (pango's) under the 2×2 part of the device transform.
    static void noteDrawn(const void* font, double xx, double yx, double xy, double yy);
    // Pushes out the fonts let go but the `kept` last ones.
    static void trim();
};

}
