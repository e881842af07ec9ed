/*
 * Builds GET and POST requests and encodes their bodies; both body setters replace the whole body
 * and go through setHeader, so the Content-Type matches the body set last.
 */
#include "platform/foundation/HttpRequest.h"

#include "platform/foundation/Multipart.h"
#include "platform/foundation/Url.h"

#include <algorithm>
#include <cctype>

namespace Fnd {

namespace {

    bool httpHeaderNameEquals(std::string_view a, std::string_view b)
    {
        // The sizes are compared first because std::equal reads b for the whole length of a.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
            return std::tolower(x) == std::tolower(y);
        });
    }

}

HttpRequest HttpRequest::get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::post(std::string url)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    return request;
}

std::string HttpRequest::header(std::string_view name) const
{
    // Searched from the back, so the last of several headers pushed directly into the vector wins.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (httpHeaderNameEquals(it->name, name))
            return it->value;
    }
    return {};
}

void HttpRequest::setHeader(std::string name, std::string value)
{
    // Erasing first leaves one header of that name, which moves to the end of the list.
    std::erase_if(headers, [&](const HttpHeader& header) { return httpHeaderNameEquals(header.name, name); });
    headers.push_back({ std::move(name), std::move(value) });
}

void HttpRequest::setFormFields(const Fields& fields)
{
    body = formEncode(fields);
    setHeader("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
}

void HttpRequest::setMultipart(const Multipart& multipart)
{
    body = multipart.body();
    setHeader("Content-Type", multipart.contentType());
}

std::string HttpRequest::formEncode(const Fields& fields)
{
    std::string out;
    for (auto& [name, value] : fields) {
        // Each pair adds at least its "=", so the text is empty only before the first: ("a", "1
        // 2"), ("b", "") gives "a=1%202&b=".
        if (!out.empty())
            out += '&';
        out += Url::percentEncode(name);
        out += '=';
        out += Url::percentEncode(value);
    }
    return out;
}

}
