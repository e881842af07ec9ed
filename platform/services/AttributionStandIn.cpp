/*
 * Turns attribution calls into records of the call's name and arguments, and supplies the
 * interface's shared instance and its log level names. The shared instance comes from the current
 * environment.
 */
#include "platform/services/AttributionStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

AttributionClient& AttributionClient::shared()
{
    return AttributionStandIn::shared();
}

// The switch has no default; a value outside the enumerators falls through to "off". A new level
// needs its own case here, or it would be recorded as "off".
const char* AttributionClient::logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Off:
        return "off";
    case LogLevel::Error:
        return "error";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Info:
        return "info";
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Trace:
        return "trace";
    }
    return "off";
}

AttributionStandIn::AttributionStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "Attribution")
{
}

AttributionStandIn& AttributionStandIn::shared()
{
    return Fnd::Environment::current().get<AttributionStandIn>();
}

void AttributionStandIn::setLogLevel(LogLevel level)
{
    // Recorded by name, so the record does not depend on the enumerators' order.
    record("setLogLevel", Fnd::Json::object({ { "level", logLevelName(level) } }));
}

void AttributionStandIn::start(const std::string& appGuid)
{
    record("start", Fnd::Json::object({ { "appGuid", appGuid } }));
}

void AttributionStandIn::registrationComplete(const std::string& eventName)
{
    record("registrationComplete", Fnd::Json::object({ { "eventName", eventName } }));
}

}
