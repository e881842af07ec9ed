#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

// The resolver overrides of "net.resolve" ("host:port:address[,address...]", as HttpClient
// gives them to libcurl; a leading "+" is allowed, "-host:port" entries remove nothing here
// and are skipped). Host names compare without case; an IPv6 host or address is in brackets.
class HostMapping {
public:
    HostMapping() = default;
    explicit HostMapping(const std::vector<std::string>& entries);

    // The addresses (numeric, without brackets) that `host`:`port` maps to; empty when no
    // entry names that host and port. The first entry that names them wins.
    std::vector<std::string> addresses(std::string_view host, std::uint16_t port) const;
    // Whether no entry maps a host.
    bool empty() const { return m_entries.empty(); }

private:
    struct Entry {
        std::string host;
        std::uint16_t port { 0 };
        std::vector<std::string> addresses;
    };

    std::vector<Entry> m_entries;
};

}
