#pragma once

#include "sandbox/Forward.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace Sandbox {

// Bounds on the texts users send for keeping. Lengths count UTF-16 code units, as the client
// counts its texts; a text that is not valid UTF-8 counts one unit a byte.
class UserText {
public:
    UserText() = delete;

    // Any kept text without a bound of its own.
    static constexpr std::size_t keptLimit = 500;

    // The code points of a UTF-8 text; nothing when it is not valid UTF-8.
    static std::optional<std::vector<char32_t>> codePoints(std::string_view text);
    static std::size_t utf16Length(std::string_view utf8);
    static bool fits(std::string_view text, std::size_t limit = keptLimit);
    // The refusal of a request that sends any of `keys` longer than `keptLimit`.
    static std::optional<Reply> refuseLong(const DecodedRequest&, std::initializer_list<std::string_view> keys);
    static Reply tooLong(std::size_t limit = keptLimit);
};

}
