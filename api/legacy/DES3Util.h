#pragma once

#include "platform/foundation/Str.h"

#include <string_view>

// Single DES in CBC mode with a given key and a fixed 8-byte IV (a setting, passed in).
// Nil when the output would pass 1024 bytes or the cipher fails.
class DES3Util {
public:
    static Fnd::Str encryptUseDES(std::string_view text, std::string_view key, std::string_view iv);
    static Fnd::Str decryptUseDES(std::string_view base64, std::string_view key, std::string_view iv);
};
