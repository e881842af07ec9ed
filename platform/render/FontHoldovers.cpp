#include "platform/render/FontHoldovers.h"

#include <cairo.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Gfx {

namespace {

    // Cairo's count of fonts kept once let go (CAIRO_SCALED_FONT_MAX_HOLDOVERS).
    constexpr std::size_t cairoHoldovers = 256;
    // A glyph's cost besides its pixels, cairo's and pixman's: surfaces, images, its cache slots.
    constexpr double glyphOverheadBytes = 600;

    struct FontHoldoverState {
        std::vector<FontHoldovers::DrawnFont> fonts;
        std::unordered_set<std::uint64_t> glyphs; // font number << 32 | glyph
        double bytes { 0 };
        std::size_t letGos { 0 };
        double nextScale { 1 };
        cairo_font_face_t* filler { nullptr };
    };

    FontHoldoverState& fontHoldoverState()
    {
        static auto* state = new FontHoldoverState; // lives as long as the process
        return *state;
    }

    // Pushes out every font let go, with its glyphs, and starts the count over.
    void fontHoldoversLetGo(FontHoldoverState& state)
    {
        state.fonts.clear();
        state.glyphs.clear();
        state.bytes = 0;
        ++state.letGos;
        // A user font face draws nothing by itself: its fonts hold no glyphs. Each filler has a
        // size never asked for before, so it is a new font that pushes out the oldest let go.
        if (!state.filler)
            state.filler = cairo_user_font_face_create();
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        for (std::size_t i = 0; i < cairoHoldovers; ++i) {
            cairo_matrix_t size;
            cairo_matrix_init_scale(&size, state.nextScale, state.nextScale);
            state.nextScale += 1;
            cairo_scaled_font_destroy(cairo_scaled_font_create(state.filler, &size, &identity, options));
        }
        cairo_font_options_destroy(options);
    }

}

std::uint32_t FontHoldovers::fontNumber(const DrawnFont& font)
{
    auto& fonts = fontHoldoverState().fonts;
    auto found = std::find(fonts.begin(), fonts.end(), font);
    if (found == fonts.end())
        found = fonts.insert(fonts.end(), font);
    return static_cast<std::uint32_t>(found - fonts.begin());
}

bool FontHoldovers::isNewGlyph(std::uint32_t font, std::uint32_t glyph)
{
    return fontHoldoverState().glyphs.insert(static_cast<std::uint64_t>(font) << 32 | glyph).second;
}

bool FontHoldovers::countNewGlyph(double deviceArea)
{
    auto& state = fontHoldoverState();
    // The pixels twice: cairo's glyph and pixman's copy.
    state.bytes += 2 * std::max(0.0, deviceArea) + glyphOverheadBytes;
    if (state.bytes <= budgetBytes)
        return false;
    fontHoldoversLetGo(state);
    return true;
}

std::size_t FontHoldovers::letGoCount() { return fontHoldoverState().letGos; }

}
