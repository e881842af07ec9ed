#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fnd {

// The value of a hexadecimal digit of either case, or -1.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class HexCase { Lower, Upper };

// Two hexadecimal digits per byte.
std::string hexEncode(std::string_view bytes, HexCase letters = HexCase::Lower);
// The bytes of a text of hexadecimal digit pairs (either case); nothing for an odd length or
// any other character.
std::optional<std::string> hexDecode(std::string_view hex);

}
