/*
 * Turns a parameter map into a request text made of an unencrypted head pair, "//" and the
 * encrypted, signed query. The dicTurnToAry functions fill in the user and common fields, changing
 * the caller's map in place; requestText then sorts the keys, percent-encodes and joins the pairs,
 * signs the query with the salt and encrypts it under the session key. The signature covers the
 * joined text, so key order and encoding both affect it and must be settled before signing. No
 * state is kept between calls.
 */
#include "api/request/ApiFunc.h"

#include "api/legacy/EncDec.h"
#include "api/request/Crypto.h"
#include "api/request/LogRedaction.h"
#include "api/request/RequestEnvelope.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace {

bool apiFuncIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1, 0 or 1 by numeric value of two digit runs.
int apiFuncCompareDigitRuns(std::string_view a, std::string_view b)
{
    auto stripZeros = [](std::string_view run) {
        // Leading zeros go first: "007" becomes "7" and "000" becomes empty, the smallest value.
        std::size_t first = run.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : run.substr(first);
    };
    a = stripZeros(a);
    b = stripZeros(b);
    // Without leading zeros the longer run is the larger number, and runs of equal length compare
    // digit by digit. Nothing is converted to an integer, so a long run cannot overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string apiFuncJoin(const std::vector<std::string>& keys, const ApiParams& params, bool redact)
{
    std::string out;
    for (const auto& key : keys) {
        auto found = params.find(key);
        if (found == params.end())
            continue;
        // Testing the output rather than the position avoids a leading "&" when the first keys are
        // absent from the map.
        if (!out.empty())
            out += '&';
        out += key;
        out += '=';
        out += redact && LogRedaction::isSecretKey(key) ? std::string(LogRedaction::mask) : found->second.text();
    }
    return out;
}

}

std::string ApiFunc::base64(std::string_view text)
{
    return Crypto::base64Encode(text);
}

void ApiFunc::setUserFields(ApiParams& params, const std::optional<ApiUserFields>& user)
{
    params.insert_or_assign("uid", ApiValue(std::to_string(user ? user->uid : 0)));
    params.insert_or_assign("token", ApiValue(user ? user->token.utf8() : std::string()));
    params.insert_or_assign("is_special", ApiValue(std::to_string(user ? user->isSpecial : 0)));
}

void ApiFunc::setCommonFields(ApiParams& params, const ApiCommonFields& fields)
{
    params.insert_or_assign("client_version", ApiValue(fields.clientVersion));
    params.insert_or_assign("client_type", ApiValue("2"));
    params.insert_or_assign("version", ApiValue(fields.version));
    if (!fields.deviceId.isNil())
        params.insert_or_assign("device_id", ApiValue(fields.deviceId.utf8()));
    if (Fnd::isValidText(fields.domain))
        params.insert_or_assign("domain", ApiValue(fields.domain.utf8()));
    // With nobody logged in these keys stay untouched, so the "0" and empty values of
    // setUserFields survive.
    if (fields.user) {
        params.insert_or_assign("uid", ApiValue(std::to_string(fields.user->uid)));
        params.insert_or_assign("token", ApiValue(fields.user->token.utf8()));
        params.insert_or_assign("is_special", ApiValue(std::to_string(fields.user->isSpecial)));
    }
    params.insert_or_assign("is_vip", ApiValue(isAppTypeVip() ? "1" : "0"));
    params.insert_or_assign("api_version", ApiValue("40"));
    params.insert_or_assign("app_type", ApiValue(getAppType()));
    params.insert_or_assign("appid", ApiValue(getAppId()));
    params.insert_or_assign("is_cn_ip", ApiValue(fields.isCnIp));
    params.insert_or_assign("client_id", ApiValue(fields.clientId.isNil() ? std::string("0") : fields.clientId.utf8()));
    params.insert_or_assign("openudid", ApiValue(""));
    params.insert_or_assign("tgid", ApiValue(fields.tgid));
}

// Walks both keys with separate indexes, because digit runs of equal value can differ in length.
// For "k2" and "k10" the letters match, then 2 is below 10, so "k2" comes first; plain character
// order would put it last.
bool ApiFunc::keyLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (apiFuncIsDigit(a[i]) && apiFuncIsDigit(b[j])) {
            std::size_t endA = i;
            while (endA < a.size() && apiFuncIsDigit(a[endA]))
                ++endA;
            std::size_t endB = j;
            while (endB < b.size() && apiFuncIsDigit(b[endB]))
                ++endB;
            int order = apiFuncCompareDigitRuns(a.substr(i, endA - i), b.substr(j, endB - j));
            if (order)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        // Unsigned bytes keep UTF-8 bytes above 0x7F after ASCII even where char is signed.
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[j]);
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    bool aEnded = i >= a.size();
    bool bEnded = j >= b.size();
    // The key that runs out first sorts first: "k" before "k1".
    if (aEnded != bEnded)
        return aEnded;
    // Equal by value ("k2" and "k02"): keep a fixed order.
    return a < b;
}

