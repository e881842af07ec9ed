#include "fuzz/entries/FuzzEntries.h"

#include "api/request/CredentialCipher.h"
#include "api/transport/HTTPReplyParser.h"
#include "api/transport/JsonFormat.h"
#include "platform/foundation/HttpResponse.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace FuzzEntries {

namespace {
bool holdsNull(const Fnd::Json& value)
{
    if (value.isNull())
        return true;
    if (value.isArray()) {
        for (auto& item : value.items()) {
            if (holdsNull(item))
                return true;
        }
    }
    if (value.isObject()) {
        for (auto& entry : value.entries()) {
            if (holdsNull(entry.second))
                return true;
        }
    }
    return false;
}
}

// A reply body as the transport receives it: accepted or refused, then cleaned; cleaning must
// be idempotent, leave no null behind and give what cleaning while parsing gives, in place too.
int replyCleaner(const uint8_t* data, size_t size)
{
    Fnd::HttpResponse response;
    response.status = 200;
    response.headers.push_back({ "Content-Type", "text/html; charset=utf-8" });
    response.body.assign(reinterpret_cast<const char*>(data), size);
    auto result = HTTPReplyParser::parse(response);
    if (!result.ok())
        return 0;
    Fnd::Json cleaned = JsonFormat::changeType(result.reply);
    if (!(JsonFormat::changeType(cleaned) == cleaned))
        std::abort();
    if (holdsNull(cleaned))
        std::abort();
    if (!(HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned).reply == cleaned))
        std::abort();
    // Cleaning the reply itself, in place, gives the same.
    if (!(JsonFormat::changeType(std::move(result.reply)) == cleaned))
        std::abort();
    return 0;
}

// A stored credential as read back from the database: it opens under the key that sealed it,
// or not at all; whatever it opens to seals and opens again to the same text.
int credentialOpen(const uint8_t* data, size_t size)
{
    static const std::string key(32, 'k');
    std::string_view sealed(reinterpret_cast<const char*>(data), size);
    auto opened = CredentialCipher::open(key, sealed);
    if (opened) {
        auto again = CredentialCipher::seal(key, *opened);
        if (!again || CredentialCipher::open(key, *again) != opened)
            std::abort();
    }
    return 0;
}

}
