#pragma once

#include <string>
#include <string_view>
#include <vector>

// The hosts of the platform, which alone may receive the session token: a host is one when
// it holds only letters, digits, "-" and "." and equals, or ends with "." and, one of the
// configured suffixes ("net.platformHostSuffixes", compared without case). Never instantiated.
class PlatformHosts {
public:
    PlatformHosts() = delete;

    static std::vector<std::string> suffixes();
    static bool isPlatformHost(std::string_view host);
    // A host whose links open in the browser: a platform host, or the host of a server whose
    // pages the screens open with the system (the settings in browserServerKeys), compared as
    // a whole without case.
    static bool opensInBrowser(std::string_view host);
    static constexpr const char* browserServerKeys[] = { "install.verifyServer", "install.repairServer" };
    // An https URL on a platform host: the only address that may carry the session token and
    // uid, or whose pages may ask for them (an unreadable URL, one without a host and any other
    // scheme, plain http included, are not).
    static bool isPlatformURL(std::string_view url);
    // An install link the client opens: an https URL on a platform host with no user information
    // or "\" in its authority, or itms-services://?action=download-manifest&url=<such a URL>, with
    // no other item named "url" and no name holding a control character (the query decoded once
    // and twice, split on "&" and on ";"; names compared without case, spaces and "+").
    static bool isAcceptedInstallLink(const std::string& url);

    // The settings naming WeChat's H5 cashier web host and the platform's pay web address.
    static constexpr const char* cashierHostKey = "pay.wxH5CashierHost";
    static constexpr const char* payHostKey = "pay.webHost";
    // The host of WeChat's H5 cashier pages, which the pay pages load with the pay address as
    // Referer.
    static std::string cashierHost();
    // The platform's pay web address, the Referer of the cashier pages.
    static std::string payHost();
};
