#include "fuzz/entries/FuzzEntries.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"

#include <cstdlib>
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
    (void)url.path();
    (void)url.queryItems();
    (void)Fnd::Url::percentEncode(text, Fnd::Url::Allowed::Unreserved);
    (void)Fnd::Url::percentDecode(text);
    return 0;
}

}
