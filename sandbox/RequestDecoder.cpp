#include "sandbox/RequestDecoder.h"

#include "sandbox/ProtocolKeys.h"

#include <algorithm>
#include <openssl/evp.h>
#include <openssl/md5.h>

namespace Sandbox::RequestDecoder {

namespace {

int sandboxHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool sandboxIsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool sandboxIsDigit(char c) { return c >= '0' && c <= '9'; }

bool sandboxIsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra;
        unsigned minimum;
        unsigned code;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1, minimum = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string sandboxMd5Upper(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

std::optional<std::string> sandboxAesDecrypt(std::string_view cipher, std::string_view key)
{
    if (key.size() != 16 || cipher.empty() || cipher.size() % 16)
        return std::nullopt;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context)
        return std::nullopt;
    auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    std::string plain(cipher.size() + 16, '\0');
    int written = 0;
    int last = 0;
    bool ok = EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes) == 1
        && EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &written,
               reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()))
            == 1
        && EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return std::nullopt;
    plain.resize(static_cast<size_t>(written + last));
    return plain;
}

// Base64 of the UTF-8 text of a Base64 text: both layers of the envelope.
std::optional<std::string> sandboxDoubleBase64Decode(std::string_view text)
{
    auto inner = base64Decode(text);
    if (!inner)
        return std::nullopt;
    return base64Decode(*inner);
}

bool sandboxIsSessionKey(std::string_view key)
{
    if (key.size() != 16)
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum || key.find(key[i], i + 1) != std::string_view::npos)
            return false;
    }
    return true;
}

// Percent-decodes one value as the client must write it: only unreserved bytes raw, every
// other byte as "%" and two upper-case hex digits. Nothing and an explanation on a fault.
std::optional<std::string> sandboxDecodeValue(std::string_view key, std::string_view value, std::string& error)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        auto c = static_cast<unsigned char>(value[i]);
        if (c != '%') {
            if (!sandboxIsUnreserved(c)) {
                error = "value of " + std::string(key) + " holds an unencoded character";
                return std::nullopt;
            }
            out += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= value.size()) {
            error = "value of " + std::string(key) + " ends inside an escape";
            return std::nullopt;
        }
        int high = sandboxHexValue(value[i + 1]);
        int low = sandboxHexValue(value[i + 2]);
        if (high < 0 || low < 0) {
            error = "value of " + std::string(key) + " holds a malformed escape";
            return std::nullopt;
        }
        if ((value[i + 1] >= 'a' && value[i + 1] <= 'f') || (value[i + 2] >= 'a' && value[i + 2] <= 'f')) {
            error = "value of " + std::string(key) + " holds a lower-case escape";
            return std::nullopt;
        }
        auto byte = static_cast<unsigned char>(high * 16 + low);
        if (sandboxIsUnreserved(byte)) {
            error = "value of " + std::string(key) + " escapes an unreserved character";
            return std::nullopt;
        }
        out += static_cast<char>(byte);
        i += 2;
    }
    if (!sandboxIsValidUtf8(out)) {
        error = "value of " + std::string(key) + " is not UTF-8";
        return std::nullopt;
    }
    return out;
}

bool sandboxIsKey(std::string_view key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string sandboxCheckCommonFields(const DecodedRequest& request)
{
    static const std::pair<const char*, const char*> fixed[] = {
        { "client_type", "2" },
        { "is_vip", "0" },
        { "api_version", "40" },
        { "app_type", "200" },
        { "appid", "1" },
        { "openudid", "" },
    };
    for (auto& [key, expected] : fixed) {
        auto* value = request.find(key);
        if (!value)
            return std::string("missing common field ") + key;
        if (*value != expected)
            return std::string("common field ") + key + " is \"" + *value + "\", expected \"" + expected + "\"";
    }
    for (const char* key : { "client_version", "version", "is_cn_ip", "client_id", "tgid" }) {
        if (!request.has(key))
            return std::string("missing common field ") + key;
    }
    for (const char* key : { "client_version", "version", "is_cn_ip" }) {
        if (request.value(key).empty())
            return std::string("common field ") + key + " is empty";
    }
    if (auto* domain = request.find("domain"); domain && (domain->empty() || *domain == "(null)"))
        return "common field domain is sent without a value";
    // The user fields come as three; an action may still send a "uid" of its own (auto_login).
    int userFields = request.has("uid") + request.has("token") + request.has("is_special");
    if ((request.has("token") || request.has("is_special")) && userFields != 3)
        return "uid, token and is_special must travel together";
    if (userFields == 3) {
        auto uid = request.value("uid");
        bool numeric = !uid.empty() && std::all_of(uid.begin() + (uid[0] == '-'), uid.end(), sandboxIsDigit)
            && uid != "-";
        if (!numeric)
            return "uid \"" + uid + "\" is not a number";
    }
    return {};
}

} // namespace

