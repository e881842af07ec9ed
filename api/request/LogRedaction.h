#pragma once

#include <string_view>

// Which parameter values must never reach the log.
class LogRedaction {
public:
    // Keys naming passwords, tokens, codes, identity, phone, card or account numbers.
    static bool isSecretKey(std::string_view key);
    static constexpr std::string_view mask = "***";
};
