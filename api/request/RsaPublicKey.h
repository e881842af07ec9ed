#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// An RSA public key imported once from the configuration: either the one-line Base64 of its
// X.509 SubjectPublicKeyInfo or the same in PEM form ("-----BEGIN PUBLIC KEY-----").
class RsaPublicKey {
public:
    // Nothing when the text is not an RSA public key.
    static std::shared_ptr<RsaPublicKey> make(std::string_view text);
    ~RsaPublicKey();

    int sizeInBytes() const;
    // PKCS#1 v1.5 in blocks of at most sizeInBytes() - 11 input bytes, output blocks appended.
    // Nothing when the platform refuses the encryption.
    std::optional<std::string> encrypt(std::string_view data) const;

    struct Handle;
    explicit RsaPublicKey(std::unique_ptr<Handle>);

private:
    std::unique_ptr<Handle> m_handle;
};
