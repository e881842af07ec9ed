#pragma once

#include "platform/services/ServiceStandIn.h"
#include "platform/services/VideoCache.h"

#include <cstdint>

namespace Svc {

// Reports the cache length it was given (0 at first) and records each clearing, which empties it.
class VideoCacheStandIn : public VideoCache, public ServiceStandIn {
public:
    explicit VideoCacheStandIn(Fnd::Environment&);

    static VideoCacheStandIn& shared();

    std::uint64_t totalCacheLength() const override { return m_length; }
    void deleteAllCaches() override;

    void setCacheLength(std::uint64_t length) { m_length = length; }

private:
    std::uint64_t m_length { 0 };
};

}
