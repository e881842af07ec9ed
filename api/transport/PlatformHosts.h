#pragma once

#include <string>
#include <string_view>
#include <vector>

// The hosts of the platform, which alone may receive the session token: a host is one when
// it equals, or ends with "." and, one of the configured suffixes ("net.platformHostSuffixes",
// compared without case). Never instantiated.
class PlatformHosts {
public:
    PlatformHosts() = delete;

    static std::vector<std::string> suffixes();
    static bool isPlatformHost(std::string_view host);
    // The URL's host is a platform host (an unreadable URL or one without a host is not).
    static bool isPlatformURL(std::string_view url);
    // An install link the client opens: an https URL on a platform host, or
    // itms-services://?action=download-manifest&url=<such a URL>.
    static bool isAcceptedInstallLink(const std::string& url);
};