std::optional<std::string> base64Decode(std::string_view text)
{
    if (text.size() % 4)
        return std::nullopt;
    auto valueOf = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool lastGroup = i + 4 == text.size();
        int padding = 0;
        if (lastGroup) {
            padding = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
        }
        unsigned group = 0;
        for (int k = 0; k < 4; ++k) {
            int value = 0;
            if (k >= 4 - padding) {
                value = 0;
            } else {
                value = valueOf(text[i + k]);
                if (value < 0)
                    return std::nullopt;
            }
            group = (group << 6) | static_cast<unsigned>(value);
        }
        out += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2)
            out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1)
            out += static_cast<char>(group & 0xFF);
    }
    return out;
}

bool numericAwareLess(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (sandboxIsDigit(a[i]) && sandboxIsDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && sandboxIsDigit(a[endA]))
                ++endA;
            while (endB < b.size() && sandboxIsDigit(b[endB]))
                ++endB;
            auto runA = a.substr(i, endA - i);
            auto runB = b.substr(j, endB - j);
            auto trimmedA = runA.substr(std::min(runA.find_first_not_of('0'), runA.size()));
            auto trimmedB = runB.substr(std::min(runB.find_first_not_of('0'), runB.size()));
            if (trimmedA.size() != trimmedB.size())
                return trimmedA.size() < trimmedB.size();
            if (trimmedA != trimmedB)
                return trimmedA < trimmedB;
            i = endA;
            j = endB;
            continue;
        }
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[j]);
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return a < b; // equal by value ("k2" and "k02"): fall back to the plain text order
    return i == a.size();
}

std::string headPairOf(std::string_view query)
{
    std::string head;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        bool last = end == std::string_view::npos;
        auto withSeparator = query.substr(start, last ? std::string_view::npos : end - start + 1);
        if (withSeparator.find("api") != std::string_view::npos) {
            head.assign(withSeparator);
            head.erase(std::remove(head.begin(), head.end(), '&'), head.end());
        }
        if (last)
            break;
        start = end + 1;
    }
    return head;
}

size_t formFieldCount(std::string_view body)
{
    return body.empty() ? 0 : static_cast<size_t>(std::count(body.begin(), body.end(), '&')) + 1;
}

