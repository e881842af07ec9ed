#include "platform/render/FontHoldovers.h"

#include <cairo.h>

#include <algorithm>
#include <numeric>
#include <unordered_set>
#include <vector>

namespace Gfx {

namespace {

    // Cairo's count of fonts kept once let go (CAIRO_SCALED_FONT_MAX_HOLDOVERS).
    constexpr std::size_t cairoHoldovers = 256;
    // A glyph's cost besides its pixels, cairo's and pixman's: surfaces, images, its cache slots.
    constexpr double glyphOverheadBytes = 600;

    struct CountedFont {
        FontHoldovers::DrawnFont font;
        double bytes { 0 };
        std::uint64_t lastDrawn { 0 };
    };

    struct FontHoldoverState {
        std::vector<CountedFont> fonts;
        std::unordered_set<std::uint64_t> glyphs; // font number << 32 | glyph
        double bytes { 0 };
        double keptBytes { 0 };
        std::uint64_t clock { 0 };
        std::size_t letGos { 0 };
        double nextScale { 1 };
        cairo_font_face_t* filler { nullptr };
    };

    FontHoldoverState& fontHoldoverState()
    {
        static auto* state = new FontHoldoverState; // lives as long as the process
        return *state;
    }

    // Pushes out of cairo every font let go but the `keep` let go last, with its glyphs.
    void fontHoldoversPushOut(FontHoldoverState& state, std::size_t keep)
    {
        // A user font face draws nothing by itself: its fonts hold no glyphs. Each filler has a
        // size never asked for before, so it is a new font that pushes out the oldest let go.
        if (!state.filler)
            state.filler = cairo_user_font_face_create();
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        for (std::size_t i = keep; i < cairoHoldovers; ++i) {
            cairo_matrix_t size;
            cairo_matrix_init_scale(&size, state.nextScale, state.nextScale);
            state.nextScale += 1;
            cairo_scaled_font_destroy(cairo_scaled_font_create(state.filler, &size, &identity, options));
        }
        cairo_font_options_destroy(options);
    }

    // Keeps the counts of the fonts drawn last (as many as fit half the budget), renumbered, and
    // pushes the others out. Cairo keeps the fonts let go last, so those kept are the latest
    // drawn without a gap.
    void fontHoldoversLetGo(FontHoldoverState& state)
    {
        std::vector<std::uint32_t> order(state.fonts.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return state.fonts[a].lastDrawn > state.fonts[b].lastDrawn; });
        std::vector<std::uint32_t> renumbered(state.fonts.size(), UINT32_MAX);
        std::vector<CountedFont> fonts;
        state.keptBytes = 0;
        for (auto number : order) {
            const CountedFont& font = state.fonts[number];
            if (fonts.size() == FontHoldovers::kept || state.keptBytes + font.bytes > FontHoldovers::budgetBytes / 2)
                break;
            renumbered[number] = static_cast<std::uint32_t>(fonts.size());
            fonts.push_back(font);
            state.keptBytes += font.bytes;
        }
        std::unordered_set<std::uint64_t> glyphs;
        for (auto key : state.glyphs) {
            if (auto number = renumbered[key >> 32]; number != UINT32_MAX)
                glyphs.insert(static_cast<std::uint64_t>(number) << 32 | (key & UINT32_MAX));
        }
        state.fonts = std::move(fonts);
        state.glyphs = std::move(glyphs);
        state.bytes = state.keptBytes;
        ++state.letGos;
        fontHoldoversPushOut(state, state.fonts.size());
    }

}

std::uint32_t FontHoldovers::fontNumber(const DrawnFont& font)
{
    auto& state = fontHoldoverState();
    auto found = std::find_if(state.fonts.begin(), state.fonts.end(), [&](const CountedFont& counted) { return counted.font == font; });
    if (found == state.fonts.end())
        found = state.fonts.insert(state.fonts.end(), CountedFont { font });
    found->lastDrawn = ++state.clock;
    return static_cast<std::uint32_t>(found - state.fonts.begin());
}

bool FontHoldovers::isNewGlyph(std::uint32_t font, std::uint32_t glyph)
{
    return fontHoldoverState().glyphs.insert(static_cast<std::uint64_t>(font) << 32 | glyph).second;
}

bool FontHoldovers::countNewGlyph(std::uint32_t font, double deviceArea)
{
    auto& state = fontHoldoverState();
    // The pixels twice: cairo's glyph and pixman's copy.
    double bytes = 2 * std::max(0.0, deviceArea) + glyphOverheadBytes;
    if (font < state.fonts.size())
        state.fonts[font].bytes += bytes;
    state.bytes += bytes;
    if (state.bytes <= state.keptBytes + budgetBytes)
        return false;
    fontHoldoversLetGo(state);
    return true;
}

std::size_t FontHoldovers::letGoCount() { return fontHoldoverState().letGos; }

}
