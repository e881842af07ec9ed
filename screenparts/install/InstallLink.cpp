/*
 * Takes install links from the server to the system, after PlatformHosts has accepted them.
 * install() sends a manifest link through loadHidden() and opens any other with the application,
 * where personalSignAddress() may first add the session.
 */
#include "screenparts/install/InstallLink.h"

#include "api/transport/PlatformHosts.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

std::shared_ptr<UI::WebView> InstallLink::loadHidden(const std::string& link, const std::shared_ptr<UI::View>& host,
    const std::string& what)
{
    if (!PlatformHosts::isAcceptedInstallLink(link)) {
        Fnd::log(what + ": install link refused: " + loggable(link));
        return nullptr;
    }
    if (!host)
        return nullptr;
    // The empty frame keeps the web view invisible; being a subview of the host keeps it alive
    // while it loads, even if the caller drops the result.
    auto loader = UI::WebView::make(Gfx::Rect {});
    host->addSubview(loader);
    loader->loadRequest(link);
    return loader;
}

std::string InstallLink::loggable(const std::string& link)
{
    return Fnd::Url::parse(link).loggable();
}

std::string InstallLink::personalSignAddress(const std::string& link)
{
    auto user = TempData::getuserdata();
    if (!user || !PlatformHosts::isPlatformURL(link))
        return link;
    Fnd::Url url = Fnd::Url::parse(link);
    auto parts = url.components();
    // A nil token is sent as an empty value, so the key is still there.
    std::string pairs = Fnd::Url::buildQuery(
        { { "uid", Fnd::Str(std::to_string(user->uid)) }, { "token", user->token.isNil() ? Fnd::Str("") : user->token } });
    // A query "a=1" becomes "a=1&" followed by the pairs; with no query the pairs stand alone,
    // without a leading "&".
    parts.query = Fnd::Str(parts.query.isNil() || parts.query.isEmpty() ? pairs : parts.query.utf8() + "&" + pairs);
    return Fnd::Url::build(parts).absoluteString();
}

bool InstallLink::isManifestLink(const std::string& link)
{
    // The test stops at "http", so it also matches an encoded address such as "url=https%3A".
    return link.find("itms-services:") != std::string::npos && link.find("url=http") != std::string::npos
        && link.find(".plist") != std::string::npos;
}

bool InstallLink::install(const std::string& link, bool withSession)
{
    // Checked here although loadHidden() checks too, because the openURL branch below has no check
    // of its own.
    if (!PlatformHosts::isAcceptedInstallLink(link)) {
        Fnd::log("stable edition: install link refused: " + loggable(link));
        return false;
    }
    if (isManifestLink(link)) {
        if (auto top = ToolClass::getCurrentViewController())
            loadHidden(link, top->view(), "stable edition");
        return true;
    }
    Fnd::Application::shared().openURL(withSession ? personalSignAddress(link) : link);
    return true;
}
