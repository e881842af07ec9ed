/*
 * Looks up the single ServiceOverrides of an environment, either the current one or the one given.
 */
#include "platform/services/ServiceOverrides.h"

#include "platform/foundation/Environment.h"

namespace Svc {

ServiceOverrides& ServiceOverrides::shared()
{
    return Fnd::Environment::current().get<ServiceOverrides>();
}

ServiceOverrides& ServiceOverrides::of(Fnd::Environment& environment)
{
    return environment.get<ServiceOverrides>();
}

}