std::vector<std::string> ApiFunc::sortedKeys(const ApiParams& params)
{
    std::vector<std::string> keys;
    keys.reserve(params.size());
    for (const auto& entry : params)
        keys.push_back(entry.first);
    // The map's own order has "k10" before "k2", so the keys must be sorted again.
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return keyLess(a, b); });
    return keys;
}

std::string ApiFunc::URLEncodedString(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || apiFuncIsDigit(char(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(char(c));
            continue;
        }
        // Byte 0xC3 gives "%C3": the high half picks "C", the low half "3". The unsigned loop
        // variable keeps both indexes within 0 to 15.
        out.push_back('%');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0F]);
    }
    return out;
}

std::string ApiFunc::URLEncodedString(const ApiValue& value)
{
    return value.isNumber() ? value.text() : URLEncodedString(value.text());
}

std::string ApiFunc::dicTuserString(const std::vector<std::string>& keys, const ApiParams& params)
{
    return apiFuncJoin(keys, params, false);
}

std::string ApiFunc::redactedString(const std::vector<std::string>& keys, const ApiParams& params)
{
    return apiFuncJoin(keys, params, true);
}

std::string ApiFunc::headPair(std::string_view encodedQuery)
{
    std::string_view head;
    std::size_t start = 0;
    // The "<=" still runs once for an empty query. Later matches replace earlier ones:
    // "api=a&api_version=40&tgid=1" gives "api_version=40", and a match inside a value counts too.
    while (start <= encodedQuery.size()) {
        std::size_t end = encodedQuery.find('&', start);
        std::size_t stop = end == std::string_view::npos ? encodedQuery.size() : end;
        std::string_view pair = encodedQuery.substr(start, stop - start);
        if (pair.find("api") != std::string_view::npos)
            head = pair;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return std::string(head);
}

std::string ApiFunc::dicTuserStringWithURLEncoded(const std::vector<std::string>& keys, const ApiParams& params)
{
    std::string query;
    for (const auto& key : keys) {
        auto found = params.find(key);
        if (found == params.end())
            continue;
        if (!query.empty())
            query += '&';
        query += key;
        query += '=';
        // In a text value "/" and "&" become "%2F" and "%26", so headPair and requestText can
        // split the result by searching for its separators.
        query += URLEncodedString(found->second);
    }
    return headPair(query) + "//" + query;
}

std::string ApiFunc::sign(std::string_view hashed, std::string_view salt)
{
    std::string text(hashed);
    text += salt;
    return EncDec::md5(text);
}

std::string ApiFunc::encryption(std::string_view query, std::string_view hashed, std::string_view salt, std::string_view sessionKey)
{
    std::string signedQuery(query);
    signedQuery += "&sign=";
    signedQuery += sign(hashed, salt);
    return RequestEnvelope::encryptQuery(signedQuery, sessionKey).utf8();
}

std::string ApiFunc::requestText(const ApiParams& params, std::string_view salt, std::string_view sessionKey)
{
    std::vector<std::string> keys = sortedKeys(params);
    Fnd::logDebug([&] { return "str " + redactedString(keys, params); });
    std::string encoded = dicTuserStringWithURLEncoded(keys, params);
    // The first "//" is the separator as long as no key holds one, since encoded values hold no
    // "/".
    std::size_t separator = encoded.find("//");
    // The view must point into encoded; substr on the string itself would give a temporary that
    // dies with the statement.
    std::string_view query = std::string_view(encoded).substr(separator + 2);
    std::string encrypted = encryption(query, query, salt, sessionKey);
    // Cuts off the plain query and keeps the head pair and "//". This has to wait until encryption
    // is done, because query views the same buffer.
    encoded.resize(separator + 2);
    return encoded += encrypted;
}

std::string ApiFunc::dicTurnToAry(ApiParams& params, const ApiCommonFields& fields, std::string_view salt, std::string_view sessionKey)
{
    setCommonFields(params, fields);
    return requestText(params, salt, sessionKey);
}

std::string ApiFunc::dicTurnToAryWithUser(ApiParams& params, const ApiCommonFields& fields, std::string_view salt, std::string_view sessionKey)
{
    // The user fields come first so that requests without a login still carry them; with a user,
    // setCommonFields writes the same values again.
    setUserFields(params, fields.user);
    return dicTurnToAry(params, fields, salt, sessionKey);
}
