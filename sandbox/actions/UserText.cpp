/*
 * Measures text as UTF-16 units and refuses requests whose values run too long. The byte count
 * settles most cases; only when it leaves the answer open is the text decoded into code points and
 * counted.
 */
#include "sandbox/actions/UserText.h"

#include "sandbox/DecodedRequest.h"
#include "sandbox/Reply.h"

#include <string>
#include <vector>

namespace Sandbox {

std::optional<std::vector<char32_t>> UserText::codePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xE5 >> 4 is 14, so three bytes. A stray
        // continuation byte such as 0x80 matches no case and yields 0.
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        if (!length || i + length > text.size())
            return std::nullopt;
        // Drops the length marker: for three bytes the mask is 0x7F >> 3 = 0x0F.
        char32_t point = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2)
                return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

std::size_t UserText::utf16Length(std::string_view utf8)
{
    auto points = codePoints(utf8);
    if (!points)
        return utf8.size();
    std::size_t units = 0;
    // Code points above 0xFFFF take a surrogate pair in UTF-16.
    for (char32_t point : *points)
        units += point > 0xFFFF ? 2 : 1;
    return units;
}

bool UserText::fits(std::string_view text, std::size_t limit)
{
    // Each UTF-16 unit takes at least one byte and at most three.
    if (text.size() <= limit)
        return true;
    // With a limit of 500, 1501 bytes are refused without decoding.
    return text.size() <= 3 * limit && utf16Length(text) <= limit;
}

std::optional<Reply> UserText::refuseLong(const DecodedRequest& request, std::initializer_list<std::string_view> keys)
{
    for (auto key : keys) {
        if (auto* value = request.find(key); value && !fits(*value))
            return tooLong();
    }
    return std::nullopt;
}

Reply UserText::tooLong(std::size_t limit) { return Reply::error("内容不能超过" + std::to_string(limit) + "字"); }

}
