/*
 * Cuts the scheme off an address by checking its leading characters, then lowers ASCII capitals so
 * that callers can compare it with plain literals.
 */
#include "platform/ui/WebAddress.h"

namespace UI {

namespace {

size_t webAddressSchemeEnd(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == ':')
            return i > 0 ? i : std::string_view::npos;
        if (letter || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            continue;
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

}

std::string WebAddress::scheme(std::string_view address)
{
    size_t colon = webAddressSchemeEnd(address);
    if (colon == std::string_view::npos)
        return {};
    std::string scheme(address.substr(0, colon));
    for (auto& c : scheme) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return scheme;
}

}
