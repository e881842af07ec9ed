#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

// The server's half of the request protocol's secrets: the RSA private key that opens
// "aeskey_token" and the signature salt.
class ProtocolKeys {
public:
    // Reads rsa_private.pem and salt.txt from the folder; throws std::runtime_error.
    static ProtocolKeys load(const std::filesystem::path& folder);
    ProtocolKeys(std::string_view privateKeyPem, std::string salt);
    ~ProtocolKeys();
    ProtocolKeys(ProtocolKeys&&) noexcept;
    ProtocolKeys& operator=(ProtocolKeys&&) noexcept;

    const std::string& salt() const { return m_salt; }
    // RSA PKCS#1 v1.5 decryption of exactly one key-sized block; nothing on failure.
    std::optional<std::string> rsaDecrypt(std::string_view cipher) const;

private:
    struct KeyHandle;
    std::unique_ptr<KeyHandle> m_key;
    std::string m_salt;
};

}
