#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sandbox {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// A request that passed every check: opened, signature verified, keys in order.
struct DecodedRequest {
    std::string action; // the "api" value, "" when the query holds none
    FieldList fields; // decoded keys and values, in the order sent
    std::string query; // the signed query as sent, without "&sign=..."
    std::string signature;
    std::string headPair; // the head pair computed from the query
    std::string sessionKey; // the AES session key the request was encrypted with
    bool keyFromEarlierRequest { false }; // no "aeskey_token": opened with a session key seen before

    const std::string* find(std::string_view key) const
    {
        for (auto& [name, value] : fields) {
            if (name == key)
                return &value;
        }
        return nullptr;
    }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // The value, "" when the key is missing.
    std::string value(std::string_view key) const
    {
        auto* found = find(key);
        return found ? *found : std::string();
    }
};

// The outcome of decoding: a request, or an error text ("sandbox: ...") saying what was wrong.
struct DecodeResult {
    std::optional<DecodedRequest> request;
    std::string error;

    bool ok() const { return request.has_value(); }
    static DecodeResult failure(std::string message) { return { std::nullopt, "sandbox: " + std::move(message) }; }
};

}
