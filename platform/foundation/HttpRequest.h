#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fnd {

class Multipart;

enum class HttpMethod : std::uint8_t { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

// One request of the platform's HTTP stack (HttpClient::start). A value: copy it freely.
struct HttpRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The platform's default request timeout.
    static constexpr double defaultTimeout = 60.0;
    // The largest reply body taken by default (after content decoding): far above any real
    // reply of the platform.
    static constexpr std::size_t defaultMaxBodyBytes = std::size_t(16) << 20;

    HttpMethod method { HttpMethod::Get };
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    // Seconds on the run loop's clock after which the transfer is aborted and the request
    // completes with HttpError::Timeout; 0 or less: no deadline (libcurl's backstop only).
    double timeout { defaultTimeout };
    bool followRedirects { false };
    // A reply whose body would pass this many bytes is dropped: the request fails with
    // HttpError::Other.
    std::size_t maxBodyBytes { defaultMaxBodyBytes };
    // Fraction of the body sent, on the main run loop; optional.
    std::function<void(double)> uploadProgress;

    static HttpRequest get(std::string url);
    static HttpRequest post(std::string url);

    // Case-insensitive; setHeader replaces every header of that name.
    std::string header(std::string_view name) const;
    void setHeader(std::string name, std::string value);

    // The body as an application/x-www-form-urlencoded form of these fields, in order, UTF-8,
    // with its content type.
    void setFormFields(const Fields& fields);
    // The body as multipart/form-data, with its content type (boundary included).
    void setMultipart(const Multipart& multipart);

    // name=value pairs joined by "&", both percent-encoded (everything but the unreserved
    // characters, so "+" travels as "%2B" and a space as "%20").
    static std::string formEncode(const Fields& fields);
};

}
