#pragma once

#include "platform/render/TextStyle.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace UI {
class TextView;
}

// Caps on typed texts, counted in UTF-16 units. A cut never splits a surrogate pair: it stops
// before the pair, so no half character reaches the server.
class TypingLimit {
public:
    TypingLimit() = delete;

    // The first `units` units of the text, one less where the last would be half a pair.
    static std::string prefix(std::string_view text, std::size_t units);
    // A change of the text view's range to `replacement` under a cap of `limit` units: allowed
    // when the result fits; else refused, and the part of the replacement that fits, when
    // there is any, is put in place directly.
    static bool allowChange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement, std::size_t limit);
};
