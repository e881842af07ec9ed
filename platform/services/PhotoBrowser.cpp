#include "platform/services/PhotoBrowser.h"

#include "platform/foundation/Environment.h"
#include "platform/services/KitPhotoBrowser.h"
#include "platform/services/PhotoBrowserStandIn.h"

namespace Svc {

PhotoBrowser& PhotoBrowser::shared()
{
    auto& environment = Fnd::Environment::current();
    if (environment.has<KitPhotoBrowser>())
        return environment.get<KitPhotoBrowser>();
    return PhotoBrowserStandIn::shared();
}

}
