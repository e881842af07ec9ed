/*
 * Makes the session key and the two encrypted fields of a request. Both fields of one request must
 * be built with the same session key, because the RSA field carries the key that opens the data
 * field.
 */
#include "api/request/RequestEnvelope.h"

#include "api/request/Crypto.h"
#include "api/request/NEUSecurityUtil.h"
#include "api/request/RsaPublicKey.h"
#include "platform/foundation/Log.h"

#include <utility>

std::string RequestEnvelope::makeSessionKey()
{
    std::string characters(keyAlphabet);
    const auto count = static_cast<std::uint32_t>(characters.size());
    // Fisher-Yates shuffle: position i swaps with a random one from i to the end. The first draw
    // is among 62 characters and the last among 1, which swaps it with itself.
    for (std::uint32_t i = 0; i < count; ++i)
        std::swap(characters[i], characters[i + Crypto::randomBelow(count - i)]);
    characters.resize(keyLength);
    return characters;
}

Fnd::Str RequestEnvelope::encryptQuery(std::string_view signedQuery, std::string_view sessionKey)
{
    Fnd::Str inner = NEUSecurityUtil::neu_encryptAESData(signedQuery, sessionKey);
    if (inner.isNil())
        return {};
    // neu_encryptAESData has already applied Base64 once; this is the second round.
    std::string data = Crypto::base64Encode(inner.utf8());
    Fnd::logDebug([&] { return "encryAES:::" + data; });
    return Fnd::Str(std::move(data));
}

Fnd::Str RequestEnvelope::encryptKeyToken(std::string_view sessionKey, const RsaPublicKey* publicKey)
{
    if (!publicKey)
        return {};
    auto encrypted = publicKey->encrypt(sessionKey);
    if (!encrypted)
        return {};
    return Fnd::Str(Crypto::base64Encode(Crypto::base64Encode(*encrypted)));
}
