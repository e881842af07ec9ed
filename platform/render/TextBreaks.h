#pragma once

#include <cstddef>
#include <string_view>

namespace Gfx {

// Grapheme cluster boundaries of UTF-8 text, as the layout's character wrapping finds them:
// where a long text may be cut without splitting a character a person sees as one.
class TextBreaks {
public:
    // The byte length of the longest start of `text` made of whole clusters and at most
    // `maxUnits` UTF-16 units (0 when not even the first cluster fits). `text` must start a
    // cluster; only the start up to the cut is examined.
    static std::size_t clusterPrefix(std::string_view text, std::size_t maxUnits);
    // As clusterPrefix; when not even the first cluster fits, the whole characters within
    // `maxUnits` instead, at least one: for laying out the start of an overlong cluster.
    static std::size_t drawnPrefix(std::string_view text, std::size_t maxUnits);
    // The first cluster boundary at or after byte `offset` (the text's size at the latest).
    // `text` must start a cluster; the text is examined up to that boundary.
    static std::size_t clusterEnd(std::string_view text, std::size_t offset);
};

}
