/*
 * Converts between text and Base64 DES ciphertext, measuring the size limit on the ciphertext in
 * both directions.
 */
#include "api/legacy/DES3Util.h"

#include "api/request/Crypto.h"
#include "api/request/DesCbc.h"

namespace {
constexpr std::size_t kDes3UtilOutputLimit = 1024;
}

Fnd::Str DES3Util::encryptUseDES(std::string_view text, std::string_view key, std::string_view iv)
{
    // Padding adds 1 to 8 bytes: 1023 bytes of text give 1024 and pass, while 1024 give 1032 and
    // are refused.
    if ((text.size() / 8 + 1) * 8 > kDes3UtilOutputLimit)
        return {};
    auto encrypted = DesCbc::encrypt(key, iv, text);
    if (!encrypted)
        return {};
    return Fnd::Str(Crypto::base64Encode(*encrypted));
}

Fnd::Str DES3Util::decryptUseDES(std::string_view base64, std::string_view key, std::string_view iv)
{
    auto bytes = Crypto::base64Decode(base64);
    if (!bytes || bytes->size() > kDes3UtilOutputLimit)
        return {};
    auto plain = DesCbc::decrypt(key, iv, *bytes);
    if (!plain)
        return {};
    return Fnd::Str(std::move(*plain));
}
