/*
 * Gets a picture's bytes for the ImageLoader. Once install has made fetch the loader's fetcher,
 * web URLs go through the shared HTTP client and everything else is handed to
 * ImageLoader::fetchFile. On both routes the outcome reaches the loader through done, as bytes or
 * as nothing.
 */
#include "platform/ui/HttpImageFetcher.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageLoader.h"

#include <algorithm>
#include <cctype>

namespace UI {

namespace {

    bool httpImageFetcherIsWebUrl(const std::string& url)
    {
        auto scheme = url.substr(0, url.find("://"));
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
    }

}

void HttpImageFetcher::install(Fnd::Environment& environment)
{
    environment.get<ImageLoader>().setFetcher(&HttpImageFetcher::fetch);
}

void HttpImageFetcher::fetch(const std::string& url, std::function<void(std::optional<std::string>)> done)
{
    if (!httpImageFetcherIsWebUrl(url)) {
        ImageLoader::fetchFile(url, std::move(done));
        return;
    }
    auto request = Fnd::HttpRequest::get(url);
    request.timeout = timeout;
    request.followRedirects = true;
    request.maxBodyBytes = maxBytes;
    Fnd::HttpClient::shared().start(
        std::move(request), [url, done = std::move(done)](const Fnd::HttpResponse& response) {
            // An empty body fails even with a success status, so a download never hands the loader
            // zero bytes to decode.
            if (response.hasReply() && response.isSuccessStatus() && !response.body.empty()) {
                done(response.body);
                return;
            }
            if (response.hasReply())
                Fnd::log("HttpImageFetcher: status " + std::to_string(response.status) + " for an image");
            else
                Fnd::log(std::string("HttpImageFetcher: ") + Fnd::httpErrorName(response.error) + ": "
                    + response.errorMessage);
            done(std::nullopt);
        });
}

}
