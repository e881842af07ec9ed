/*
 * Parses the override entries once, at construction, and then answers look-ups by scanning the
 * kept entries in order. takeField cuts the host and the port off the front of each entry, and the
 * constructor splits what is left at the commas. An entry that does not parse is dropped silently,
 * without affecting the others.
 */
#include "platform/foundation/HostMapping.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Fnd {

namespace {

    // Folds only ASCII letters, so the result does not depend on the locale.
    bool sameHost(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(x) == lower(y);
        });
    }

    // Takes one field up to the next ':' (a bracketed field whole, without its brackets).
    std::optional<std::string_view> takeField(std::string_view& rest)
    {
        std::string_view field;
        if (rest.starts_with('[')) {
            auto close = rest.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            field = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
            if (!rest.empty() && !rest.starts_with(':'))
                return std::nullopt;
        } else {
            auto colon = rest.find(':');
            field = rest.substr(0, colon);
            // Without a colon the field takes all that is left, and the empty rest then makes the
            // constructor skip the entry.
            rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon);
        }
        if (!rest.empty())
            rest.remove_prefix(1);
        return field;
    }

}

HostMapping::HostMapping(const std::vector<std::string>& entries)
{
    for (std::string_view rest : entries) {
        if (rest.starts_with('+'))
            rest.remove_prefix(1);
        if (rest.starts_with('-'))
            continue;
        auto host = takeField(rest);
        auto port = takeField(rest);
        if (!host || !port || host->empty() || rest.empty())
            continue;
        Entry entry;
        entry.host = std::string(*host);
        // The whole field must be a number that fits 16 bits: "80x" stops early, "70000" is out of
        // range, and 0 is refused.
        auto parsed = std::from_chars(port->data(), port->data() + port->size(), entry.port);
        if (parsed.ec != std::errc() || parsed.ptr != port->data() + port->size() || entry.port == 0)
            continue;
        while (!rest.empty()) {
            auto comma = rest.find(',');
            std::string_view address = rest.substr(0, comma);
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
                address = address.substr(1, address.size() - 2);
            if (!address.empty())
                entry.addresses.emplace_back(address);
        }
        if (!entry.addresses.empty())
            m_entries.push_back(std::move(entry));
    }
}

std::vector<std::string> HostMapping::addresses(std::string_view host, std::uint16_t port) const
{
    for (const auto& entry : m_entries) {
        if (entry.port == port && sameHost(entry.host, host))
            return entry.addresses;
    }
    return {};
}

}
