/*
 * Measures, cuts, searches and edits UTF-8 text by UTF-16 positions. Cutting, searching and
 * replacing convert the whole text to UTF-16, work on units there and convert back where they
 * return text, so even a short cut pays for a full conversion. Length, unit lookup and the offset
 * conversions walk the UTF-8 bytes instead, counting two units for a code point from 0x10000 up
 * and one for any other. No state is kept between calls.
 */
#include "platform/foundation/Text16.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Utf8.h"

namespace Fnd {

namespace {

struct Text16CodePoint {
    char32_t code;
    std::size_t bytes; // length of its UTF-8 sequence (1 for an invalid byte)
};

// Decodes the character at text[i]; an invalid byte decodes as U+FFFD of one byte.
Text16CodePoint text16Decode(std::string_view text, std::size_t i)
{
    auto sequence = decodeUtf8(text, i);
    // The walks below advance by this length, so it must be at least 1 or they would not end.
    return { sequence.code, sequence.length };
}

void text16AppendUtf8(std::string& out, char32_t code)
{
    // The lead byte takes the high bits and each following byte six more: U+20AC becomes E2 82 AC.
    // Surrogates are not checked here; fromUtf16 replaces lone ones before calling.
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void text16Log(std::string_view what, std::size_t value, std::size_t limit)
{
    log("Text16: " + std::string(what) + " " + std::to_string(value) + " outside a text of " + std::to_string(limit)
        + "; clamped");
}

}

std::size_t Text16::length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        // An ASCII byte is one unit: only the others are decoded.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++units;
            ++i;
            continue;
        }
        auto point = text16Decode(text, i);
        units += point.code >= 0x10000 ? 2 : 1;
        i += point.bytes;
    }
    return units;
}

std::u16string Text16::toUtf16(std::string_view text)
{
    std::u16string units;
    // Enough for any text: no sequence yields more units than it has bytes.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto point = text16Decode(text, i);
        if (point.code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits give D83D and whose low ten bits give DE00.
            char32_t rest = point.code - 0x10000;
            units += static_cast<char16_t>(0xD800 + (rest >> 10));
            units += static_cast<char16_t>(0xDC00 + (rest & 0x3FF));
        } else
            units += static_cast<char16_t>(point.code);
        i += point.bytes;
    }
    return units;
}

std::string Text16::fromUtf16(std::u16string_view units)
{
    std::string out;
    // Only a starting size, since one unit can need three bytes.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        // The bounds test precedes the read of the next unit, so a high surrogate at the very end
        // falls to the branch below and becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            text16AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half is already used; without this extra step it would be seen again as a
            // lone surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF)
            text16AppendUtf8(out, 0xFFFD);
        else
            text16AppendUtf8(out, unit);
    }
    return out;
}

char16_t Text16::unitAt(std::string_view text, std::size_t index)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto point = text16Decode(text, i);
        if (point.code >= 0x10000) {
            char32_t rest = point.code - 0x10000;
            // `units` counts what lies before this character, so a pair answers to two indexes,
            // high half first.
            if (index == units)
                return static_cast<char16_t>(0xD800 + (rest >> 10));
            if (index == units + 1)
                return static_cast<char16_t>(0xDC00 + (rest & 0x3FF));
            units += 2;
        } else {
            if (index == units)
                return static_cast<char16_t>(point.code);
            ++units;
        }
        i += point.bytes;
    }
    // An empty text gets here even for index 0. A NUL character in the text also returns 0, but
    // without the log line.
    log("Text16: unit index " + std::to_string(index) + " outside a text of " + std::to_string(units));
    return 0;
}

Range Text16::clamp(Range range, std::size_t length)
{
    Range clamped = range;
    // The length is compared with the room left, not added to the location, so a huge length
    // cannot wrap round; this first test keeps that subtraction from going below zero. With 5
    // units, {3, 10} becomes {3, 2} and {8, 1} becomes {5, 0}.
    if (clamped.location > length)
        clamped = { length, 0 };
    else if (clamped.length > length - clamped.location)
        clamped.length = length - clamped.location;
    if (clamped != range)
        log("Text16: range {" + std::to_string(range.location) + ", " + std::to_string(range.length)
            + "} outside a text of " + std::to_string(length) + "; clamped");
    return clamped;
}

