#include "platform/render/FontHoldovers.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

namespace Gfx {

namespace {

    // Cairo's count of fonts kept once let go (CAIRO_SCALED_FONT_MAX_HOLDOVERS).
    constexpr std::size_t cairoHoldovers = 256;

    struct DrawnFont {
        const void* font;
        double xx, yx, xy, yy;
        bool operator==(const DrawnFont&) const = default;
    };

    struct FontHoldoverState {
        std::vector<DrawnFont> recent; // the last drawn at the back
        std::size_t fresh { 0 };
        double nextScale { 1 };
        cairo_font_face_t* filler { nullptr };
    };

    FontHoldoverState& fontHoldoverState()
    {
        static auto* state = new FontHoldoverState; // lives as long as the process
        return *state;
    }

}

void FontHoldovers::noteDrawn(const void* font, double xx, double yx, double xy, double yy)
{
    auto& state = fontHoldoverState();
    DrawnFont drawn { font, xx, yx, xy, yy };
    auto found = std::find(state.recent.begin(), state.recent.end(), drawn);
    if (found != state.recent.end()) {
        std::rotate(found, found + 1, state.recent.end());
        return;
    }
    state.recent.push_back(drawn);
    if (state.recent.size() > kept)
        state.recent.erase(state.recent.begin());
    if (++state.fresh >= kept / 2)
        trim();
}

void FontHoldovers::trim()
{
    auto& state = fontHoldoverState();
    state.fresh = 0;
    // A user font face draws nothing by itself: its fonts hold no glyphs. Each filler has a
    // size never asked for before, so it is a new font that pushes out the oldest let go.
    if (!state.filler)
        state.filler = cairo_user_font_face_create();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (std::size_t i = 0; i < cairoHoldovers - kept; ++i) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, state.nextScale, state.nextScale);
        state.nextScale += 1;
        cairo_scaled_font_destroy(cairo_scaled_font_create(state.filler, &size, &identity, options));
    }
    cairo_font_options_destroy(options);
}

}
