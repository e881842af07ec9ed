#pragma once

#include "platform/services/AttributionClient.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records the install-attribution calls.
class AttributionStandIn : public AttributionClient, public ServiceStandIn {
public:
    explicit AttributionStandIn(Fnd::Environment&);

    static AttributionStandIn& shared();

    void setLogLevel(LogLevel level) override;
    void start(const std::string& appGuid) override;
    void registrationComplete(const std::string& eventName) override;
};

}
