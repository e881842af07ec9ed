#pragma once

#include <string>

namespace Svc {

// The marketing-analytics client: configured at launch, told of registrations.
class MarketingAnalyticsClient {
public:
    virtual ~MarketingAnalyticsClient() = default;

    static MarketingAnalyticsClient& shared();

    virtual void configure() = 0;
    virtual void trackRegistration(const std::string& accountId, int accountType, const std::string& accountName) = 0;
};

}
