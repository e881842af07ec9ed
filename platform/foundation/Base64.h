#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
public:
    enum class Mode {
        // The platform's decoding without options: the length is a multiple of 4, "=" only as
        // the last one or two characters, and any other character (line breaks included)
        // makes the decoding fail.
        Strict,
        // Characters outside the alphabet are skipped and decoding ends at the first "=";
        // a last group of 2 or 3 characters gives 1 or 2 bytes, a lone last character none.
        IgnoreUnknown,
    };

    static std::string encode(std::string_view bytes);
    static std::string encode(const std::vector<std::uint8_t>& bytes);

    // The decoded bytes; nullopt when the text cannot be decoded.
    static std::optional<std::string> decode(std::string_view text, Mode = Mode::Strict);
    static std::optional<std::vector<std::uint8_t>> decodeBytes(std::string_view text, Mode = Mode::Strict);
};

}
