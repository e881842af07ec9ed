#pragma once

#include <optional>
#include <string>
#include <string_view>

// Single DES in CBC mode with PKCS#7 padding, kept for compatibility with older peers.
// It runs in a library context of its own that has the legacy provider loaded; the default
// context stays as it is. Keys and IVs shorter than 8 bytes are zero-filled, longer ones cut.
class DesCbc {
public:
    static bool isAvailable();
    static std::optional<std::string> encrypt(std::string_view key, std::string_view iv, std::string_view data);
    static std::optional<std::string> decrypt(std::string_view key, std::string_view iv, std::string_view data);
};
