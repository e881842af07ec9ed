#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Fnd {
class Environment;
}

namespace UI {

// The image loader's fetcher over the platform's HTTP stack: http(s) URLs are fetched with
// a GET (redirects followed, TLS verified); other URLs and plain paths go to the loader's
// file fetcher. Only a 2xx reply with a body of at most maxBytes counts; the loader
// decodes the bytes.
class HttpImageFetcher {
public:
    static constexpr double timeout = 60.0;
    // The most bytes a picture download may bring; a larger one fails.
    static constexpr std::size_t maxBytes = std::size_t(8) << 20;

    // Makes the environment's image loader fetch through this fetcher.
    static void install(Fnd::Environment& environment);
    // ImageLoader::Fetcher; called on the main thread, `done` runs on it too.
    static void fetch(const std::string& url, std::function<void(std::optional<std::string>)> done);
};

}
