/*
 * Builds signed, encrypted request texts in the older format and keeps click statistics to send
 * with them. dicTurnToAry completes the parameters and joins them, and dataEncrypt signs and
 * encrypts a query text. Clicks collect in a list in the user defaults; takeDueEventStatistics
 * hands the due ones out as JSON, meant for NetworkToolFields::positionJson. That list is the only
 * state kept here, and each change loads, edits and stores it whole, so changing calls must not
 * overlap.
 */
#include "api/legacy/NetworkTool.h"

#include "api/legacy/EncDec.h"
#include "api/request/ApiFunc.h"
#include "api/request/Crypto.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>
#include <cstdint>

namespace {

// Callers dereference mutableItems() unchecked, so this must return an array whatever is stored.
Fnd::Json networkToolLoadStatistics()
{
    Fnd::Json list = Fnd::UserDefaults::standard().arrayForKey(NetworkTool::eventStatisticsDataKey);
    return list.isArray() ? list : Fnd::Json::array();
}

void networkToolStoreStatistics(Fnd::Json list)
{
    Fnd::UserDefaults::standard().setObject(NetworkTool::eventStatisticsDataKey, std::move(list));
}

// One click is not enough: "1" fails the count test, "2" passes it.
bool networkToolIsDue(const Fnd::Json& entry, double todayStart)
{
    return entry["sendOutTime"].doubleValue() < todayStart && entry["click_num"].intValue() >= 2;
}

}

std::string NetworkTool::base64(std::string_view text)
{
    return Crypto::base64Encode(text);
}

std::string NetworkTool::URLEncodedString(const ApiValue& value)
{
    // Passing text() picks the text overload; the ApiValue one would leave numbers unencoded.
    return ApiFunc::URLEncodedString(value.text());
}

std::string NetworkTool::dicTuserString(const std::vector<std::string>& keys, const ApiParams& params)
{
    return ApiFunc::dicTuserString(keys, params);
}

std::string NetworkTool::dicTurnToAry(ApiParams& params, const NetworkToolFields& fields)
{
    // try_emplace leaves an existing key alone, so the caller's own values win over the ones set
    // below.
    auto setMissing = [&params](const std::string& key, std::string value) { params.try_emplace(key, ApiValue(std::move(value))); };
    if (fields.user) {
        setMissing("username", fields.user->username);
        setMissing("token", fields.user->token.utf8());
    }
    if (!fields.deviceId.isNil())
        setMissing("device_id", fields.deviceId.utf8());
    setMissing("client_type", "ios");
    setMissing("appid", getAppId());
    setMissing("tgid", fields.tgid);
    setMissing("client_version", fields.clientVersion);
    setMissing("is_novip", getBtgameAppType() == 2 ? "0" : "1");
    // Sent even with nobody logged in, as "0", unlike username and token.
    setMissing("is_special", std::to_string(fields.user ? fields.user->isSpecial : 0));
    // The pairs are joined unencoded; Base64 has no "&", so the JSON text cannot split its pair.
    if (fields.positionJson)
        setMissing("position_json", base64(*fields.positionJson));
    // std::map already holds its keys in plain character-code order.
    std::vector<std::string> keys;
    for (const auto& entry : params)
        keys.push_back(entry.first);
    return dicTuserString(keys, params);
}

Fnd::Str NetworkTool::dataEncrypt(std::string_view text, std::string_view salt, std::string_view desKey)
{
    std::string signedText(text);
    signedText += "&sign=";
    // The salt enters only the digest: "a=1" with salt "s" signs "a=1s" but encrypts "a=1&sign="
    // plus the 32 digits. The 38 added bytes count towards the DES limit, so text above 4057 bytes
    // gives nil.
    signedText += EncDec::md5(std::string(text) + std::string(salt));
    return EncDec::encryptUseDES(signedText, desKey);
}

std::string NetworkTool::currentDateStr()
{
    return Fnd::DateFormatter::format(Fnd::Clock::main().wallSeconds(), "yyyy-MM-dd");
}

std::string NetworkTool::currentTimeStr()
{
    return Fnd::DateFormatter::format(Fnd::Clock::main().wallSeconds(), "yyyy-MM-dd HH:mm:ss");
}

