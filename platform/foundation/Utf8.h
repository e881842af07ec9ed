#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fnd {

// One UTF-8 sequence read at a byte offset. An invalid sequence (bad lead byte, truncated,
// overlong, a surrogate or above U+10FFFF) reads as U+FFFD over one byte, not valid.
struct Utf8Sequence {
    char32_t code { 0xFFFD };
    std::size_t length { 1 };
    bool valid { false };
};

inline Utf8Sequence decodeUtf8(std::string_view text, std::size_t i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80)
        return { lead, 1, true };
    std::size_t length;
    char32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else
        return {};
    if (i + length > text.size())
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
        return {};
    return { code, length, true };
}

}
