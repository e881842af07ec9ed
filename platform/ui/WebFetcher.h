#pragma once

#include "platform/ui/WebRequest.h"
#include "platform/ui/WebResponse.h"

#include <functional>
#include <memory>

namespace Fnd {
class Environment;
}

namespace UI {

// Fetches the pages of web views: one exchange per call, redirects not followed (the web
// view follows them, asking its policy hook for each). Called on the main thread; the
// completion runs on the main run loop on a later turn, at most once. The returned cancel
// block (may be empty) drops the completion.
class WebFetcher {
public:
    using Completion = std::function<void(WebResponse)>;
    using Cancel = std::function<void()>;

    virtual ~WebFetcher() = default;
    virtual Cancel fetch(const WebRequest& request, Completion completion) = 0;

    // The fetcher that new web views use in the current environment (by default a
    // DefaultWebFetcher); tests may replace it.
    static std::shared_ptr<WebFetcher> current();
    static void setCurrent(std::shared_ptr<WebFetcher> fetcher);
};

}
