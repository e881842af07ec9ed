#pragma once

#include "platform/ui/WebError.h"

#include <optional>
#include <string>

namespace UI {

// What one exchange of a WebFetcher gave: an error, or a status with its body. A 3xx status
// comes with `location`, the redirect target as an absolute address.
struct WebResponse {
    std::optional<WebError> error;
    // The HTTP status; 200 for files and data addresses.
    int status { 0 };
    // The media type, lower case, without parameters ("text/html").
    std::string mimeType;
    std::string body;
    // The address that answered.
    std::string url;
    // The absolute redirect target of a 3xx reply; empty otherwise.
    std::string location;

    bool isRedirect() const { return !error && status >= 300 && status < 400 && !location.empty(); }
};

}
