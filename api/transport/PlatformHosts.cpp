#include "api/transport/PlatformHosts.h"

#include "api/request/ApiFunc.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/Url.h"

#include <algorithm>
#include <cctype>
#include <optional>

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

// `text` with each "%XX" escape decoded once; the rest, malformed escapes included, as written.
std::string platformHostsUnescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        int high = text[i] == '%' && i + 2 < text.size() ? Fnd::hexDigitValue(text[i + 1]) : -1;
        int low = high < 0 ? -1 : Fnd::hexDigitValue(text[i + 2]);
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

bool platformHostsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// The manifest address of an install link's query: the value of its one item named "url". The
// query is read as the readers of links may read it: decoded once, and decoded twice, each split
// on "&" and on ";"; an item counts as "url" by its name without case, spaces and "+". Nothing
// when a name holds a control character or either reading finds other than one such item. The
// address is the value as decoded once.
std::optional<std::string> platformHostsManifestAddress(std::string_view query)
{
    std::optional<std::string> address;
    std::string text(query);
    for (int reading = 0; reading < 2; ++reading) {
        text = platformHostsUnescape(text);
        int found = 0;
        for (std::string_view rest = text;;) {
            std::size_t end = rest.find_first_of("&;");
            std::string_view item = rest.substr(0, end);
            std::size_t equals = item.find('=');
            std::string_view name = item.substr(0, equals);
            if (std::any_of(name.begin(), name.end(), platformHostsControl))
                return std::nullopt;
            std::string loose;
            for (char c : name)
                if (c != ' ' && c != '+')
                    loose += c;
            if (platformHostsLower(loose) == "url") {
                ++found;
                if (reading == 0)
                    address = equals == std::string_view::npos ? std::string() : std::string(item.substr(equals + 1));
            }
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
        if (found != 1)
            return std::nullopt;
    }
    return address;
}

// An address an install may come from: an https URL on a platform host whose authority, as
// written, holds neither user information ("@") nor "\" (which some readers take as part of it).
bool platformHostsInstallAddress(std::string_view address)
{
    if (!PlatformHosts::isPlatformURL(address))
        return false;
    std::size_t start = address.find_first_not_of("/\\", address.find(':') + 1);
    std::string_view authority = address.substr(std::min(start, address.size()));
    authority = authority.substr(0, authority.find_first_of("/?#"));
    return authority.find_first_of("@\\") == std::string_view::npos;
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
    if (platformHostsInstallAddress(url))
        return true;
    auto parsed = Fnd::Url::parse(url);
    if (platformHostsLower(parsed.scheme()) != "itms-services" || parsed.queryValue("action").utf8() != "download-manifest")
        return false;
    // One manifest address only: a second "url" could be the one the system reads.
    const auto manifest = platformHostsManifestAddress(parsed.query().utf8());
    return manifest && platformHostsInstallAddress(*manifest);
}

std::string PlatformHosts::cashierHost() { return Fnd::Config::shared().text(cashierHostKey, "wx.tenpay.com"); }

std::string PlatformHosts::payHost()
{
    return ApiFunc::urlManage(Fnd::Config::shared().text(payHostKey, "https://pay.zentho.com"));
}
