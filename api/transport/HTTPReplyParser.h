#pragma once

#include "api/transport/HTTPError.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>

namespace Fnd {
struct HttpResponse;
}

// The reply rules of the transport: accepted when the status is 200-299, the content type is
// "text/html" (or absent with an empty body) and the body is a JSON object or list, empty, or
// a single space (the reply is then nothing: Missing).
class HTTPReplyParser {
public:
    // Cleaned: the reply as JsonFormat::changeType gives it, cleaned while it is parsed.
    enum class Cleaning : std::uint8_t { AsParsed, Cleaned };

    struct Result {
        Fnd::Json reply { Fnd::Json::missing() };
        std::optional<HTTPError> error;

        bool ok() const { return !error; }
    };

    HTTPReplyParser() = delete;

    static Result parse(const Fnd::HttpResponse& response, Cleaning cleaning = Cleaning::AsParsed);
};
