/*
 * Turns the raw head of a proxy request into a decision: open a tunnel, forward a rewritten head,
 * or refuse with a status. parse splits the head into lines, checks the credentials and hands the
 * lines to parseRequest, which reads the request line and headers and gets host and port through
 * parseAuthority. The lines are views into the caller's buffer, which must stay unchanged during
 * the call; the result owns its strings. Malformed input comes back as a refused value, not as an
 * exception.
 */
#include "platform/web/ProxyRequestHead.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace Web {

namespace {

    // The characters HTTP allows in a method or header name. Space and colon are not among them,
    // so "Name : value" is refused as malformed.
    bool isTokenChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    }

    bool isToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar); }

    // Changes ASCII letters only, whatever the locale, and leaves other bytes as they are.
    std::string lowered(std::string_view text)
    {
        std::string result(text);
        for (auto& c : result) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return result;
    }

    bool isHostChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    }

    bool isIpv6Char(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'; }

    // "host[:port]" or "[v6][:port]", no user information, into `host` and `port`.
    bool parseAuthority(std::string_view text, bool portRequired, std::uint16_t defaultPort, std::string& hostOut, std::uint16_t& portOut)
    {
        std::string_view host;
        std::string_view rest;
        if (text.starts_with('[')) {
            auto close = text.find(']');
            if (close == std::string_view::npos)
                return false;
            // For "[::1]:80" the bracket closes at index 4, so the host is "::1" and the rest
            // ":80".
            host = text.substr(1, close - 1);
            rest = text.substr(close + 1);
            if (host.empty() || !std::all_of(host.begin(), host.end(), isIpv6Char))
                return false;
        } else {
            // The first colon ends the host, so an IPv6 address without brackets fails: "::1"
            // gives an empty host. "user@host" fails on the "@".
            auto colon = text.find(':');
            host = text.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
            if (host.empty() || !std::all_of(host.begin(), host.end(), isHostChar))
                return false;
        }
        std::uint16_t port = defaultPort;
        if (rest.empty()) {
            if (portRequired)
                return false;
        } else {
            if (!rest.starts_with(':') || rest.size() < 2)
                return false;
            auto digits = rest.substr(1);
            // from_chars reports 65536 as out of range for the 16-bit port, and stops at the first
            // character that is no digit. Comparing the end pointer therefore refuses "80x" and
            // "1:2", which would otherwise pass as 80 and 1.
            auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), port);
            if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || port == 0)
                return false;
        }
        // Written only on success, so a refused text leaves the caller's host and port untouched.
        hostOut = std::string(host);
        portOut = port;
        return true;
    }

    // Dropped when forwarding: they concern the connection to the proxy only.
    bool isHopByHop(const std::string& name, const std::vector<std::string>& connectionOptions)
    {
        // Names must be lower case here, as they are compared with lowered ones. Transfer-Encoding
        // is not in the list, so it goes on to the server with the body it describes. Host is
        // listed because parseRequest writes its own.
        static const char* const names[] { "connection", "proxy-connection", "keep-alive", "proxy-authorization", "te", "upgrade", "host" };
        return std::find(std::begin(names), std::end(names), name) != std::end(names)
            || std::find(connectionOptions.begin(), connectionOptions.end(), name) != connectionOptions.end();
    }

    // Compares in a time that does not depend on where the texts differ.
    bool sameSecret(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        // Collects the differing bits of all byte pairs, and stays 0 only when the texts are
        // equal.
        unsigned char difference = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            difference |= static_cast<unsigned char>(a[i] ^ b[i]);
        return difference == 0;
    }

    std::string_view trimmed(std::string_view text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        return text;
    }

    // Whether exactly one header is Proxy-Authorization, and it is "Basic <credentials>".
    bool carriesCredentials(const std::vector<std::string_view>& lines, std::string_view credentials)
    {
        std::optional<std::string_view> value;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            auto colon = lines[i].find(':');
            if (colon == std::string_view::npos || lowered(lines[i].substr(0, colon)) != "proxy-authorization")
                continue;
            // A second such header refuses the request, even if both hold the right value.
            if (value)
                return false;
            value = trimmed(lines[i].substr(colon + 1));
        }
        // The scheme is matched in any letter case, the credentials exactly. A bare "Basic" has 5
        // characters against the 6 of the scheme with its space, and is refused before the substr
        // calls. Empty expected credentials admit nobody.
        constexpr std::string_view scheme = "basic ";
        if (credentials.empty() || !value || value->size() <= scheme.size() || lowered(value->substr(0, scheme.size())) != scheme)
            return false;
        return sameSecret(trimmed(value->substr(scheme.size())), credentials);
    }

}

// Leaves authorized false; parse sets it afterwards when the credentials were right.
ProxyRequestHead ProxyRequestHead::refused(std::string why, int status)
{
    ProxyRequestHead head;
    head.refusal = std::move(why);
    head.refusalStatus = status;
    return head;
}

