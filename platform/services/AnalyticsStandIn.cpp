/*
 * Turns analytics calls into records, each holding the call's name and its arguments as a JSON
 * object. There is no answer to give, so the calls end with the record.
 */
#include "platform/services/AnalyticsStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

AnalyticsClient& AnalyticsClient::shared()
{
    return AnalyticsStandIn::shared();
}

AnalyticsStandIn::AnalyticsStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "Analytics")
{
}

AnalyticsStandIn& AnalyticsStandIn::shared()
{
    return Fnd::Environment::current().get<AnalyticsStandIn>();
}

void AnalyticsStandIn::start(const std::string& appKey, const std::string& channelId)
{
    record("start", Fnd::Json::object({ { "appKey", appKey }, { "channelId", channelId } }));
}

void AnalyticsStandIn::setLogEnabled(bool enabled)
{
    record("setLogEnabled", Fnd::Json::object({ { "enabled", enabled } }));
}

void AnalyticsStandIn::event(const std::string& eventId, const Fnd::Str& label)
{
    // A nil label is left out of the record.
    record("event", Fnd::Json::object({ { "eventId", eventId }, { "label", Fnd::Json(label) } }));
}

}
