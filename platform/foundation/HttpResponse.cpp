/*
 * Names errors and reads reply headers, with the media type cut out of Content-Type.
 */
#include "platform/foundation/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace Fnd {

const char* httpErrorName(HttpError error)
{
    switch (error) {
    case HttpError::None:
        return "none";
    case HttpError::Timeout:
        return "timeout";
    case HttpError::Cancelled:
        return "cancelled";
    case HttpError::ConnectFailure:
        return "connect failure";
    case HttpError::TlsFailure:
        return "TLS failure";
    case HttpError::Other:
        // Leaves the switch for the shared return, so a value outside the enumeration is named
        // "other" too.
        break;
    }
    return "other";
}

std::string HttpResponse::header(std::string_view name) const
{
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        const auto& candidate = it->name;
        if (candidate.size() == name.size()
            && std::equal(candidate.begin(), candidate.end(), name.begin(),
                [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); }))
            return it->value;
    }
    return {};
}

std::string HttpResponse::mimeType() const
{
    std::string type = contentType();
    // Without a ";" find gives npos and substr keeps the whole text. " Text/HTML ; charset=utf-8"
    // becomes "text/html" after the steps below.
    type = type.substr(0, type.find(';'));
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    type.erase(type.begin(), std::find_if(type.begin(), type.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so only the
    // trailing spaces go.
    type.erase(std::find_if(type.rbegin(), type.rend(), notSpace).base(), type.end());
    std::transform(
        type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

}
