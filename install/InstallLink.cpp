/*
 * Checks an install link and loads it in a web view of zero size, logging a refused link in its
 * loggable form.
 */
#include "install/InstallLink.h"

#include "api/transport/PlatformHosts.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/WebView.h"

// Returns null when nothing was loaded; a refused link is logged, a null host is not.
std::shared_ptr<UI::WebView> InstallLink::loadHidden(const std::string& link, const std::shared_ptr<UI::View>& host,
    const std::string& what)
{
    if (!PlatformHosts::isAcceptedInstallLink(link)) {
        Fnd::log(what + ": install link refused: " + loggable(link));
        return nullptr;
    }
    if (!host)
        return nullptr;
    auto loader = UI::WebView::make(Gfx::Rect {});
    // The host now holds the loader, so it outlives a dropped return value.
    host->addSubview(loader);
    loader->loadRequest(link);
    return loader;
}

std::string InstallLink::loggable(const std::string& link)
{
    return Fnd::Url::parse(link).loggable();
}
