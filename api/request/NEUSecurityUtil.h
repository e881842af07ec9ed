#pragma once

#include "platform/foundation/Str.h"

#include <string>
#include <string_view>

// The AES step of the request envelope and its Base64 helpers. The session key is passed in.
class NEUSecurityUtil {
public:
    // AES-128-CBC of the text's UTF-8 bytes with key = IV = the key, then Base64 once; nil on failure.
    static Fnd::Str neu_encryptAESData(std::string_view text, std::string_view key);
    // Base64-decodes, decrypts with key = IV = the key; nil when any step fails.
    static Fnd::Str neu_decryptAESData(std::string_view text, std::string_view key);

    static std::string encodeBase64String(std::string_view text);
    static Fnd::Str decodeBase64String(std::string_view text);
    static std::string encodeBase64Data(std::string_view bytes);
    static Fnd::Str decodeBase64Data(std::string_view base64Bytes);
};
