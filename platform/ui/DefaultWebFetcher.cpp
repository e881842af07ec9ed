/*
 * Answers page requests by the scheme of their address and delivers each result as a WebResponse.
 * Requests over http and https become a task of the shared HttpClient, whose reply is translated
 * in the callback. File and data addresses are worked out inside fetch itself, and only the
 * completion call is posted to the main run loop. Failures travel in the response's error field,
 * and either way the caller gets a function that cancels the request.
 */
#include "platform/ui/DefaultWebFetcher.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/WebAddress.h"

#include <fstream>
#include <sstream>

namespace UI {

namespace {

std::string defaultFetcherLower(std::string_view text)
{
    std::string out(text);
    for (auto& c : out) {
        // Only ASCII letters change ('A', 65, becomes 97), whatever the locale, and other bytes
        // pass through.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

std::string defaultFetcherTrim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// Decodes strictly: "%41" gives 4 * 16 + 1 = 65, the letter A, while a bad or cut-off escape
// rejects the whole text. A plus sign stays a plus sign.
std::optional<std::string> defaultFetcherPercentDecodeBytes(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow: in "a%4" the sign is at 1 and 1 + 2 reaches the size of 3, so
        // decoding fails.
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = Fnd::hexDigitValue(text[i + 1]);
        int low = Fnd::hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Maps the client's failures to the URL error domain. Kinds without a case of their own become
// unknown and carry the client's message.
WebError defaultFetcherHttpError(const Fnd::HttpResponse& response)
{
    switch (response.error) {
    case Fnd::HttpError::Timeout:
        return WebError::make(WebError::urlDomain, WebError::timedOut, "The request timed out.");
    case Fnd::HttpError::Cancelled:
        return WebError::make(WebError::urlDomain, WebError::cancelled, "cancelled");
    case Fnd::HttpError::ConnectFailure:
        return WebError::make(WebError::urlDomain, WebError::cannotConnectToHost, "Could not connect to the server.");
    case Fnd::HttpError::TlsFailure:
        return WebError::make(
            WebError::urlDomain, WebError::serverCertificateUntrusted, "The certificate for this server is invalid.");
    default:
        return WebError::make(WebError::urlDomain, WebError::unknown, response.errorMessage);
    }
}

}

std::string DefaultWebFetcher::mimeTypeForPath(std::string_view path)
{
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: in "/a.b/file" the dot is at 2 and the
    // slash at 4, so there is no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return "application/octet-stream";
    std::string extension = defaultFetcherLower(path.substr(dot + 1));
    if (extension == "html" || extension == "htm")
        return "text/html";
    if (extension == "txt")
        return "text/plain";
    if (extension == "css")
        return "text/css";
    if (extension == "js")
        return "application/javascript";
    if (extension == "json")
        return "application/json";
    if (extension == "png")
        return "image/png";
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "gif")
        return "image/gif";
    if (extension == "webp")
        return "image/webp";
    return "application/octet-stream";
}

std::optional<WebResponse> DefaultWebFetcher::decodeDataURL(std::string_view url)
{
    if (WebAddress::scheme(url) != "data")
        return std::nullopt;
    // Skips the five characters of "data:".
    std::string_view rest = url.substr(5);
    size_t comma = rest.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::string_view header = rest.substr(0, comma);
    std::string_view payload = rest.substr(comma + 1);
    bool base64 = false;
    std::string mime;
    size_t start = 0;
    bool first = true;
    // The header "text/html;charset=utf-8;base64" gives the type text/html and sets the flag,
    // while the charset piece is ignored. The comparison includes the size so that an empty header
    // still passes once and yields an empty type, replaced by text/plain below.
    while (start <= header.size()) {
        size_t end = header.find(';', start);
        if (end == std::string_view::npos)
            end = header.size();
        std::string piece = defaultFetcherTrim(header.substr(start, end - start));
        if (first)
            mime = defaultFetcherLower(piece);
        else if (defaultFetcherLower(piece) == "base64")
            base64 = true;
        first = false;
        start = end + 1;
    }
    // Percent escapes are undone before base64, because characters of the base64 text such as +
    // and = may themselves be escaped.
    auto bytes = defaultFetcherPercentDecodeBytes(payload);
    if (!bytes)
        return std::nullopt;
    WebResponse response;
    if (base64) {
        auto decoded = Fnd::Base64::decode(*bytes, Fnd::Base64::Mode::IgnoreUnknown);
        if (!decoded)
            return std::nullopt;
        response.body = std::move(*decoded);
    } else {
        response.body = std::move(*bytes);
    }
    response.status = 200;
    response.mimeType = mime.empty() ? "text/plain" : mime;
    response.url = std::string(url);
    return response;
}

WebFetcher::Cancel DefaultWebFetcher::fetch(const WebRequest& request, Completion completion)
{
    std::string scheme = WebAddress::scheme(request.url);
    if (scheme == "http" || scheme == "https") {
        Fnd::HttpRequest http
            = request.method == "POST" ? Fnd::HttpRequest::post(request.url) : Fnd::HttpRequest::get(request.url);
        http.headers = request.headers;
        http.timeout = request.timeout;
        // Redirects are not followed here: the caller receives the 3xx status with the target in
        // location and decides what to do.
        http.followRedirects = false;
        // A copy for the callback, which uses it when the reply names no address of its own.
        std::string address = request.url;
        auto task = Fnd::HttpClient::shared().start(
            std::move(http), [completion = std::move(completion), address](const Fnd::HttpResponse& reply) {
                WebResponse response;
                response.url = reply.url.empty() ? address : reply.url;
                // Without a reply there is only a transport error to report. An HTTP status such
                // as 404 counts as a reply and leaves the error unset.
                if (!reply.hasReply()) {
                    response.error = defaultFetcherHttpError(reply);
                } else {
                    response.status = reply.status;
                    response.mimeType = reply.mimeType();
                    response.body = reply.body;
                    std::string location = reply.header("Location");
                    // The header may be relative, so it is resolved against the address that
                    // answered. A 3xx without it, such as 304, leaves location unset.
                    if (reply.status >= 300 && reply.status < 400 && !location.empty())
                        response.location = WebAddress::resolve(response.url, location);
                }
                completion(std::move(response));
            });
        // The cancel function holds the task weakly, so keeping it around does not prolong the
        // task, and calling it after the task is gone does nothing.
        std::weak_ptr<Fnd::HttpTask> weakTask = task;
        return [weakTask] {
            if (auto task = weakTask.lock())
                task->cancel();
        };
    }

    // Files and data addresses answer on the next turn.
    WebResponse response;
    response.url = request.url;
    if (scheme == "file") {
        Fnd::Url parsed = Fnd::Url::parse(request.url);
        std::string path = parsed.path();
        std::ifstream file(path, std::ios::binary);
        // The stream is opened before the address is checked, so all three conditions are tested
        // together and end in the same error.
        if (!parsed.isValid() || path.empty() || !file) {
            response.error = WebError::make(
                WebError::urlDomain, WebError::fileDoesNotExist, "The requested URL was not found on this server.");
        } else {
            std::ostringstream bytes;
            // For an empty file this insertion sets the failbit of the string stream, but str()
            // still returns an empty string, so the answer is status 200 with an empty body.
            bytes << file.rdbuf();
            response.status = 200;
            response.body = bytes.str();
            response.mimeType = mimeTypeForPath(path);
        }
    } else if (scheme == "data") {
        if (auto decoded = decodeDataURL(request.url))
            response = std::move(*decoded);
        else
            response.error = WebError::make(WebError::urlDomain, WebError::badURL, "bad URL");
    } else {
        response.error = WebError::make(WebError::urlDomain, WebError::unsupportedURL, "unsupported URL");
    }
    // Shared between the queued call and the returned function. It is a plain bool, so cancelling
    // belongs on the main run loop's thread, where the queued call reads it.
    auto cancelled = std::make_shared<bool>(false);
    // Posting the answer lets a caller on the main thread store the cancel function before its
    // completion runs. The lambda is mutable so that it can move the response out.
    Fnd::RunLoop::main().dispatchAsync(
        [cancelled, completion = std::move(completion), response = std::move(response)]() mutable {
            if (!*cancelled)
                completion(std::move(response));
        });
    return [cancelled] { *cancelled = true; };
}

}
