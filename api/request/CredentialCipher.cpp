/*
 * Seals credentials for storage by putting Crypto's AES-GCM output into Base64 behind a version
 * prefix, and opens them by undoing those steps in reverse order. A step that fails ends the call
 * with nothing, which differs from the empty text that stands for an empty credential.
 */
#include "api/request/CredentialCipher.h"

#include "api/request/Crypto.h"

namespace {
constexpr std::string_view kCredentialPrefix = "v1:";
}

std::string CredentialCipher::makeKey()
{
    return Crypto::randomBytes(32);
}

std::optional<std::string> CredentialCipher::seal(std::string_view key, std::string_view plaintext)
{
    // The key is checked before the empty text, so a wrong key size is reported even when there is
    // nothing to seal. open() answers an empty text without looking at the key.
    if (key.size() != 32)
        return std::nullopt;
    if (plaintext.empty())
        return std::string();
    auto sealed = Crypto::aesGcmSeal(key, plaintext);
    if (!sealed)
        return std::nullopt;
    return std::string(kCredentialPrefix) + Crypto::base64Encode(*sealed);
}

std::optional<std::string> CredentialCipher::open(std::string_view key, std::string_view sealed)
{
    if (sealed.empty())
        return std::string();
    if (!sealed.starts_with(kCredentialPrefix))
        return std::nullopt;
    auto bytes = Crypto::base64Decode(sealed.substr(kCredentialPrefix.size()));
    if (!bytes)
        return std::nullopt;
    return Crypto::aesGcmOpen(key, *bytes);
}
