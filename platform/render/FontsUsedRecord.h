#pragma once

#include "platform/render/Font.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Gfx {

// The record of the fonts a start's screens laid text out in first, in that order, which the
// next start makes ahead: a header line, one line per font ("size\tweight\titalic\tname", the
// size exact) and a last line "end".
class FontsUsedRecord {
public:
    // How many fonts a record keeps: those of the first screens, not every one of a long session.
    static constexpr std::size_t fontsAtMost = 32;

    static std::string text(const std::vector<Font>& fonts);
    // The fonts of a record, at most fontsAtMost, each once; none when the file is missing, cut
    // short or of another format. A line that does not parse, names a size outside 1-200 or
    // holds a tab or line break in its name is left out.
    static std::vector<Font> read(const std::filesystem::path& file);
    static std::vector<Font> parse(const std::string& text);
    // Whether the font can stand in a record (its name holds no tab or line break).
    static bool isRecordable(const Font& font);
};

}
