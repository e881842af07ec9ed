#pragma once

#include "platform/foundation/Str.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

// A URL split into its components (scheme://user:password@host:port/path?query#fragment).
// Parsing is lenient: text without a scheme is a relative URL (path, query, fragment);
// only empty text, spaces or control characters, a malformed scheme or port, or a
// malformed percent escape make an invalid Url, whose parts are all empty. Components are
// kept as written (percent escapes included) unless a method says it decodes. In the special
// schemes (http, https, ws, wss, ftp, file) "\" opens and ends the authority as "/" does, as a
// browser reads it.
class Url {
public:
    struct QueryItem {
        std::string name;
        Str value; // nil for an item without "=" ("?flag")
        bool operator==(const QueryItem&) const = default;
    };

    // The characters left as they are by percentEncode; every other byte becomes "%XX" with
    // upper-case hexadecimal digits.
    enum class Allowed {
        // Letters, digits and "-", ".", "_", "~".
        Unreserved,
        // The platform's "URL query allowed" set: unreserved plus "!$&'()*+,;=:@/?".
        Query,
        // The platform's "URL path allowed" set: unreserved plus "!$&'()*+,=:@/".
        Path,
        // The platform's "URL fragment allowed" set: unreserved plus "!$&'()*+,;=:@/?".
        Fragment,
        // The platform's "URL host allowed" set: unreserved plus "!$&'()*+,;=:[]".
        Host,
    };

    Url() = default; // invalid
    static Url parse(std::string_view text);

    bool isValid() const { return m_valid; }
    // The text the Url was parsed from (or built as).
    const std::string& absoluteString() const { return m_text; }
    // For the log: the scheme and host, with anything after them as "***" ("zentho://sdk/***",
    // "tel:***"); an invalid Url is "***" whole. Paths and queries may carry tokens and codes.
    std::string loggable() const;

    const std::string& scheme() const { return m_scheme; }
    bool hasAuthority() const { return m_hasAuthority; } // "//" after the scheme
    const std::string& user() const { return m_user; }
    const std::string& password() const { return m_password; }
    // Without the brackets of an IPv6 literal; as written otherwise (case kept).
    const std::string& host() const { return m_host; }
    std::optional<std::uint16_t> port() const { return m_port; }
    // The path as written ("" when none) and percent-decoded (as written when it does not decode).
    const std::string& encodedPath() const { return m_path; }
    std::string path() const;
    // Text after "?" up to "#", as written; nil when there is no "?".
    const Str& query() const { return m_query; }
    // Text after "#", as written; nil when there is no "#".
    const Str& fragment() const { return m_fragment; }

    // The query split at "&", each piece at its first "="; names and values percent-decoded
    // ("+" stays "+"); an empty piece gives an item with an empty name. Empty without a query.
    std::vector<QueryItem> queryItems() const;
    // The value of the first item with this name ("" for an item without "="); nil when
    // no item has it.
    Str queryValue(std::string_view name) const;

    // Building. Components are inserted as given: encode them first where needed.
    struct Components {
        std::string scheme;
        // Write "//" even with an empty host ("itms-services://?..."); implied by a host.
        bool hasAuthority { false };
        std::string user;
        std::string password;
        std::string host;
        std::optional<std::uint16_t> port;
        std::string path;
        Str query;
        Str fragment;
    };
    Components components() const;
    static Url build(const Components&);
    // name=value pairs joined by "&", both sides encoded with the given set minus "&", "="
    // and "+" (so they survive as one pair); an item with a nil value is written as its name.
    static std::string buildQuery(const std::vector<QueryItem>& items, Allowed = Allowed::Unreserved);

    static std::string percentEncode(std::string_view text, Allowed = Allowed::Unreserved);
    // Decodes "%XX" escapes; nil when an escape is malformed or the result is no valid UTF-8.
    // "+" stays "+".
    static Str percentDecode(std::string_view text);

    bool operator==(const Url& other) const { return m_valid == other.m_valid && m_text == other.m_text; }

private:
    bool m_valid { false };
    bool m_hasAuthority { false };
    std::string m_text;
    std::string m_scheme;
    std::string m_user;
    std::string m_password;
    std::string m_host;
    std::optional<std::uint16_t> m_port;
    std::string m_path;
    Str m_query;
    Str m_fragment;
};

}
