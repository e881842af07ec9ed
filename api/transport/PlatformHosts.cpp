#include "api/transport/PlatformHosts.h"

#include "api/request/ApiFunc.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Url.h"

#include <algorithm>
#include <cctype>

namespace {

std::string platformHostsLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// A host name as the platform writes one: letters, digits, "-" and "." only (no escapes,
// separators or bytes a browser would read differently).
bool platformHostsPlainName(std::string_view host)
{
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

// The host as compared: lower case, without a final "."; empty when it is not a plain name.
std::string platformHostsName(std::string_view host)
{
    if (!platformHostsPlainName(host))
        return {};
    std::string name = platformHostsLower(host);
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

// The values of a query's items named `name` (without case), the query split on "&" and on ";"
// as some readers of a link split it; a name or value that does not decode is taken as written.
std::vector<std::string> platformHostsQueryValues(std::string_view query, std::string_view name)
{
    auto decoded = [](std::string_view text) {
        Fnd::Str plain = Fnd::Url::percentDecode(text);
        return plain.isNil() ? std::string(text) : plain.utf8();
    };
    std::vector<std::string> values;
    while (true) {
        std::size_t end = query.find_first_of("&;");
        std::string_view item = query.substr(0, end);
        std::size_t equals = item.find('=');
        if (platformHostsLower(decoded(item.substr(0, equals))) == name)
            values.push_back(equals == std::string_view::npos ? std::string() : decoded(item.substr(equals + 1)));
        if (end == std::string_view::npos)
            return values;
        query.remove_prefix(end + 1);
    }
}

}

std::vector<std::string> PlatformHosts::suffixes()
{
    return Fnd::Config::shared().textList("net.platformHostSuffixes");
}

bool PlatformHosts::isPlatformHost(std::string_view host)
{
    std::string name = platformHostsName(host);
    if (name.empty())
        return false;
    for (const auto& configured : suffixes()) {
        std::string suffix = platformHostsLower(configured);
        while (!suffix.empty() && suffix.front() == '.')
            suffix.erase(suffix.begin());
        if (suffix.empty())
            continue;
        if (name == suffix)
            return true;
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0
            && name[name.size() - suffix.size() - 1] == '.')
            return true;
    }
    return false;
}

bool PlatformHosts::opensInBrowser(std::string_view host)
{
    if (isPlatformHost(host))
        return true;
    std::string name = platformHostsName(host);
    if (name.empty())
        return false;
    for (const char* key : browserServerKeys) {
        auto server = Fnd::Url::parse(Fnd::Config::shared().text(key));
        if (server.isValid() && platformHostsName(server.host()) == name)
            return true;
    }
    return false;
}

bool PlatformHosts::isPlatformURL(std::string_view url)
{
    Fnd::Url parsed = Fnd::Url::parse(url);
    return parsed.isValid() && platformHostsLower(parsed.scheme()) == "https" && isPlatformHost(parsed.host());
}

bool PlatformHosts::isAcceptedInstallLink(const std::string& url)
{
    if (isPlatformURL(url))
        return true;
    auto parsed = Fnd::Url::parse(url);
    if (platformHostsLower(parsed.scheme()) != "itms-services" || parsed.queryValue("action").utf8() != "download-manifest")
        return false;
    // One manifest address only: a second "url" could be the one the system reads.
    const auto manifests = platformHostsQueryValues(parsed.query().utf8(), "url");
    return manifests.size() == 1 && isPlatformURL(manifests.front());
}

std::string PlatformHosts::cashierHost() { return Fnd::Config::shared().text(cashierHostKey, "wx.tenpay.com"); }

std::string PlatformHosts::payHost()
{
    return ApiFunc::urlManage(Fnd::Config::shared().text(payHostKey, "https://pay.zentho.com"));
}
