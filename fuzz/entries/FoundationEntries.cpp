#include "fuzz/entries/FuzzEntries.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace FuzzEntries {

int json(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto fragments : { Fnd::Json::Fragments::Refuse, Fnd::Json::Fragments::Allow }) {
        std::string error;
        Fnd::Json value = Fnd::Json::parse(text, &error, fragments);
        if (value.isMissing())
            continue;
        // What the writer produces must read back and write again to the same text.
        std::string written = value.dump();
        Fnd::Json again = Fnd::Json::parse(written, nullptr, Fnd::Json::Fragments::Allow);
        if (again.isMissing() || again.dump() != written)
            std::abort();
        (void)value.description();
    }
    return 0;
}

int url(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Fnd::Url url = Fnd::Url::parse(text);
    if (!url.isValid())
        return 0;
    // A browser ends the authority of an http(s) address at "\" as at "/": no part of the
    // authority may hold one (else the host checked is not the host a page is loaded from).
    std::string scheme = url.scheme();
    for (char& c : scheme)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme == "http" || scheme == "https") {
        for (const std::string* part : { &url.user(), &url.password(), &url.host() })
            if (part->find_first_of("\\/?#") != std::string::npos)
                std::abort();
    }
    (void)url.path();
    (void)url.queryItems();
    (void)Fnd::Url::percentEncode(text, Fnd::Url::Allowed::Unreserved);
    (void)Fnd::Url::percentDecode(text);
    return 0;
}

}
