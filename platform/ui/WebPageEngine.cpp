/*
 * Keeps the page engine factory in the current environment, where web views pick it up when they
 * are made.
 */
#include "platform/ui/WebPageEngine.h"

#include "platform/foundation/Environment.h"

namespace UI {

namespace {

// The environment's page engine factory.
class WebPageEngineSlot {
public:
    explicit WebPageEngineSlot(Fnd::Environment&) { }
    WebPageEngine::Factory factory;
};

}

WebPageEngine::Factory WebPageEngine::factory()
{
    auto* environment = Fnd::Environment::currentOrNull();
    // Without an environment the result is an empty function, so callers test it before calling.
    return environment ? environment->get<WebPageEngineSlot>().factory : Factory();
}

void WebPageEngine::setFactory(Factory factory)
{
    if (auto* environment = Fnd::Environment::currentOrNull())
        environment->get<WebPageEngineSlot>().factory = std::move(factory);
}

}