std::optional<FieldList> parseFormBody(std::string_view body)
{
    FieldList fields;
    if (body.empty())
        return fields;
    auto decodeComponent = [](std::string_view text) -> std::optional<std::string> {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%') {
                if (i + 2 >= text.size())
                    return std::nullopt;
                int high = sandboxHexValue(text[i + 1]);
                int low = sandboxHexValue(text[i + 2]);
                if (high < 0 || low < 0)
                    return std::nullopt;
                out += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    size_t start = 0;
    while (true) {
        size_t end = body.find('&', start);
        auto pair = body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t equals = pair.find('=');
        if (pair.empty() || equals == std::string_view::npos)
            return std::nullopt;
        auto name = decodeComponent(pair.substr(0, equals));
        auto value = decodeComponent(pair.substr(equals + 1));
        if (!name || !value)
            return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

DecodeResult decode(const FieldList& form, std::string_view urlQuery, const ProtocolKeys& keys,
    const std::vector<std::string>& knownSessionKeys, size_t fieldLimit)
{
    const std::string* data = nullptr;
    const std::string* token = nullptr;
    for (auto& [name, value] : form) {
        const std::string** slot = name == "data" ? &data : name == "aeskey_token" ? &token : nullptr;
        if (!slot)
            return DecodeResult::failure("unexpected form field " + name);
        if (*slot)
            return DecodeResult::failure("form field " + name + " is sent twice");
        *slot = &value;
    }
    if (!data)
        return DecodeResult::failure("missing form field data");

    DecodedRequest request;
    std::string_view encrypted = *data;
    std::optional<std::string> plain;
    std::string reportHead;
    if (token) {
        // One answer for every way the key token can fail, so a peer learns nothing of why.
        auto key = sandboxDoubleBase64Decode(*token);
        auto sessionKey = key ? keys.rsaDecrypt(*key) : std::nullopt;
        if (!sessionKey || !sandboxIsSessionKey(*sessionKey))
            return DecodeResult::failure("aeskey_token does not open with the sandbox key");
        request.sessionKey = *sessionKey;
        auto cipher = sandboxDoubleBase64Decode(encrypted);
        if (!cipher)
            return DecodeResult::failure("data is not Base64 of Base64");
        plain = sandboxAesDecrypt(*cipher, request.sessionKey);
        if (!plain)
            return DecodeResult::failure("data does not decrypt with the session key");
    } else {
        // A report: "data" holds the whole request text and the key is one seen before.
        size_t separator = encrypted.find("//");
        if (separator == std::string_view::npos)
            return DecodeResult::failure("missing form field aeskey_token");
        reportHead.assign(encrypted.substr(0, separator));
        encrypted = encrypted.substr(separator + 2);
        auto cipher = sandboxDoubleBase64Decode(encrypted);
        if (!cipher)
            return DecodeResult::failure("data is not Base64 of Base64");
        for (auto& candidate : knownSessionKeys) {
            plain = sandboxAesDecrypt(*cipher, candidate);
            if (plain && plain->find("&sign=") != std::string::npos) {
                request.sessionKey = candidate;
                break;
            }
            plain.reset();
        }
        if (!plain)
            return DecodeResult::failure("missing form field aeskey_token, and no earlier session key opens data");
        request.keyFromEarlierRequest = true;
    }

    const std::string& signedQuery = *plain;
    size_t signAt = signedQuery.rfind("&sign=");
    if (signAt == std::string::npos)
        return DecodeResult::failure("the signed query has no sign");
    request.query = signedQuery.substr(0, signAt);
    request.signature = signedQuery.substr(signAt + 6);
    if (request.signature != sandboxMd5Upper(request.query + keys.salt()))
        return DecodeResult::failure("bad signature");

    std::string_view query = request.query;
    if (formFieldCount(query) > fieldLimit)
        return DecodeResult::failure("the query holds more than " + std::to_string(fieldLimit) + " fields");
    std::string previousKey;
    size_t start = 0;
    while (true) {
        size_t end = query.find('&', start);
        auto pair = query.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return DecodeResult::failure("the query holds a pair without \"=\"");
        std::string key(pair.substr(0, equals));
        if (!sandboxIsKey(key))
            return DecodeResult::failure("bad key \"" + key + "\"");
        if (!request.fields.empty() && !numericAwareLess(previousKey, key))
            return DecodeResult::failure("keys out of order: " + key + " after " + previousKey);
        std::string error;
        auto value = sandboxDecodeValue(key, pair.substr(equals + 1), error);
        if (!value)
            return DecodeResult::failure(error);
        request.fields.emplace_back(key, std::move(*value));
        previousKey = std::move(key);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    request.headPair = headPairOf(request.query);
    if (!urlQuery.empty() && urlQuery != request.headPair)
        return DecodeResult::failure("URL query \"" + std::string(urlQuery) + "\" is not the head pair \""
            + request.headPair + "\"");
    if (token == nullptr && reportHead != request.headPair)
        return DecodeResult::failure("the head pair in data is not the query's head pair");
    if (auto problem = sandboxCheckCommonFields(request); !problem.empty())
        return DecodeResult::failure(problem);
    request.action = request.value("api");
    return { std::move(request), {} };
}

DecodeResult decodeFormBody(std::string_view body, std::string_view urlQuery, const ProtocolKeys& keys,
    const std::vector<std::string>& knownSessionKeys, size_t fieldLimit)
{
    if (formFieldCount(body) > fieldLimit)
        return DecodeResult::failure("the form holds more than " + std::to_string(fieldLimit) + " fields");
    auto form = parseFormBody(body);
    if (!form)
        return DecodeResult::failure("the form body is not form-encoded");
    return decode(*form, urlQuery, keys, knownSessionKeys, fieldLimit);
}

}
