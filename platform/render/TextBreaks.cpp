#include "platform/render/TextBreaks.h"

#include "platform/foundation/Utf8.h"

#include <pango/pango.h>

#include <algorithm>
#include <vector>

namespace Gfx {

namespace {

    // The characters of `text` within `maxUnits` UTF-16 units: their byte offsets (and the
    // offset after the last).
    std::vector<std::size_t> textBreaksCharacterStarts(std::string_view text, std::size_t maxUnits)
    {
        std::vector<std::size_t> starts { 0 };
        std::size_t units = 0;
        for (std::size_t i = 0; i < text.size();) {
            auto sequence = Fnd::decodeUtf8(text, i);
            std::size_t width = sequence.code > 0xFFFF ? 2 : 1;
            if (units + width > maxUnits)
                break;
            units += width;
            i += sequence.length;
            starts.push_back(i);
        }
        return starts;
    }

}

std::size_t TextBreaks::clusterPrefix(std::string_view text, std::size_t maxUnits)
{
    std::vector<std::size_t> starts = textBreaksCharacterStarts(text, maxUnits);
    const std::size_t fit = starts.back();
    if (fit == text.size())
        return fit;
    // The cut is a boundary when the character after it does not join the one before.
    std::size_t next = fit + Fnd::decodeUtf8(text, fit).length;
    std::string_view window = text.substr(0, next);
    if (!g_utf8_validate(window.data(), static_cast<gssize>(window.size()), nullptr))
        return fit;
    const std::size_t characters = starts.size(); // those that fit, and the next one
    std::vector<PangoLogAttr> attributes(characters + 1);
    pango_default_break(window.data(), static_cast<int>(window.size()), nullptr, attributes.data(), static_cast<int>(attributes.size()));
    for (std::size_t i = characters - 1; i > 0; --i) {
        if (attributes[i].is_cursor_position)
            return starts[i];
    }
    return 0;
}

std::size_t TextBreaks::drawnPrefix(std::string_view text, std::size_t maxUnits)
{
    if (std::size_t clusters = clusterPrefix(text, maxUnits); clusters > 0 || text.empty())
        return clusters;
    std::size_t characters = textBreaksCharacterStarts(text, maxUnits).back();
    return characters > 0 ? characters : Fnd::decodeUtf8(text, 0).length;
}

std::size_t TextBreaks::clusterEnd(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return text.size();
    // Windows from the start that double until one holds a boundary at or after the offset
    // before its own end (where the next character is not yet known).
    for (std::size_t window = std::max<std::size_t>(offset * 2, 256);; window *= 2) {
        std::size_t end = std::min(window, text.size());
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        std::string_view part = text.substr(0, end);
        if (!g_utf8_validate(part.data(), static_cast<gssize>(part.size()), nullptr))
            return offset;
        std::vector<PangoLogAttr> attributes(static_cast<std::size_t>(g_utf8_strlen(part.data(), static_cast<gssize>(part.size()))) + 1);
        pango_default_break(part.data(), static_cast<int>(part.size()), nullptr, attributes.data(), static_cast<int>(attributes.size()));
        std::size_t byte = 0;
        for (std::size_t i = 0; i + 1 < attributes.size() || (i + 1 == attributes.size() && end == text.size()); ++i) {
            if (byte >= offset && attributes[i].is_cursor_position)
                return byte;
            if (byte < part.size())
                byte += Fnd::decodeUtf8(part, byte).length;
        }
        if (end == text.size())
            return text.size();
    }
}

}
