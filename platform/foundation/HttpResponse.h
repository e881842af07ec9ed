#pragma once

#include "platform/foundation/HttpRequest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

// Why a request got no reply. A reply with any status code (404, 500) is no error here.
enum class HttpError : std::uint8_t {
    None,
    Timeout, // the deadline on the run loop's clock (or libcurl's backstop) passed
    Cancelled, // HttpTask::cancel
    ConnectFailure, // no connection: host not resolved, refused, unreachable
    TlsFailure, // handshake failed: untrusted certificate, host name mismatch, ...
    Other,
};

const char* httpErrorName(HttpError error);

// What a request ended with, delivered on the main run loop.
struct HttpResponse {
    HttpError error { HttpError::None };
    // libcurl's message (or ours for timeouts and cancels); empty without error.
    std::string errorMessage;
    // The status code of the last response; 0 without one.
    int status { 0 };
    // The headers of the last response (after redirects), in order.
    std::vector<HttpHeader> headers;
    std::string body;
    // The URL that answered (after redirects).
    std::string url;

    bool hasReply() const { return error == HttpError::None; }
    bool isSuccessStatus() const { return status >= 200 && status < 300; }
    // Case-insensitive; the last header of that name; empty when absent.
    std::string header(std::string_view name) const;
    std::string contentType() const { return header("Content-Type"); }
    // The content type's media type, lower case, without parameters: "text/html".
    std::string mimeType() const;
};

}
