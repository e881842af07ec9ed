#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace Fnd {

// "Not found" for UTF-16 indexes and range locations.
inline constexpr std::size_t NotFound = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());

// A range of UTF-16 code units: location and length.
struct Range {
    std::size_t location { 0 };
    std::size_t length { 0 };

    std::size_t end() const { return location + length; }
    bool found() const { return location != NotFound; }
    bool operator==(const Range&) const = default;
};

// UTF-16 code-unit view of UTF-8 text: lengths, indexes and ranges of user-visible text are
// counted in UTF-16 units, as the platform's texts are. An invalid UTF-8 byte counts as one
// U+FFFD. A cut inside a surrogate pair yields U+FFFD for the cut half. An index or range
// outside the text is clamped to it and logged; nothing here throws or crashes.
class Text16 {
public:
    static std::size_t length(std::string_view text);

    static std::u16string toUtf16(std::string_view text);
    // Lone surrogates become U+FFFD.
    static std::string fromUtf16(std::u16string_view units);

    // The unit at index; 0 (and a log line) past the end.
    static char16_t unitAt(std::string_view text, std::size_t index);

    static std::string substring(std::string_view text, std::size_t from, std::size_t length);
    static std::string substring(std::string_view text, Range range) { return substring(text, range.location, range.length); }
    static std::string substringFrom(std::string_view text, std::size_t from);
    static std::string substringTo(std::string_view text, std::size_t to);

    // The first (last) occurrence of needle at or after from (wholly before `before`), as a
    // UTF-16 range; {NotFound, 0} when absent or when needle is empty. Literal comparison
    // of code units.
    static Range find(std::string_view text, std::string_view needle, std::size_t from = 0);
    static Range findLast(std::string_view text, std::string_view needle, std::size_t before = NotFound);

    // The text with the units of range replaced.
    static std::string replace(std::string_view text, Range range, std::string_view replacement);

    // The range limited to a text of `length` units; logs when it had to change it.
    static Range clamp(Range range, std::size_t length);

    // Offset conversions. utf8Offset: the byte offset where the character holding UTF-16
    // index lies starts (an index inside a surrogate pair gives the pair's start; past the
    // end gives the text's size, logged). utf16Index: the UTF-16 index of the character
    // holding byte offset (inside a sequence: its start; past the end: the length, logged).
    static std::size_t utf8Offset(std::string_view text, std::size_t utf16Index);
    static std::size_t utf16Index(std::string_view text, std::size_t utf8Offset);
    // Byte offsets [begin, end) covering every character the UTF-16 range touches (clamped).
    static std::pair<std::size_t, std::size_t> utf8Range(std::string_view text, Range range);
};

}
