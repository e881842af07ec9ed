#pragma once

#include "platform/ui/WebFetcher.h"

#include <string_view>

namespace UI {

// The platform's page fetcher: http and https through Fnd::HttpClient (TLS verified, the
// resolver override of the configuration), file addresses from disk, data addresses decoded.
// Any other scheme fails with "unsupported URL".
class DefaultWebFetcher : public WebFetcher {
public:
    Cancel fetch(const WebRequest& request, Completion completion) override;

    // The media type a file's extension stands for ("text/html" for .html).
    static std::string mimeTypeForPath(std::string_view path);
    // Decodes a data address; nullopt when it is malformed.
    static std::optional<WebResponse> decodeDataURL(std::string_view url);
};

}