ProxyRequestHead ProxyRequestHead::parse(std::string_view head, std::string_view credentials)
{
    if (!head.ends_with("\r\n\r\n"))
        return refused("incomplete request head");
    // Drops the blank line's own break but keeps the one ending the last header. What is left ends
    // in "\r\n", so each find in the loop succeeds and at least one line results, which
    // parseRequest needs for lines.front().
    head.remove_suffix(2);
    std::vector<std::string_view> lines;
    bool stray = false;
    while (!head.empty()) {
        auto end = head.find("\r\n");
        lines.push_back(head.substr(0, end));
        head.remove_prefix(end + 2);
        // Splitting at "\r\n" can leave a lone CR or LF inside a line, which another reader might
        // take for a line end. The explicit length 3 is needed to make the NUL part of the
        // searched set.
        stray = stray || lines.back().find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
    }
    // The credentials come first: a caller without them learns nothing of what it asked.
    if (!carriesCredentials(lines, credentials))
        return refused("no credentials of this run", 407);
    // A refused request counts as authorized too, since its sender did show the credentials;
    // ProxyConnection::unproven relies on this flag.
    auto parsed = stray ? refused("stray line break or NUL in the head") : parseRequest(lines);
    parsed.authorized = true;
    return parsed;
}

ProxyRequestHead ProxyRequestHead::parseRequest(const std::vector<std::string_view>& lines)
{
    std::string_view requestLine = lines.front();
    // The target is what lies between the first and last space. Equal positions mean a single
    // space, hence a missing part; a space found inside the target means too many parts.
    auto firstSpace = requestLine.find(' ');
    auto lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return refused("malformed request line");
    std::string_view method = requestLine.substr(0, firstSpace);
    std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    std::string_view version = requestLine.substr(lastSpace + 1);
    if (!isToken(method) || target.empty() || target.find(' ') != std::string_view::npos
        || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return refused("malformed request line");

    // All headers are read before one is written, because a Connection header may name a header
    // that came before it. "Connection: close, X-Foo" yields the options "close" and "x-foo", and
    // X-Foo is then dropped wherever it stands.
    std::vector<std::pair<std::string, std::string_view>> headers;
    std::vector<std::string> connectionOptions;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto colon = lines[i].find(':');
        if (colon == std::string_view::npos || !isToken(lines[i].substr(0, colon)))
            return refused("malformed header line");
        auto name = lowered(lines[i].substr(0, colon));
        if (name == "connection" || name == "proxy-connection") {
            std::string_view options = lines[i].substr(colon + 1);
            while (!options.empty()) {
                auto comma = options.find(',');
                std::string_view option = options.substr(0, comma);
                options.remove_prefix(comma == std::string_view::npos ? options.size() : comma + 1);
                while (!option.empty() && (option.front() == ' ' || option.front() == '\t'))
                    option.remove_prefix(1);
                while (!option.empty() && (option.back() == ' ' || option.back() == '\t'))
                    option.remove_suffix(1);
                connectionOptions.push_back(lowered(option));
            }
        }
        // The lowered name serves for comparison; the line keeps its original spelling for the
        // server.
        headers.emplace_back(std::move(name), lines[i]);
    }

    ProxyRequestHead parsed;
    if (method == "CONNECT") {
        // A tunnel has no default port, so "example.com" alone is refused and "example.com:443"
        // accepted.
        if (!parseAuthority(target, true, 0, parsed.host, parsed.port))
            return refused("malformed CONNECT authority");
        parsed.kind = Kind::Tunnel;
        return parsed;
    }

    constexpr std::string_view scheme = "http://";
    if (target.size() < scheme.size() || lowered(target.substr(0, scheme.size())) != scheme)
        return refused("not an absolute http address");
    std::string_view rest = target.substr(scheme.size());
    auto pathStart = rest.find_first_of("/?#");
    std::string_view authorityText = rest.substr(0, pathStart);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    path = path.substr(0, path.find('#'));
    if (!parseAuthority(authorityText, false, 80, parsed.host, parsed.port))
        return refused("malformed http authority");
    parsed.kind = Kind::Forward;
    std::string& out = parsed.forwardHead;
    out.append(method).append(" ");
    if (!path.starts_with('/'))
        out.append("/");
    out.append(path).append(" ").append(version).append("\r\n");
    // Host repeats the authority as the client wrote it, with its port if it had one. The client's
    // own Host header is left out below, so the server sees a single one that agrees with the
    // target.
    out.append("Host: ").append(authorityText).append("\r\n");
    for (const auto& [name, line] : headers) {
        if (!isHopByHop(name, connectionOptions))
            out.append(line).append("\r\n");
    }
    // Asks the server to close after its response; ProxyConnection relays until the server's side
    // ends.
    out.append("Connection: close\r\n\r\n");
    return parsed;
}

}
