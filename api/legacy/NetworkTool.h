#pragma once

#include "api/request/ApiValue.h"
#include "platform/foundation/Str.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {
class Json;
}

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
    // Now as "yyyy-MM-dd HH:mm:ss" (calendar year, as above).
    static std::string currentTimeStr();
    // Today's start (currentDateStr read back) in milliseconds since 1970, in decimal.
    static std::string getTimeStrWithString();
    // The OS version, or "".
    static std::string getCurrentDeviceSystemVersion();

    // ToolClass::dataChangeString.
    static std::string dataChangeString(const Fnd::Json& value);
    // The channel-id look-ups of ApiFunc.
    static std::string gettgid();
    static std::string getTgid_1();
    static std::string getTgid_2();
    static std::string getTgid_3();
    static std::string gettgidByPackage();

    // Compact JSON of an array or object; nothing for a missing value, any other kind or an
    // empty text.
    static std::optional<std::string> objectToJson(const Fnd::Json& value);
    // Indented JSON of an array or object; for any other kind logs "Got an error: %@" and
    // gives nothing (nothing, silently, for a missing value).
    static std::optional<std::string> DataTOjsonString(const Fnd::Json& value);

    // The click-statistics queue, a list of entries of texts "position_id",
    // "position_extend_id", "click_num" and "sendOutTime" ("0": never sent) in the user
    // defaults under eventStatisticsDataKey; unreadable counts as empty.
    static constexpr const char* eventStatisticsDataKey = "eventStatisticsData";
    // One click on the dictionary's "position_id" and "position_extend_id": every entry of the
    // same two ids counts one more, else a new entry with "click_num" "1" is added. A missing
    // or null dictionary records nothing.
    static void addEventStatisticsData(const Fnd::Json& dict);
    // The due entries ("sendOutTime" read as a number below getTimeStrWithString, "click_num"
    // 2 or more) as {"position_id", "position_extend_id", "click_num"}.
    static Fnd::Json getSendEventStatisticsData();
    // Every due entry gets "click_num" "0" and "sendOutTime" currentTimeStr.
    static void updateSendEventStatisticsData();
    // The compact JSON of the due entries for NetworkToolFields::positionJson, the entries then
    // marked as sent; nothing when none is due.
    static std::optional<std::string> takeDueEventStatistics();
};
