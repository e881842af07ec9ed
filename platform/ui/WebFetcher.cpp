/*
 * Keeps a page fetcher in the current environment, made on the first request unless one was set
 * before.
 */
#include "platform/ui/WebFetcher.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/DefaultWebFetcher.h"

namespace UI {

namespace {

// The environment's page fetcher.
class WebFetcherSlot {
public:
    explicit WebFetcherSlot(Fnd::Environment&) { }
    std::shared_ptr<WebFetcher> fetcher;
};

}

std::shared_ptr<WebFetcher> WebFetcher::current()
{
    auto* environment = Fnd::Environment::currentOrNull();
    // With no environment there is nowhere to keep it, so two calls give two separate fetchers.
    if (!environment)
        return std::make_shared<DefaultWebFetcher>();
    auto& slot = environment->get<WebFetcherSlot>();
    if (!slot.fetcher)
        slot.fetcher = std::make_shared<DefaultWebFetcher>();
    return slot.fetcher;
}

void WebFetcher::setCurrent(std::shared_ptr<WebFetcher> fetcher)
{
    // Setting null makes the next current() create the default again.
    if (auto* environment = Fnd::Environment::currentOrNull())
        environment->get<WebFetcherSlot>().fetcher = std::move(fetcher);
}

}
