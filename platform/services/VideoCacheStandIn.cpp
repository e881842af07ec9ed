/*
 * Holds a pretend cache size that tests set and a clearing resets.
 */
#include "platform/services/VideoCacheStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"

namespace Svc {

VideoCacheStandIn::VideoCacheStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "VideoCache")
{
}

VideoCacheStandIn& VideoCacheStandIn::shared() { return Fnd::Environment::current().get<VideoCacheStandIn>(); }

void VideoCacheStandIn::deleteAllCaches()
{
    // Recorded before the reset: clearing a length of 500 logs 500, and the total is then 0.
    record("deleteAllCaches", Fnd::Json::object({ { "length", Fnd::Json(static_cast<std::int64_t>(m_length)) } }));
    m_length = 0;
}

}
