/*
 * Chooses the cache that matches the environment's players; the disk cache outlives the temporary
 * pointer dereferenced here because the environment's holder shares it.
 */
#include "platform/services/VideoCache.h"

#include "platform/foundation/Environment.h"
#include "platform/services/VideoCacheStandIn.h"
#include "platform/services/VideoDiskCache.h"
#include "platform/services/VideoPlayer.h"

namespace Svc {

VideoCache& VideoCache::shared()
{
    auto& environment = Fnd::Environment::current();
    if (VideoPlayer::usesMpv(environment))
        return *VideoDiskCache::of(environment);
    return VideoCacheStandIn::shared();
}

}
