#include "api/legacy/LegacyBase64.h"

#include "api/request/Crypto.h"

std::string LegacyBase64::base64StringFromData(std::string_view data, std::size_t length)
{
    return Crypto::base64Encode(data.substr(0, length));
}

std::string LegacyBase64::base64DataFromString(std::string_view text)
{
    auto sextet = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    unsigned bits = 0;
    int bitCount = 0;
    for (char c : text) {
        if (c == '=')
            break;
        int value = sextet(c);
        if (value < 0)
            continue;
        bits = (bits << 6) | unsigned(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(char((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}
