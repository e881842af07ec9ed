#pragma once

#include "platform/foundation/HttpResponse.h"

#include <cstdint>
#include <string>

// Why a request of the transport failed: no reply, or a reply that was not accepted.
struct HTTPError {
    enum class Reason : std::uint8_t {
        Transport,   // no reply: no network, timeout, cancelled, refused, TLS failure
        Status,      // a status outside 200-299
        ContentType, // a content type other than "text/html"
        NotJson,     // a body that is neither empty, a single space, nor a JSON object or list
    };

    Reason reason { Reason::Transport };
    Fnd::HttpError transport { Fnd::HttpError::None };
    int status { 0 };
    std::string message;
};