std::string Text16::substring(std::string_view text, std::size_t from, std::size_t length)
{
    std::u16string units = toUtf16(text);
    // substr throws when its start is past the end, so clamping has to come first.
    Range range = clamp({ from, length }, units.size());
    return fromUtf16(std::u16string_view(units).substr(range.location, range.length));
}

std::string Text16::substringFrom(std::string_view text, std::size_t from)
{
    std::u16string units = toUtf16(text);
    if (from > units.size()) {
        text16Log("index", from, units.size());
        from = units.size();
    }
    return fromUtf16(std::u16string_view(units).substr(from));
}

std::string Text16::substringTo(std::string_view text, std::size_t to)
{
    std::u16string units = toUtf16(text);
    if (to > units.size()) {
        text16Log("index", to, units.size());
        to = units.size();
    }
    return fromUtf16(std::u16string_view(units).substr(0, to));
}

Range Text16::find(std::string_view text, std::string_view needle, std::size_t from)
{
    // The standard search would report an empty needle as found at `from`.
    if (needle.empty())
        return { NotFound, 0 };
    std::u16string units = toUtf16(text);
    std::u16string wanted = toUtf16(needle);
    // A start past the end finds nothing rather than being clamped; a start equal to the length is
    // accepted without a log line.
    if (from > units.size()) {
        text16Log("index", from, units.size());
        return { NotFound, 0 };
    }
    std::size_t at = units.find(wanted, from);
    if (at == std::u16string::npos)
        return { NotFound, 0 };
    return { at, wanted.size() };
}

Range Text16::findLast(std::string_view text, std::string_view needle, std::size_t before)
{
    if (needle.empty())
        return { NotFound, 0 };
    std::u16string units = toUtf16(text);
    std::u16string wanted = toUtf16(needle);
    // The default value means the whole text, and is tested first so that it is not logged as out
    // of range.
    if (before == NotFound)
        before = units.size();
    else if (before > units.size()) {
        text16Log("index", before, units.size());
        before = units.size();
    }
    if (wanted.size() > before)
        return { NotFound, 0 };
    // Cutting the text at `before` makes the whole match end there, whereas rfind's own position
    // argument limits only where a match starts. For "ab" in "abab" with `before` 3, the result is
    // at 0, not 2.
    std::size_t at = std::u16string_view(units).substr(0, before).rfind(wanted);
    if (at == std::u16string::npos)
        return { NotFound, 0 };
    return { at, wanted.size() };
}

std::string Text16::replace(std::string_view text, Range range, std::string_view replacement)
{
    std::u16string units = toUtf16(text);
    range = clamp(range, units.size());
    units.replace(range.location, range.length, toUtf16(replacement));
    return fromUtf16(units);
}

std::size_t Text16::utf8Offset(std::string_view text, std::size_t utf16Index)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto point = text16Decode(text, i);
        std::size_t width = point.code >= 0x10000 ? 2 : 1;
        // In "a", U+1F600, "b", indexes 1 and 2 both give byte 1, and index 3 gives byte 5.
        if (utf16Index < units + width)
            return i;
        units += width;
        i += point.bytes;
    }
    // An index equal to the length is a valid end position, so it returns the text's size
    // unlogged.
    if (utf16Index > units)
        text16Log("index", utf16Index, units);
    return text.size();
}

std::size_t Text16::utf16Index(std::string_view text, std::size_t utf8Offset)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto point = text16Decode(text, i);
        // In the same text, bytes 1 to 4 all give index 1, and byte 5 gives index 3.
        if (utf8Offset < i + point.bytes)
            return units;
        units += point.code >= 0x10000 ? 2 : 1;
        i += point.bytes;
    }
    if (utf8Offset > text.size())
        text16Log("byte offset", utf8Offset, text.size());
    return units;
}

std::pair<std::size_t, std::size_t> Text16::utf8Range(std::string_view text, Range range)
{
    range = clamp(range, length(text));
    std::size_t begin = utf8Offset(text, range.location);
    // An empty range has no last unit, and at location 0 the `end() - 1` below would wrap round.
    if (range.length == 0)
        return { begin, begin };
    // The end of the character that holds the range's last unit.
    std::size_t lastStart = utf8Offset(text, range.end() - 1);
    // Range {2, 1} in that text touches only the pair's second half, yet yields bytes 1 to 5, the
    // whole character.
    return { begin, lastStart + text16Decode(text, lastStart).bytes };
}

}
