/*
 * Turns bytes into padded Base64 text and back. Both public encoders share one routine over raw
 * bytes, while decoding first maps characters to 6-bit values under the rules of the chosen mode
 * and then packs those values into bytes. The byte-vector decoder goes through the string one, so
 * both accept and reject the same text.
 */
#include "platform/foundation/Base64.h"

namespace Fnd {

namespace {

const char* const s_base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for anything outside the alphabet, "=" included, so callers must deal with padding
// themselves.
int base64Value(char c)
{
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
}

std::string base64Encode(const unsigned char* data, std::size_t size)
{
    // Rounds up to whole groups, since a partial group still takes four characters: 4 bytes give
    // (4 + 2) / 3 * 4 = 8.
    std::string out((size + 2) / 3 * 4, '\0');
    char* to = out.data();
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        *to++ = s_base64Alphabet[(group >> 18) & 63];
        *to++ = s_base64Alphabet[(group >> 12) & 63];
        *to++ = s_base64Alphabet[(group >> 6) & 63];
        *to++ = s_base64Alphabet[group & 63];
    }
    // One byte left over gives two characters and "==", two bytes give three and "=". The single
    // byte 0x4D becomes "TQ==".
    if (std::size_t rest = size - i) {
        std::uint32_t group = data[i] << 16;
        if (rest == 2)
            group |= data[i + 1] << 8;
        *to++ = s_base64Alphabet[(group >> 18) & 63];
        *to++ = s_base64Alphabet[(group >> 12) & 63];
        *to++ = rest == 2 ? s_base64Alphabet[(group >> 6) & 63] : '=';
        *to++ = '=';
    }
    return out;
}

// Decodes a run of alphabet values (no padding); a lone last value gives nothing.
std::string base64DecodeValues(const std::vector<int>& values)
{
    std::string out;
    out.reserve(values.size() / 4 * 3 + 2);
    std::size_t i = 0;
    for (; i + 4 <= values.size(); i += 4) {
        std::uint32_t group = (values[i] << 18) | (values[i + 1] << 12) | (values[i + 2] << 6) | values[i + 3];
        out += static_cast<char>((group >> 16) & 0xFF);
        out += static_cast<char>((group >> 8) & 0xFF);
        out += static_cast<char>(group & 0xFF);
    }
    // Two values left carry 12 bits and give one byte, three carry 18 and give two; the spare low
    // bits are dropped unchecked.
    std::size_t rest = values.size() - i;
    if (rest >= 2) {
        std::uint32_t group = (values[i] << 18) | (values[i + 1] << 12);
        if (rest == 3)
            group |= values[i + 2] << 6;
        out += static_cast<char>((group >> 16) & 0xFF);
        if (rest == 3)
            out += static_cast<char>((group >> 8) & 0xFF);
    }
    return out;
}

}

std::string Base64::encode(std::string_view bytes)
{
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Base64::encode(const std::vector<std::uint8_t>& bytes)
{
    return base64Encode(bytes.data(), bytes.size());
}

std::optional<std::string> Base64::decode(std::string_view text, Mode mode)
{
    std::vector<int> values;
    values.reserve(text.size());
    // This mode cannot fail: text with nothing to decode gives an empty string, not nullopt.
    if (mode == Mode::IgnoreUnknown) {
        for (char c : text) {
            if (c == '=')
                break;
            if (int value = base64Value(c); value >= 0)
                values.push_back(value);
        }
        return base64DecodeValues(values);
    }
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Only the final one or two "=" are exempt from the loop below, so one placed earlier fails
    // there as an unknown character. Empty text has no padding and decodes to an empty string.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        int value = base64Value(text[i]);
        if (value < 0)
            return std::nullopt;
        values.push_back(value);
    }
    return base64DecodeValues(values);
}

std::optional<std::vector<std::uint8_t>> Base64::decodeBytes(std::string_view text, Mode mode)
{
    auto decoded = decode(text, mode);
    if (!decoded)
        return std::nullopt;
    return std::vector<std::uint8_t>(decoded->begin(), decoded->end());
}

}
