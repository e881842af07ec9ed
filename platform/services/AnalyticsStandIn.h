#pragma once

#include "platform/services/AnalyticsClient.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records the usage-analytics calls; nothing is sent anywhere.
class AnalyticsStandIn : public AnalyticsClient, public ServiceStandIn {
public:
    explicit AnalyticsStandIn(Fnd::Environment&);

    static AnalyticsStandIn& shared();

    void start(const std::string& appKey, const std::string& channelId) override;
    void setLogEnabled(bool enabled) override;
    void event(const std::string& eventId, const Fnd::Str& label = Fnd::Str()) override;
};

}
