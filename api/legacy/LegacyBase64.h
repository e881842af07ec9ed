#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Base64 extensions of the older cipher utilities.
class LegacyBase64 {
public:
    // Standard Base64 text of the first `length` bytes of data.
    static std::string base64StringFromData(std::string_view data, std::size_t length);
    // Lenient decoding: characters outside the alphabet are skipped; decoding ends at "=".
    static std::string base64DataFromString(std::string_view text);
};
