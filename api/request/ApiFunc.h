#pragma once

#include "api/request/ApiCommonFields.h"
#include "api/request/ApiValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The request builder: turns a parameter dictionary into the request text
// "head pair//encrypted signed query". Stateless; every input is passed in.
class ApiFunc {
public:
    // Fixed answers.
    static std::string getAppType() { return "200"; }
    static std::string getAppId() { return "1"; }
    static std::string getAppSchemeUrl() { return "vrelgame1"; }
    static bool isAppTypeVip() { return false; }
    static std::string urlManage(std::string_view url) { return std::string(url); }
    static std::string jiami(std::string_view text) { return std::string(text); }
    static std::string base64(std::string_view text);

    // "uid", "token", "is_special" of the user, or "0", "" and "0" with nobody logged in.
    static void setUserFields(ApiParams& params, const std::optional<ApiUserFields>& user);
    // The common fields in their order; a later set overwrites the caller's own entry.
    static void setCommonFields(ApiParams& params, const ApiCommonFields& fields);

    // Key order: character codes, except that runs of digits compare by numeric value.
    static bool keyLess(std::string_view a, std::string_view b);
    static std::vector<std::string> sortedKeys(const ApiParams& params);

    // Percent-encoding of a value's UTF-8 bytes, unreserved: letters, digits, "-", ".", "_", "~".
    static std::string URLEncodedString(std::string_view text);
    static std::string URLEncodedString(const std::string& text) { return URLEncodedString(std::string_view(text)); }
    static std::string URLEncodedString(const char* text) { return URLEncodedString(std::string_view(text)); }
    // Numbers are written in their plain form, unencoded.
    static std::string URLEncodedString(const ApiValue& value);

    // key=value pairs in list order joined by "&", values as they are.
    static std::string dicTuserString(const std::vector<std::string>& keys, const ApiParams& params);
    // The same with values redacted where the key names a secret, for the log.
    static std::string redactedString(const std::vector<std::string>& keys, const ApiParams& params);
    // head pair + "//" + encoded query.
    static std::string dicTuserStringWithURLEncoded(const std::vector<std::string>& keys, const ApiParams& params);
    // The head pair of an encoded query: its last pair holding "api", "&" removed; "" when none.
    static std::string headPair(std::string_view encodedQuery);

    // The signature: upper-case MD5 of the text followed by the salt.
    static std::string sign(std::string_view hashed, std::string_view salt);
    // query + "&sign=" + signature of hashed, then the AES envelope under the session key.
    static std::string encryption(std::string_view query, std::string_view hashed, std::string_view salt, std::string_view sessionKey);

    // Sort, encode, sign and encrypt the dictionary as it is (common fields already set).
    static std::string requestText(const ApiParams& params, std::string_view salt, std::string_view sessionKey);

    // The builder proper: the common fields, then requestText.
    static std::string dicTurnToAry(ApiParams& params, const ApiCommonFields& fields, std::string_view salt, std::string_view sessionKey);
    // The user fields first ("0", "" and "0" with nobody logged in), then dicTurnToAry.
    static std::string dicTurnToAryWithUser(ApiParams& params, const ApiCommonFields& fields, std::string_view salt, std::string_view sessionKey);

    // --- The same over the application state of the current Environment: the device, the
    // settings ("api.salt"), the user defaults, the current user and the session key.
    static std::string dicTurnToAry(ApiParams& params);
    static std::string dicTurnToAryWithUser(ApiParams& params);
    // The common-field values as they stand now. Asks for tracking permission on systems from
    // 14 on without waiting: "device_id" is filled only once an authorized answer has arrived.
    static ApiCommonFields commonFields();
    // The session key of the process, kept on the application delegate; made on first use.
    static std::string sessionKey();
    static std::string salt();

    // --- Channel id and device UDID, from the current user and the bundle's marker files.
    static constexpr const char* fallbackUdid = "7f14d92c05e8b3a6f1d07c29e45b8a13c6f20d97";
    static constexpr const char* deviceUdidKey = "deviceUdid";
    // The user's tgid, else the markers of "_CodeSignature", of the bundle, of the bundle's
    // name; else "999".
    static std::string gettgid();
    static std::string getTgid_1();
    static std::string getTgid_2();
    static std::string getTgid_3();
    // The "_CodeSignature" marker alone, else "999".
    static std::string gettgidByPackage();
    // The stored "deviceUdid", else the first UDID marker of the bundle (then stored); else a
    // toast and the fallback UDID.
    static std::string getDeviceUdid();
};
