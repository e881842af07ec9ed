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

    // Pango's attributes of each character of valid UTF-8 `part` (and of its end), with the
    // rules of the scripts it holds.
    std::vector<PangoLogAttr> textBreaksAttributes(std::string_view part, std::size_t characters)
    {
        std::vector<PangoLogAttr> attributes(characters + 1);
        static PangoLanguage* language = pango_language_from_string("zh-cn");
        pango_get_log_attrs(part.data(), static_cast<int>(part.size()), -1, language, attributes.data(), static_cast<int>(attributes.size()));
        return attributes;
    }

    bool textBreaksIsRegionalIndicator(std::string_view text, std::size_t at)
    {
        char32_t code = Fnd::decodeUtf8(text, at).code;
        return code >= 0x1F1E6 && code <= 0x1F1FF;
    }

    // The text about a byte offset with its characters' attributes. Its ends are sure where
    // the whole text's are, or after a line feed (always a boundary); elsewhere a stop closer
    // to an end than `margin` may differ from the whole text's.
    struct TextBreaksWindow {
        std::size_t start { 0 };
        std::size_t end { 0 };
        std::size_t margin { 0 };
        bool startSure { true };
        bool endSure { true };
        // The byte offset of each character, the end's last, and their attributes.
        std::vector<std::size_t> offsets;
        std::vector<PangoLogAttr> attributes;

        bool trusted(std::size_t offset) const
        {
            return (startSure || offset >= start + margin) && (endSure || offset + margin <= end);
        }
        bool complete() const { return startSure && endSure; }
    };

    TextBreaksWindow textBreaksWindow(std::string_view text, std::size_t offset, std::size_t radius)
    {
        TextBreaksWindow window;
        window.margin = radius / 2;
        window.start = offset > radius ? offset - radius : 0;
        if (std::size_t feed = offset >= 2 ? text.rfind('\n', offset - 2) : std::string_view::npos; feed != std::string_view::npos && feed + 1 >= window.start) {
            window.start = feed + 1;
        } else {
            while (window.start > 0 && (static_cast<unsigned char>(text[window.start]) & 0xC0) == 0x80)
                --window.start;
            // A run of regional indicators pairs from its start.
            while (window.start >= 4 && textBreaksIsRegionalIndicator(text, window.start - 4))
                window.start -= 4;
        }
        window.startSure = window.start == 0 || text[window.start - 1] == '\n';
        window.end = std::min(text.size(), offset + radius);
        if (std::size_t feed = text.find('\n', offset); feed != std::string_view::npos && feed < window.end) {
            window.end = feed + 1;
        } else {
            while (window.end < text.size() && (static_cast<unsigned char>(text[window.end]) & 0xC0) == 0x80)
                ++window.end;
        }
        window.endSure = window.end == text.size() || text[window.end - 1] == '\n';
        std::string_view part = text.substr(window.start, window.end - window.start);
        for (std::size_t i = 0; i < part.size(); i += Fnd::decodeUtf8(part, i).length)
            window.offsets.push_back(window.start + i);
        window.offsets.push_back(window.end);
        if (g_utf8_validate(part.data(), static_cast<gssize>(part.size()), nullptr)) {
            window.attributes = textBreaksAttributes(part, window.offsets.size() - 1);
        } else {
            // Bytes that are not UTF-8: every character stands alone.
            window.attributes.assign(window.offsets.size(), PangoLogAttr {});
            for (auto& attribute : window.attributes)
                attribute.is_cursor_position = 1;
        }
        return window;
    }

    // Calls `find` with windows of growing size about `offset` until it answers with an offset
    // the window is sure of.
    template<class Find>
    std::size_t textBreaksFind(std::string_view text, std::size_t offset, Find find)
    {
        offset = std::min(offset, text.size());
        for (std::size_t radius = 256;; radius *= 2) {
            TextBreaksWindow window = textBreaksWindow(text, offset, radius);
            std::size_t found = find(window);
            if (window.complete() || window.trusted(found))
                return found;
        }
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
    std::vector<PangoLogAttr> attributes = textBreaksAttributes(window, characters);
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
        std::vector<PangoLogAttr> attributes = textBreaksAttributes(part, static_cast<std::size_t>(g_utf8_strlen(part.data(), static_cast<gssize>(part.size()))));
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

std::size_t TextBreaks::nextStop(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return text.size();
    return textBreaksFind(text, offset, [&](const TextBreaksWindow& window) {
        for (std::size_t i = 0; i < window.offsets.size(); ++i) {
            if (window.offsets[i] > offset && window.attributes[i].is_cursor_position)
                return window.offsets[i];
        }
        return window.end;
    });
}

std::size_t TextBreaks::previousStop(std::string_view text, std::size_t offset)
{
    if (offset == 0)
        return 0;
    return textBreaksFind(text, offset, [&](const TextBreaksWindow& window) {
        for (std::size_t i = window.offsets.size(); i-- > 0;) {
            if (window.offsets[i] < offset && window.attributes[i].is_cursor_position)
                return window.offsets[i];
        }
        return window.start;
    });
}

bool TextBreaks::isStop(std::string_view text, std::size_t offset)
{
    if (offset == 0 || offset >= text.size())
        return offset <= text.size();
    return previousStop(text, offset + 1) == offset;
}

std::size_t TextBreaks::backspaceStart(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    if (offset == 0)
        return 0;
    return textBreaksFind(text, offset, [&](const TextBreaksWindow& window) {
        auto at = std::lower_bound(window.offsets.begin(), window.offsets.end(), offset);
        std::size_t i = static_cast<std::size_t>(at - window.offsets.begin());
        bool stop = at != window.offsets.end() && *at == offset && window.attributes[i].is_cursor_position;
        // Not at a stop (a caret a program set there): the one character before it.
        if (i > 0 && (!stop || window.attributes[i].backspace_deletes_character))
            return window.offsets[i - 1];
        for (std::size_t k = i; k-- > 0;) {
            if (window.attributes[k].is_cursor_position)
                return window.offsets[k];
        }
        return window.start;
    });
}

}
