#pragma once

#include <cstddef>
#include <string_view>

namespace Gfx {

// Grapheme cluster boundaries of UTF-8 text, as the layout finds them: where a long text may
// be cut, and where a caret may stand, without splitting a character a person sees as one.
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

    // Caret stops: pango's cursor positions, with its rules for each script. Byte offsets;
    // only the text about `offset` is examined.
    // The first stop after `offset` (the text's size at its end) and the last one before it
    // (0 at its start).
    static std::size_t nextStop(std::string_view text, std::size_t offset);
    static std::size_t previousStop(std::string_view text, std::size_t offset);
    static bool isStop(std::string_view text, std::size_t offset);
    // Where a backspace at `offset` begins to delete: in some scripts one character back (the
    // rest of its cluster stays), else the stop before it.
    static std::size_t backspaceStart(std::string_view text, std::size_t offset);
};

}
