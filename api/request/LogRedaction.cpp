/*
 * Tells whether a parameter's value has to be masked by looking for listed words anywhere in its
 * lower-cased key, so "userToken" matches through "token" and "passport" through "pass".
 */
#include "api/request/LogRedaction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

bool LogRedaction::isSecretKey(std::string_view key)
{
    static constexpr std::array<std::string_view, 14> secretWords { "password", "pwd", "pass", "token", "auth", "code",
        "idcard", "id_card", "real_name", "realname", "mobile", "phone", "card", "account" };
    std::string lower(key);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(secretWords.begin(), secretWords.end(), [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}
