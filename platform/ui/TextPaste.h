#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace UI {

// The bound of a paste into a text field or text view: no paste makes one hold more than
// maximumLength UTF-16 units. A longer paste keeps its start, cut between grapheme clusters.
class TextPaste {
public:
    static constexpr std::size_t maximumLength = 64 * 1024;

    // The start of `pasted` that fits into a text of `heldLength` units once `replacedLength`
    // of them are replaced by it.
    static std::string fitting(std::string_view pasted, std::size_t heldLength, std::size_t replacedLength);
};

}
