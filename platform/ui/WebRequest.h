#pragma once

#include "platform/foundation/HttpRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace UI {

// A page request of the web view: address, method, header fields, timeout and cache policy.
// A value.
struct WebRequest {
    static constexpr double defaultTimeout = 60.0;

    // The kit's cache policies. The web view keeps no page cache, so every one of them loads
    // from the network; the policy travels with the request for the code that asks.
    enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData, ReturnCacheDataElseLoad };

    std::string url;
    std::string method { "GET" };
    std::vector<Fnd::HttpHeader> headers;
    double timeout { defaultTimeout };
    CachePolicy cachePolicy { CachePolicy::UseProtocolCachePolicy };

    WebRequest() = default;
    explicit WebRequest(std::string address)
        : url(std::move(address))
    {
    }
    WebRequest(std::string address, CachePolicy policy, double timeoutSeconds)
        : url(std::move(address))
        , timeout(timeoutSeconds)
        , cachePolicy(policy)
    {
    }

    // Case-insensitive; empty when absent.
    std::string header(std::string_view name) const
    {
        for (const auto& field : headers) {
            if (sameName(field.name, name))
                return field.value;
        }
        return {};
    }
    // Replaces every field of that name.
    void setHeader(std::string name, std::string value)
    {
        std::erase_if(headers, [&](const Fnd::HttpHeader& field) { return sameName(field.name, name); });
        headers.push_back({ std::move(name), std::move(value) });
    }

private:
    static bool sameName(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
            char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
            if (x != y)
                return false;
        }
        return true;
    }
};

}
