#pragma once

#include <memory>
#include <string>

namespace UI {
class View;
class WebView;
}

// Install links that the server supplies, loaded in a hidden web view (no frame) so that the
// system offers the install. Only accepted install links are loaded (an https URL on a platform
// host, or itms-services://?action=download-manifest&url=<such a URL>); any other is refused
// with a log line naming `what`, and nothing is shown.
class InstallLink {
public:
    InstallLink() = delete;

    // The web view, added to `host` and loading the link; null when refused or without a host.
    static std::shared_ptr<UI::WebView> loadHidden(const std::string& link, const std::shared_ptr<UI::View>& host,
        const std::string& what);
    // The link as a log line shows it (no query).
    static std::string loggable(const std::string& link);
    // The personal-sign install address with the user's uid and token added to its query, when
    // the address may carry them (https on a platform host, somebody logged in); the address
    // unchanged otherwise.
    static std::string personalSignAddress(const std::string& link);
    // Whether a link is a signed package's manifest link by its text (the install pages' test).
    static bool isManifestLink(const std::string& link);
    // Installs from a server's link: a manifest link loads in a hidden web view on the topmost
    // screen, any other opens outside the app (with the session under the token rule when
    // `withSession`). Links that are not accepted install links are refused with a log line.
    // Returns whether the link was used.
    static bool install(const std::string& link, bool withSession);
};