std::string NetworkTool::getTimeStrWithString()
{
    // Reading the date text back drops the time of day and leaves the start of the day; a date
    // that does not parse gives "0". The result is a plain decimal number, which the std::stod
    // calls below rely on.
    double seconds = Fnd::DateFormatter::parse(currentDateStr(), "yyyy-MM-dd").value_or(0);
    return std::to_string(static_cast<std::int64_t>(std::floor(seconds * 1000)));
}

std::string NetworkTool::getCurrentDeviceSystemVersion()
{
    return Fnd::DeviceProfile::current().systemVersion();
}

std::string NetworkTool::dataChangeString(const Fnd::Json& value)
{
    return ToolClass::dataChangeString(value);
}

std::string NetworkTool::gettgid() { return ApiFunc::gettgid(); }
std::string NetworkTool::getTgid_1() { return ApiFunc::getTgid_1(); }
std::string NetworkTool::getTgid_2() { return ApiFunc::getTgid_2(); }
std::string NetworkTool::getTgid_3() { return ApiFunc::getTgid_3(); }
std::string NetworkTool::gettgidByPackage() { return ApiFunc::gettgidByPackage(); }

std::optional<std::string> NetworkTool::objectToJson(const Fnd::Json& value)
{
    if (!value.isArray() && !value.isObject())
        return std::nullopt;
    std::string text = value.dump();
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> NetworkTool::DataTOjsonString(const Fnd::Json& value)
{
    if (value.isMissing())
        return std::nullopt;
    if (!value.isArray() && !value.isObject()) {
        Fnd::log(Fnd::format("Got an error: %@", std::string("Invalid top-level type in JSON write")));
        return std::nullopt;
    }
    return value.dumpPretty();
}

void NetworkTool::addEventStatisticsData(const Fnd::Json& dict)
{
    if (dict.isNullOrMissing())
        return;
    std::string positionId = dataChangeString(dict["position_id"]);
    std::string extendId = dataChangeString(dict["position_extend_id"]);
    Fnd::Json list = networkToolLoadStatistics();
    bool matched = false;
    for (auto& entry : *list.mutableItems()) {
        // Both sides go through dataChangeString, so stored and incoming ids are compared as texts
        // in one form.
        if (dataChangeString(entry["position_id"]) != positionId || dataChangeString(entry["position_extend_id"]) != extendId)
            continue;
        // The count is kept as text: "1" is read as 1 and written back as "2".
        entry.set("click_num", Fnd::Json(Fnd::format("%d", entry["click_num"].intValue() + 1)));
        matched = true;
    }
    if (!matched) {
        list.pushBack(Fnd::Json::object({ { "position_id", positionId }, { "position_extend_id", extendId },
            { "click_num", "1" }, { "sendOutTime", "0" } }));
    }
    networkToolStoreStatistics(std::move(list));
}

Fnd::Json NetworkTool::getSendEventStatisticsData()
{
    double todayStart = std::stod(getTimeStrWithString());
    Fnd::Json list = networkToolLoadStatistics();
    Fnd::Json due = Fnd::Json::array();
    for (const auto& entry : list.items()) {
        if (!networkToolIsDue(entry, todayStart))
            continue;
        due.pushBack(Fnd::Json::object({ { "position_id", entry["position_id"] },
            { "position_extend_id", entry["position_extend_id"] }, { "click_num", entry["click_num"] } }));
    }
    return due;
}

void NetworkTool::updateSendEventStatisticsData()
{
    double todayStart = std::stod(getTimeStrWithString());
    Fnd::Json list = networkToolLoadStatistics();
    for (auto& entry : *list.mutableItems()) {
        if (!networkToolIsDue(entry, todayStart))
            continue;
        // With the count at zero, an entry needs two more clicks to pass networkToolIsDue again.
        entry.set("click_num", Fnd::Json("0"));
        entry.set("sendOutTime", Fnd::Json(currentTimeStr()));
    }
    networkToolStoreStatistics(std::move(list));
}

std::optional<std::string> NetworkTool::takeDueEventStatistics()
{
    Fnd::Json due = getSendEventStatisticsData();
    if (due.empty())
        return std::nullopt;
    // Must follow the collecting step, since it resets the counts being handed out. It loads the
    // list afresh, so due keeps its numbers: an entry with "3" is returned as "3" and stored as
    // "0".
    updateSendEventStatisticsData();
    return objectToJson(due);
}
