#include "platform/services/PhotoBrowser.h"

#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/services/ServiceOverrides.h"

namespace Svc {

PhotoBrowser& PhotoBrowser::shared()
{
    if (auto& browser = ServiceOverrides::shared().photoBrowser)
        return *browser;
    return PhotoBrowserStandIn::shared();
}

}
