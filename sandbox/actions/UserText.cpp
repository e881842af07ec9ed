#include "sandbox/actions/UserText.h"

#include "sandbox/DecodedRequest.h"
#include "sandbox/Reply.h"

#include <string>

namespace Sandbox {

std::size_t UserText::utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        bool whole = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(utf8[i + k]) >> 6) == 2;
        if (!whole) {
            ++units;
            ++i;
            continue;
        }
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

bool UserText::fits(std::string_view text, std::size_t limit)
{
    // Each UTF-16 unit takes at least one byte and at most three.
    if (text.size() <= limit)
        return true;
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
