/*
 * Writes a list of fonts as text and reads it back, accepting only a record that is complete. The
 * header and the end line frame the font lines; parse checks both before it looks at a font, then
 * drops bad lines one by one. Writer and reader share the frame constants and isRecordable, so a
 * change of the line format has to be made in text and parse together.
 */
#include "platform/render/FontsUsedRecord.h"

#include "platform/foundation/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace Gfx {

namespace {

    // Compared as a whole, line break included, so a record with another number here reads as no
    // fonts.
    constexpr std::string_view fontsUsedHeader = "zentho-fonts-used 1\n";
    constexpr std::string_view fontsUsedEnd = "end\n";

}

std::string FontsUsedRecord::text(const std::vector<Font>& fonts)
{
    std::string text(fontsUsedHeader);
    for (const auto& font : fonts) {
        if (!isRecordable(font))
            continue;
        char size[32];
        // Seventeen significant digits bring a double back exactly, so a size read again compares
        // equal to the one written.
        std::snprintf(size, sizeof size, "%.17g", font.size);
        text += size;
        // The weight is stored as its enum number, so reordering Font::Weight would change what
        // existing records mean.
        text += '\t' + std::to_string(static_cast<int>(font.weight)) + '\t' + (font.italic ? "1" : "0") + '\t'
            + font.name + '\n';
    }
    return text += fontsUsedEnd;
}

std::vector<Font> FontsUsedRecord::read(const std::filesystem::path& file)
{
    auto text = file.empty() ? std::nullopt : Fnd::AtomicFile::read(file);
    return text ? parse(*text) : std::vector<Font>();
}

std::vector<Font> FontsUsedRecord::parse(const std::string& text)
{
    std::vector<Font> fonts;
    // The line break before "end" matters: a record cut after a font named "Legend" also ends in
    // "end\n", but not in a line of its own. For a record without fonts the header's own line
    // break serves, and the rest is empty.
    if (!text.starts_with(fontsUsedHeader) || !text.ends_with(std::string("\n") + std::string(fontsUsedEnd)))
        return fonts;
    std::string_view rest = std::string_view(text).substr(fontsUsedHeader.size());
    rest.remove_suffix(fontsUsedEnd.size());
    while (!rest.empty() && fonts.size() < fontsAtMost) {
        auto end = rest.find('\n');
        std::string line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        double size = 0;
        int weight = -1;
        int italic = -1;
        int nameAt = 0;
        // "%n" after the third tab: a name may be empty (the system font).
        if (std::sscanf(line.c_str(), "%lf\t%d\t%d%n", &size, &weight, &italic, &nameAt) != 3
            || static_cast<std::size_t>(nameAt) >= line.size() || line[static_cast<std::size_t>(nameAt)] != '\t'
            || !(size >= 1 && size <= 200) || weight < 0 || weight > static_cast<int>(Font::Weight::Bold)
            || (italic != 0 && italic != 1))
            continue;
        // For "12\t1\t0\tArial" the scan stops at index 6, the third tab, and the name starts at
        // 7. The negated range test above also turns away a size that is not a number.
        Font font { line.substr(static_cast<std::size_t>(nameAt) + 1), size, static_cast<Font::Weight>(weight),
            italic == 1 };
        if (isRecordable(font) && std::find(fonts.begin(), fonts.end(), font) == fonts.end())
            fonts.push_back(std::move(font));
    }
    return fonts;
}

bool FontsUsedRecord::isRecordable(const Font& font) { return font.name.find_first_of("\t\n") == std::string::npos; }

}
