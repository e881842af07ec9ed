#include "platform/foundation/Url.h"

#include "platform/foundation/Hex.h"

namespace Fnd {

namespace {

bool urlIsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_'
        || c == '~';
}

std::string_view urlExtraAllowed(Url::Allowed allowed)
{
    switch (allowed) {
    case Url::Allowed::Unreserved:
        return "";
    case Url::Allowed::Query:
    case Url::Allowed::Fragment:
        return "!$&'()*+,;=:@/?";
    case Url::Allowed::Path:
        return "!$&'()*+,=:@/";
    case Url::Allowed::Host:
        return "!$&'()*+,;=:[]";
    }
    return "";
}

bool urlValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >= 0xC2 && lead <= 0xDF) ? 2 : (lead >= 0xE0 && lead <= 0xEF) ? 3 : (lead >= 0xF0 && lead <= 0xF4) ? 4 : 0;
        if (!length || i + length > text.size())
            return false;
        std::uint32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

// The schemes whose addresses a browser reads with "\" as "/" (the special schemes).
bool urlIsSpecialScheme(std::string_view scheme)
{
    std::string lower(scheme);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower == "http" || lower == "https" || lower == "ws" || lower == "wss" || lower == "ftp" || lower == "file";
}

bool urlValidScheme(std::string_view scheme)
{
    if (scheme.empty() || !((scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z')))
        return false;
    for (char c : scheme) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

}

std::string Url::percentEncode(std::string_view text, Allowed allowed)
{
    static const char* hex = "0123456789ABCDEF";
    std::string_view extra = urlExtraAllowed(allowed);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (urlIsUnreserved(byte) || (byte < 0x80 && extra.find(c) != std::string_view::npos))
            out += c;
        else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

Str Url::percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return Str();
        int high = Fnd::hexDigitValue(text[i + 1]);
        int low = Fnd::hexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return Str();
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!urlValidUtf8(out))
        return Str();
    return Str(std::move(out));
}

Url Url::parse(std::string_view text)
{
    Url url;
    if (text.empty())
        return url;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c == 0x7F)
            return url;
        if (c == '%' && (i + 2 >= text.size() || Fnd::hexDigitValue(text[i + 1]) < 0 || Fnd::hexDigitValue(text[i + 2]) < 0))
            return url;
    }

    std::string_view rest = text;
    std::size_t colon = rest.find(':');
    std::size_t firstDelimiter = rest.find_first_of("/?#");
    if (colon != std::string_view::npos && colon < firstDelimiter) {
        std::string_view scheme = rest.substr(0, colon);
        if (!urlValidScheme(scheme))
            return url;
        url.m_scheme = scheme;
        rest.remove_prefix(colon + 1);
    }

    // A special scheme's authority starts after any two of "/" and "\" and ends at either, as a
    // browser reads it: "https://a.example\@b.example/" is on a.example.
    bool special = urlIsSpecialScheme(url.m_scheme);
    auto isSlash = [special](char c) { return c == '/' || (special && c == '\\'); };
    if (rest.size() >= 2 && isSlash(rest[0]) && isSlash(rest[1])) {
        url.m_hasAuthority = true;
        rest.remove_prefix(2);
        std::size_t end = rest.find_first_of(special ? "/\\?#" : "/?#");
        std::string_view authority = rest.substr(0, end);
        rest.remove_prefix(authority.size());
        if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
            std::string_view userInfo = authority.substr(0, at);
            authority.remove_prefix(at + 1);
            std::size_t split = userInfo.find(':');
            url.m_user = userInfo.substr(0, split);
            if (split != std::string_view::npos)
                url.m_password = userInfo.substr(split + 1);
        }
        std::string_view portText;
        bool hasPort = false;
        if (authority.starts_with('[')) {
            std::size_t close = authority.find(']');
            if (close == std::string_view::npos)
                return Url();
            url.m_host = authority.substr(1, close - 1);
            std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':')
                    return Url();
                hasPort = true;
                portText = after.substr(1);
            }
        } else {
            std::size_t portColon = authority.rfind(':');
            url.m_host = authority.substr(0, portColon);
            if (portColon != std::string_view::npos) {
                hasPort = true;
                portText = authority.substr(portColon + 1);
            }
        }
        if (hasPort && !portText.empty()) {
            if (portText.size() > 5)
                return Url();
            unsigned value = 0;
            for (char c : portText) {
                if (c < '0' || c > '9')
                    return Url();
                value = value * 10 + static_cast<unsigned>(c - '0');
            }
            if (value > 65535)
                return Url();
            url.m_port = static_cast<std::uint16_t>(value);
        }
    }

    std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        url.m_fragment = Str(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    std::size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        url.m_query = Str(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    url.m_path = rest;
    url.m_text = text;
    url.m_valid = true;
    return url;
}

std::string Url::loggable() const
{
    constexpr std::string_view mask = "***";
    if (!m_valid)
        return std::string(mask);
    Components shown;
    shown.scheme = m_scheme;
    shown.hasAuthority = m_hasAuthority;
    shown.host = m_host;
    std::string text = build(shown).absoluteString();
    if (text.size() < m_text.size())
        text += m_host.empty() ? std::string(mask) : "/" + std::string(mask);
    return text;
}

std::string Url::path() const
{
    Str decoded = percentDecode(m_path);
    return decoded.isNil() ? m_path : decoded.utf8();
}

std::vector<Url::QueryItem> Url::queryItems() const
{
    std::vector<QueryItem> items;
    if (m_query.isEmpty())
        return items;
    auto decodeOrKeep = [](std::string_view text) {
        Str decoded = percentDecode(text);
        return decoded.isNil() ? std::string(text) : decoded.utf8();
    };
    std::string_view query = m_query.utf8();
    while (true) {
        std::size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        std::size_t equals = piece.find('=');
        QueryItem item;
        item.name = decodeOrKeep(piece.substr(0, equals));
        if (equals != std::string_view::npos)
            item.value = Str(decodeOrKeep(piece.substr(equals + 1)));
        items.push_back(std::move(item));
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return items;
}

Str Url::queryValue(std::string_view name) const
{
    for (auto& item : queryItems()) {
        if (item.name == name)
            return item.value.isNil() ? Str("") : item.value;
    }
    return Str();
}

Url::Components Url::components() const
{
    Components parts;
    parts.scheme = m_scheme;
    parts.hasAuthority = m_hasAuthority;
    parts.user = m_user;
    parts.password = m_password;
    parts.host = m_host;
    parts.port = m_port;
    parts.path = m_path;
    parts.query = m_query;
    parts.fragment = m_fragment;
    return parts;
}

Url Url::build(const Components& parts)
{
    std::string text;
    if (!parts.scheme.empty())
        text += parts.scheme + ":";
    bool authority = parts.hasAuthority || !parts.host.empty() || !parts.user.empty() || parts.port;
    if (authority) {
        text += "//";
        if (!parts.user.empty() || !parts.password.empty()) {
            text += parts.user;
            if (!parts.password.empty())
                text += ":" + parts.password;
            text += "@";
        }
        text += parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host;
        if (parts.port)
            text += ":" + std::to_string(*parts.port);
        if (!parts.path.empty() && parts.path[0] != '/')
            text += '/';
    }
    text += parts.path;
    if (!parts.query.isNil())
        text += "?" + parts.query.utf8();
    if (!parts.fragment.isNil())
        text += "#" + parts.fragment.utf8();
    return parse(text);
}

std::string Url::buildQuery(const std::vector<QueryItem>& items, Allowed allowed)
{
    auto encode = [allowed](std::string_view text) {
        std::string encoded = percentEncode(text, allowed);
        // "&", "=" and "+" would split or change the pair: escape them whatever the set.
        std::string out;
        for (char c : encoded) {
            if (c == '&')
                out += "%26";
            else if (c == '=')
                out += "%3D";
            else if (c == '+')
                out += "%2B";
            else
                out += c;
        }
        return out;
    };
    std::string query;
    bool first = true;
    for (auto& item : items) {
        if (!first)
            query += '&';
        first = false;
        query += encode(item.name);
        if (!item.value.isNil())
            query += "=" + encode(item.value.utf8());
    }
    return query;
}

}
