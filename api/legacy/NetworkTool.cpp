#include "api/legacy/NetworkTool.h"

#include "api/legacy/EncDec.h"
#include "api/request/ApiFunc.h"
#include "api/request/Crypto.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

std::string NetworkTool::base64(std::string_view text)
{
    return Crypto::base64Encode(text);
}

std::string NetworkTool::URLEncodedString(const ApiValue& value)
{
    return ApiFunc::URLEncodedString(value.text());
}

std::string NetworkTool::dicTuserString(const std::vector<std::string>& keys, const ApiParams& params)
{
    return ApiFunc::dicTuserString(keys, params);
}

std::string NetworkTool::dicTurnToAry(ApiParams& params, const NetworkToolFields& fields)
{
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
    setMissing("is_special", std::to_string(fields.user ? fields.user->isSpecial : 0));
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
    signedText += EncDec::md5(std::string(text) + std::string(salt));
    return EncDec::encryptUseDES(signedText, desKey);
}

std::string NetworkTool::currentDateStr()
{
    return Fnd::DateFormatter::format(Fnd::Clock::main().wallSeconds(), "yyyy-MM-dd");
}
