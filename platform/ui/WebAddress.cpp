#include "platform/ui/WebAddress.h"

#include <vector>

namespace UI {

namespace {

struct WebAddressParts {
    std::string scheme; // without ":"
    bool hasAuthority { false };
    std::string authority;
    std::string path;
    bool hasQuery { false };
    std::string query;
    bool hasFragment { false };
    std::string fragment;
};

size_t webAddressSchemeEnd(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == ':')
            return i > 0 ? i : std::string_view::npos;
        if (letter || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            continue;
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

WebAddressParts webAddressSplit(std::string_view text)
{
    WebAddressParts parts;
    if (size_t colon = webAddressSchemeEnd(text); colon != std::string_view::npos) {
        parts.scheme = std::string(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    if (size_t hash = text.find('#'); hash != std::string_view::npos) {
        parts.hasFragment = true;
        parts.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (size_t question = text.find('?'); question != std::string_view::npos) {
        parts.hasQuery = true;
        parts.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    if (text.starts_with("//")) {
        parts.hasAuthority = true;
        text.remove_prefix(2);
        size_t slash = text.find('/');
        parts.authority = std::string(text.substr(0, slash));
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
    }
    parts.path = std::string(text);
    return parts;
}

std::string webAddressRemoveDots(const std::string& path)
{
    std::vector<std::string> out;
    bool absolute = path.starts_with("/");
    size_t start = absolute ? 1 : 0;
    bool trailingSlash = false;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        bool last = end == path.size();
        if (segment == ".") {
            trailingSlash = last;
        } else if (segment == "..") {
            if (!out.empty())
                out.pop_back();
            trailingSlash = last;
        } else {
            out.push_back(segment);
            trailingSlash = false;
        }
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < out.size(); ++i) {
        if (i)
            result += '/';
        result += out[i];
    }
    if (trailingSlash && !result.ends_with("/"))
        result += '/';
    return result;
}

std::string webAddressLower(std::string text)
{
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return text;
}

// The authority without user information.
std::string webAddressHostPort(const std::string& authority)
{
    size_t at = authority.rfind('@');
    return at == std::string::npos ? authority : authority.substr(at + 1);
}

std::string webAddressJoin(const WebAddressParts& parts)
{
    std::string out;
    if (!parts.scheme.empty())
        out += parts.scheme + ":";
    if (parts.hasAuthority)
        out += "//" + parts.authority;
    out += parts.path;
    if (parts.hasQuery)
        out += "?" + parts.query;
    if (parts.hasFragment)
        out += "#" + parts.fragment;
    return out;
}

}

std::string WebAddress::scheme(std::string_view address)
{
    size_t colon = webAddressSchemeEnd(address);
    if (colon == std::string_view::npos)
        return {};
    std::string scheme(address.substr(0, colon));
    for (auto& c : scheme) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return scheme;
}

std::string WebAddress::withoutFragment(std::string_view address)
{
    return std::string(address.substr(0, address.find('#')));
}

std::string WebAddress::origin(std::string_view address)
{
    WebAddressParts parts = webAddressSplit(address);
    std::string hostPort = webAddressLower(webAddressHostPort(parts.authority));
    if (parts.scheme.empty() || !parts.hasAuthority || hostPort.empty())
        return {};
    std::string scheme = webAddressLower(parts.scheme);
    if ((scheme == "https" && hostPort.ends_with(":443")) || (scheme == "http" && hostPort.ends_with(":80")))
        hostPort.erase(hostPort.rfind(':'));
    return scheme + "://" + hostPort;
}

std::string WebAddress::referrer(std::string_view from, std::string_view to)
{
    std::string fromScheme = scheme(from);
    if (fromScheme != "http" && fromScheme != "https")
        return {};
    std::string fromOrigin = origin(from);
    if (fromOrigin.empty())
        return {};
    if (fromOrigin == origin(to)) {
        WebAddressParts parts = webAddressSplit(from);
        parts.authority = webAddressHostPort(parts.authority);
        parts.hasFragment = false;
        return webAddressJoin(parts);
    }
    if (fromScheme == "https" && scheme(to) != "https")
        return {};
    return fromOrigin + "/";
}

std::string WebAddress::resolve(std::string_view base, std::string_view reference)
{
    WebAddressParts ref = webAddressSplit(reference);
    if (!ref.scheme.empty()) {
        ref.path = webAddressRemoveDots(ref.path);
        return webAddressJoin(ref);
    }
    WebAddressParts target;
    WebAddressParts baseParts = webAddressSplit(base);
    target.scheme = baseParts.scheme;
    if (ref.hasAuthority) {
        target.hasAuthority = true;
        target.authority = ref.authority;
        target.path = webAddressRemoveDots(ref.path);
        target.hasQuery = ref.hasQuery;
        target.query = ref.query;
    } else {
        target.hasAuthority = baseParts.hasAuthority;
        target.authority = baseParts.authority;
        if (ref.path.empty()) {
            target.path = baseParts.path;
            target.hasQuery = ref.hasQuery || baseParts.hasQuery;
            target.query = ref.hasQuery ? ref.query : baseParts.query;
        } else {
            if (ref.path.starts_with("/")) {
                target.path = webAddressRemoveDots(ref.path);
            } else {
                std::string merged;
                if (baseParts.hasAuthority && baseParts.path.empty())
                    merged = "/" + ref.path;
                else
                    merged = baseParts.path.substr(0, baseParts.path.rfind('/') + 1) + ref.path;
                target.path = webAddressRemoveDots(merged);
            }
            target.hasQuery = ref.hasQuery;
            target.query = ref.query;
        }
    }
    target.hasFragment = ref.hasFragment;
    target.fragment = ref.fragment;
    return webAddressJoin(target);
}

}
