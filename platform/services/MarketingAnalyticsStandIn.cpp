/*
 * Records the configuration and registration calls of the marketing-analytics client, which the
 * client reaches through MarketingAnalyticsClient::shared() and so through the current
 * environment.
 */
#include "platform/services/MarketingAnalyticsStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

MarketingAnalyticsClient& MarketingAnalyticsClient::shared()
{
    return MarketingAnalyticsStandIn::shared();
}

MarketingAnalyticsStandIn::MarketingAnalyticsStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "MarketingAnalytics")
{
}

MarketingAnalyticsStandIn& MarketingAnalyticsStandIn::shared()
{
    return Fnd::Environment::current().get<MarketingAnalyticsStandIn>();
}

void MarketingAnalyticsStandIn::configure()
{
    record("configure");
}

void MarketingAnalyticsStandIn::trackRegistration(const std::string& accountId, int accountType, const std::string& accountName)
{
    // The arguments are keyed by parameter name, and accountType stays a number in the record.
    record("trackRegistration",
        Fnd::Json::object({ { "accountId", accountId }, { "accountType", accountType }, { "accountName", accountName } }));
}

}
