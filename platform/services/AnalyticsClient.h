#pragma once

#include "platform/foundation/Str.h"

#include <string>

namespace Svc {

// The usage-analytics client: started with an app key and the channel, then sent events.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    static AnalyticsClient& shared();

    virtual void start(const std::string& appKey, const std::string& channelId) = 0;
    virtual void setLogEnabled(bool enabled) = 0;
    // An event with an optional label.
    virtual void event(const std::string& eventId, const Fnd::Str& label = Fnd::Str()) = 0;
};

}
