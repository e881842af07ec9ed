#pragma once

#include "api/request/ApiValue.h"
#include "platform/foundation/Str.h"

#include <string>
#include <string_view>

// MD5 texts and the older DES codec.
class EncDec {
public:
    // MD5 of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    static std::string md5(std::string_view text);
    // DES-CBC, key = IV = the 8-byte key, Base64, then percent-encoded; nil when the
    // output would pass 4096 bytes or the cipher fails ("DES加密失败" in the log).
    static Fnd::Str encryptUseDES(std::string_view text, std::string_view desKey);
    static std::string URLEncodedString(const ApiValue& value);
};
