#pragma once

#include "api/request/ApiValue.h"
#include "platform/foundation/Str.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values the older builder adds, gathered by the caller.
struct NetworkToolFields {
    struct User {
        std::string username;
        Fnd::Str token;
        int isSpecial { 0 };
    };
    std::optional<User> user;
    Fnd::Str deviceId;                  // nil: not sent
    std::string tgid;
    std::string clientVersion;
    std::optional<std::string> positionJson; // compact JSON of the due click entries, if any
};

// The older request builder: unencoded sorted pairs, MD5-signed and DES-encrypted.
class NetworkTool {
public:
    static std::string getAppId() { return "1"; }
    static int getBtgameAppType() { return 1; }
    static std::string base64(std::string_view text);
    // Every value is percent-encoded, numbers included.
    static std::string URLEncodedString(const ApiValue& value);
    static std::string dicTuserString(const std::vector<std::string>& keys, const ApiParams& params);

    // Fills the fields the dictionary lacks, then joins it in plain character order.
    static std::string dicTurnToAry(ApiParams& params, const NetworkToolFields& fields);
    // text + "&sign=" + MD5(text + salt), then the DES codec of EncDec; nil when DES fails.
    static Fnd::Str dataEncrypt(std::string_view text, std::string_view salt, std::string_view desKey);

    // Today's date "yyyy-MM-dd" in the device's time zone (calendar year, so the last days of
    // December never show the next year).
    static std::string currentDateStr();
};
