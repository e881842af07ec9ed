/*
 * Declares the recording form of the marketing-analytics client, which joins the client's
 * interface to the call record of ServiceStandIn and is held by the environment.
 */
#pragma once

#include "platform/services/MarketingAnalyticsClient.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records the marketing-analytics calls.
class MarketingAnalyticsStandIn : public MarketingAnalyticsClient, public ServiceStandIn {
public:
    explicit MarketingAnalyticsStandIn(Fnd::Environment&);

    static MarketingAnalyticsStandIn& shared();

    void configure() override;
    void trackRegistration(const std::string& accountId, int accountType, const std::string& accountName) override;
};

}
