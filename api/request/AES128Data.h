#pragma once

#include <optional>
#include <string>
#include <string_view>

// AES-128-CBC with PKCS#7 padding over bytes, keyed by texts: the first 16 bytes of each
// text's UTF-8 form, zero-filled when shorter, are key and IV.
class AES128Data {
public:
    static std::optional<std::string> AES128EncryptWithKey(std::string_view data, std::string_view key, std::string_view iv);
    static std::optional<std::string> AES128DecryptWithKey(std::string_view data, std::string_view key, std::string_view iv);
};
