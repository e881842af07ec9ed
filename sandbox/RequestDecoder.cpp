/*
 * Turns a posted form into a checked request. decodeFormBody limits the number of fields, splits
 * the form with takeFormBody and passes it to decode, which opens the Base64 and AES layers,
 * compares the MD5 signature, walks the query pair by pair and finally checks the common fields.
 * The first broken rule ends the work with a message. Values are moved from step to step and
 * decoded where they lie, so a string handed on must not be read again by the step that gave it
 * away.
 */
#include "sandbox/RequestDecoder.h"

#include "sandbox/ProtocolKeys.h"

#include <algorithm>
#include <array>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <cstring>
#include <string.h>

namespace Sandbox::RequestDecoder {

namespace {

// Accepts both letter cases; a caller that insists on upper case has to test for it separately.
// Gives -1 for any other character.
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

// The bytes that URLs carry unescaped. sandboxDecodeValue demands them raw and all others escaped,
// so a value has just one accepted spelling.
bool sandboxIsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool sandboxIsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the sequence length from the lead byte, then rebuilds the code point, because the bit
// patterns alone would let overlong forms and surrogates through.
bool sandboxIsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra;
        // The smallest code point that needs this many bytes. E2 82 AC gives 0x20AC, which is
        // above 0x800 and passes; C0 80 gives 0, below 0x80, and is refused.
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
        // The last byte of the sequence sits at i + extra, so that index must still lie inside the
        // text.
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

// The MD5 of a text followed by a suffix, in upper-case hex.
std::string sandboxMd5Upper(std::string_view text, std::string_view suffix)
{
    // Two updates hash the text and the suffix as if joined, without building the joined string.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context || EVP_DigestInit_ex(context, EVP_md5(), nullptr) != 1 || EVP_DigestUpdate(context, text.data(), text.size()) != 1
        || EVP_DigestUpdate(context, suffix.data(), suffix.size()) != 1 || EVP_DigestFinal_ex(context, digest, &length) != 1)
        length = 0;
    EVP_MD_CTX_free(context);
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // The high half comes first: byte 0x3F is written as "3F".
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

// Decrypts in place: the plain text is never longer than the cipher.
std::optional<std::string> sandboxAesDecrypt(std::string text, std::string_view key)
{
    // CBC works on whole 16-byte blocks, and padding makes even an empty plain text one block
    // long, so other sizes cannot be valid.
    if (key.size() != 16 || text.empty() || text.size() % 16)
        return std::nullopt;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context)
        return std::nullopt;
    auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    auto* bytes = reinterpret_cast<unsigned char*>(text.data());
    int written = 0;
    int last = 0;
    // The same sixteen bytes are passed as key and as IV, so the sender must encrypt that way too.
    // The && chain stops at the first step that fails.
    bool ok = EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes) == 1
        && EVP_DecryptUpdate(context, bytes, &written, bytes, static_cast<int>(text.size())) == 1
        && EVP_DecryptFinal_ex(context, bytes + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return std::nullopt;
    // The update holds the last block back until the final step has checked and removed its
    // padding. For 32 bytes of cipher it writes 16, and the final step adds 0 to 15 more.
    text.resize(static_cast<size_t>(written + last));
    return text;
}

// Strict Base64 of `text` into `out`, which may be where `text` starts (the bytes are never more
// than the text); the bytes written, nothing when malformed.
std::optional<size_t> sandboxBase64DecodeInto(std::string_view text, char* out)
{
    if (text.size() % 4)
        return std::nullopt;
    // Built on first use. Characters outside the alphabet map to -1, and that includes "=", which
    // is therefore refused wherever it is not counted as padding.
    static const auto table = [] {
        std::array<signed char, 256> values {};
        values.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int value = 0; value < 64; ++value)
            values[static_cast<unsigned char>(alphabet[value])] = static_cast<signed char>(value);
        return values;
    }();
    auto valueOf = [](char c) -> int { return table[static_cast<unsigned char>(c)]; };
    size_t written = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        int padding = 0;
        // Only the last group may be padded. "=" in third place counts only when the fourth is "="
        // too, so "ab=c" has padding 0 and then fails at the table lookup.
        if (i + 4 == text.size())
            padding = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
        unsigned group = 0;
        for (int k = 0; k < 4; ++k) {
            int value = k >= 4 - padding ? 0 : valueOf(text[i + k]);
            if (value < 0)
                return std::nullopt;
            // Four 6-bit values make 24 bits. "QUI=" gives 16, 20, 8 and a padding 0, together
            // 0x414200; with padding 1 the first two bytes are written, "AB".
            group = (group << 6) | static_cast<unsigned>(value);
        }
        // The group's four characters have all been read by now and at most three bytes are
        // written, so decoding in place never overwrites text still to be read.
        out[written++] = static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2)
            out[written++] = static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1)
            out[written++] = static_cast<char>(group & 0xFF);
    }
    return written;
}

// Base64 of the UTF-8 text of a Base64 text: both layers of the envelope, decoded where the text
// lies; false when malformed.
bool sandboxDoubleBase64DecodeInPlace(std::string& text)
{
    // The first pass yields the inner Base64 text and the second its bytes. On failure the string
    // may be partly overwritten, so the caller must drop it.
    for (int layer = 0; layer < 2; ++layer) {
        auto written = sandboxBase64DecodeInto(text, text.data());
        if (!written)
            return false;
        text.resize(*written);
    }
    return true;
}

// Takes its text by value, so a caller can move a string in and have it decoded without a copy.
std::optional<std::string> sandboxDoubleBase64Decode(std::string text)
{
    if (!sandboxDoubleBase64DecodeInPlace(text))
        return std::nullopt;
    return text;
}

// Requires 16 ASCII letters and digits with no character used twice; each one is looked up in the
// rest of the key after it.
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
    // The rules are tighter than those of sandboxDecodeFormComponent, which takes lower-case
    // escapes and any raw byte. `error` is set only when nothing is returned.
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            size_t run = i;
            while (run < value.size() && value[run] != '%') {
                if (!sandboxIsUnreserved(static_cast<unsigned char>(value[run]))) {
                    error = "value of " + std::string(key) + " holds an unencoded character";
                    return std::nullopt;
                }
                ++run;
            }
            // A run of plain bytes is appended in one go.
            out.append(value.substr(i, run - i));
            // The loop's own ++i then lands on the "%" or on the end. The run holds at least one
            // byte, so i does not go backwards.
            i = run - 1;
            continue;
        }
        // Both digits must exist: "%4" has size 2, so index 2 is already outside.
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
        // "%41" is refused, because "A" has to be sent raw.
        if (sandboxIsUnreserved(byte)) {
            error = "value of " + std::string(key) + " escapes an unreserved character";
            return std::nullopt;
        }
        out += static_cast<char>(byte);
        i += 2;
    }
    // Checked on the whole value, since one character can span several escapes, as in "%E2%82%AC".
    if (!sandboxIsValidUtf8(out)) {
        error = "value of " + std::string(key) + " is not UTF-8";
        return std::nullopt;
    }
    return out;
}

// The emptiness test is needed because all_of is true for an empty range.
bool sandboxIsKey(std::string_view key)
{
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Returns an explanation of the first rule broken, or an empty text when all hold. A field that is
// absent and one with the wrong value get different messages.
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
    // client_id and tgid are left out here: they must be present but may be empty.
    for (const char* key : { "client_version", "version", "is_cn_ip" }) {
        if (request.value(key).empty())
            return std::string("common field ") + key + " is empty";
    }
    // domain is optional, but once sent it needs a real value; "(null)" is what printing a null
    // string commonly leaves.
    if (auto* domain = request.find("domain"); domain && (domain->empty() || *domain == "(null)"))
        return "common field domain is sent without a value";
    // The user fields come as three; an action may still send a "uid" of its own (auto_login).
    int userFields = request.has("uid") + request.has("token") + request.has("is_special");
    // A lone uid counts 1 and passes, as neither of the other two is there. uid with token counts
    // 2 and is refused.
    if ((request.has("token") || request.has("is_special")) && userFields != 3)
        return "uid, token and is_special must travel together";
    if (userFields == 3) {
        auto uid = request.value("uid");
        // One leading minus is skipped, so "-5" is a number. "-" alone leaves an empty range, for
        // which all_of is true, hence the extra test.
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
    // Room for the unpadded case: 8 characters give 6 bytes, cut to 4 below when two "=" end the
    // text. A length that is no multiple of 4 is refused before anything is written.
    std::string out(text.size() / 4 * 3, '\0');
    auto written = sandboxBase64DecodeInto(text, out.data());
    if (!written)
        return std::nullopt;
    out.resize(*written);
    return out;
}

// Orders texts byte by byte, but compares runs of digits by their value, so "k9" comes before
// "k10". decode uses it to check the order of the query's keys.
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
            // Leading zeros do not count. A run of zeros only has no other character, so
            // find_first_not_of gives npos and min turns that into an empty text.
            auto trimmedA = runA.substr(std::min(runA.find_first_not_of('0'), runA.size()));
            auto trimmedB = runB.substr(std::min(runB.find_first_not_of('0'), runB.size()));
            // Without leading zeros the number with more digits is the larger, and equal lengths
            // compare as text. No run is converted to an integer, so its length cannot overflow
            // one.
            if (trimmedA.size() != trimmedB.size())
                return trimmedA.size() < trimmedB.size();
            if (trimmedA != trimmedB)
                return trimmedA < trimmedB;
            i = endA;
            j = endB;
            continue;
        }
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is
        // signed.
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[j]);
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return a < b; // equal by value ("k2" and "k02"): fall back to the plain text order
    // One text ended first, and it sorts before the longer one: "ab" comes before "abc".
    return i == a.size();
}

// Returns the last pair that contains "api" anywhere, in its key or its value, without its "&".
// For "api=x&api_version=40&uid=1" the second pair replaces the first and the result is
// "api_version=40". Empty when no pair matches.
std::string headPairOf(std::string_view query)
{
    std::string head;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        bool last = end == std::string_view::npos;
        // The pair is taken with the "&" after it, if it has one; the erase below removes it
        // again.
        auto withSeparator = query.substr(start, last ? std::string_view::npos : end - start + 1);
        if (::memmem(withSeparator.data(), withSeparator.size(), "api", 3)) {
            head.assign(withSeparator);
            head.erase(std::remove(head.begin(), head.end(), '&'), head.end());
        }
        if (last)
            break;
        start = end + 1;
    }
    return head;
}

// Counts separators without splitting or decoding, so a limit can be applied before any field is
// stored: "a=1&b=2" has one "&" and two fields.
size_t formFieldCount(std::string_view body)
{
    return body.empty() ? 0 : static_cast<size_t>(std::count(body.begin(), body.end(), '&')) + 1;
}

namespace {

// Form-decodes one name or value into `out`, which may be where `text` starts (the bytes are
// never more than the text); the bytes written, nothing when malformed.
std::optional<size_t> sandboxDecodeFormComponent(std::string_view text, char* out)
{
    size_t written = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '+' && text[i] != '%') {
            size_t run = i;
            while (run < text.size() && text[run] != '+' && text[run] != '%')
                ++run;
            // memmove, because source and target can overlap when the text is decoded inside its
            // own buffer.
            std::memmove(out + written, text.data() + i, run - i);
            written += run - i;
            i = run - 1;
        } else if (text[i] == '+') {
            out[written++] = ' ';
        } else {
            // An escape cut off by the end of the text makes the whole component malformed.
            if (i + 2 >= text.size())
                return std::nullopt;
            int high = sandboxHexValue(text[i + 1]);
            int low = sandboxHexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out[written++] = static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return written;
}

// Decodes into a new string, for callers that keep the source text unchanged. The result is no
// longer than the source, so its size is room enough.
std::optional<std::string> sandboxDecodeFormComponent(std::string_view text)
{
    std::string out(text.size(), '\0');
    auto written = sandboxDecodeFormComponent(text, out.data());
    if (!written)
        return std::nullopt;
    out.resize(*written);
    return out;
}

// The fields of a form body, but for the value of field `left` (npos: none), which stays empty;
// its place in the body is `leftValue`.
std::optional<FieldList> sandboxParseForm(std::string_view body, size_t left, std::string_view& leftValue)
{
    FieldList fields;
    // An empty body is a valid form without fields, not a malformed one.
    if (body.empty())
        return fields;
    size_t start = 0;
    while (true) {
        size_t end = body.find('&', start);
        auto pair = body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t equals = pair.find('=');
        // Refuses the empty pair in "a=1&&b=2" or after a trailing "&", as well as a name without
        // "=". Only the first "=" separates, so "a=b=c" has the value "b=c".
        if (pair.empty() || equals == std::string_view::npos)
            return std::nullopt;
        auto name = sandboxDecodeFormComponent(pair.substr(0, equals));
        // fields.size() is the index of the pair being read. The value left out is not decoded
        // here, so the caller must do that and handle its failure.
        auto value = fields.size() == left ? std::optional<std::string>(std::string()) : sandboxDecodeFormComponent(pair.substr(equals + 1));
        if (!name || !value)
            return std::nullopt;
        // A view into the body, valid only while the body's memory stays as it is.
        if (fields.size() == left)
            leftValue = pair.substr(equals + 1);
        fields.emplace_back(std::move(*name), std::move(*value));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return fields;
}

}

std::optional<FieldList> parseFormBody(std::string_view body)
{
    // No index equals npos, so each value is decoded and this view stays unset.
    std::string_view unused;
    return sandboxParseForm(body, std::string_view::npos, unused);
}

std::optional<FieldList> takeFormBody(std::string body)
{
    // The longest pair: its value is decoded where it lies and keeps the body's memory.
    size_t longest = 0;
    size_t longestSize = 0;
    size_t index = 0;
    // Counts pairs as sandboxParseForm does. At the last pair end is the body's size, so start
    // passes it and the loop stops. The length compared includes the name, and the first of equal
    // pairs is kept.
    for (size_t start = 0; start <= body.size(); ++index) {
        size_t end = std::min(body.find('&', start), body.size());
        if (end - start > longestSize) {
            longest = index;
            longestSize = end - start;
        }
        start = end + 1;
    }
    std::string_view value;
    auto fields = sandboxParseForm(body, longest, value);
    // An empty body has no field at index 0, so it must return before the value is put in place.
    if (!fields || fields->empty())
        return fields;
    // Writes from the body's start while reading further right, after "name=". Each byte written
    // uses up at least one byte read, so nothing is overwritten unread. The other fields already
    // hold their own copies.
    auto written = sandboxDecodeFormComponent(value, body.data());
    if (!written)
        return std::nullopt;
    body.resize(*written);
    (*fields)[longest].second = std::move(body);
    return fields;
}

// Consumes the form. With aeskey_token the session key comes from the RSA block; without it the
// earlier keys are tried in turn. The signature is compared before the query is split, and the
// field rules are applied after that.
DecodeResult decode(FieldList form, std::string_view urlQuery, const ProtocolKeys& keys,
    const std::vector<std::string>& knownSessionKeys, size_t fieldLimit)
{
    std::string* data = nullptr;
    std::string* token = nullptr;
    for (auto& [name, value] : form) {
        // The slots point at the values inside `form`, which is not resized afterwards, so they
        // can be moved from and decoded where they lie. A slot already filled reveals a repeated
        // field.
        std::string** slot = name == "data" ? &data : name == "aeskey_token" ? &token : nullptr;
        if (!slot)
            return DecodeResult::failure("unexpected form field " + name);
        if (*slot)
            return DecodeResult::failure("form field " + name + " is sent twice");
        *slot = &value;
    }
    if (!data)
        return DecodeResult::failure("missing form field data");

    // The envelope is opened where it lies: a large one is never copied.
    DecodedRequest request;
    std::optional<std::string> plain;
    std::string reportHead;
    if (token) {
        // One answer for every way the key token can fail, so a peer learns nothing of why.
        auto key = sandboxDoubleBase64Decode(std::move(*token));
        auto sessionKey = key ? keys.rsaDecrypt(*key) : std::nullopt;
        if (!sessionKey || !sandboxIsSessionKey(*sessionKey))
            return DecodeResult::failure("aeskey_token does not open with the sandbox key");
        request.sessionKey = *sessionKey;
        if (!sandboxDoubleBase64DecodeInPlace(*data))
            return DecodeResult::failure("data is not Base64 of Base64");
        plain = sandboxAesDecrypt(std::move(*data), request.sessionKey);
        if (!plain)
            return DecodeResult::failure("data does not decrypt with the session key");
    } else {
        // A report: "data" holds the whole request text and the key is one seen before.
        size_t separator = data->find("//");
        if (separator == std::string::npos)
            return DecodeResult::failure("missing form field aeskey_token");
        // The head is the text before the first "//": "api=x//QUJD" splits into "api=x" and
        // "QUJD". Base64 can contain "//" itself, so a later one belongs to the payload.
        reportHead.assign(*data, 0, separator);
        data->erase(0, separator + 2);
        if (!sandboxDoubleBase64DecodeInPlace(*data))
            return DecodeResult::failure("data is not Base64 of Base64");
        for (auto& candidate : knownSessionKeys) {
            // Decryption consumes its argument, so each attempt works on a copy and the cipher
            // stays whole for the next key.
            plain = sandboxAesDecrypt(*data, candidate);
            // Padding alone does not prove the key: a wrong one can leave bytes that happen to end
            // in valid padding. The sign marker tells the right plain text apart.
            if (plain && plain->find("&sign=") != std::string::npos) {
                request.sessionKey = candidate;
                break;
            }
            // Leaves nothing behind from a failed attempt, so after the loop a plain text means
            // that a key was found.
            plain.reset();
        }
        if (!plain)
            return DecodeResult::failure("missing form field aeskey_token, and no earlier session key opens data");
        request.keyFromEarlierRequest = true;
    }

    // The last marker counts, and all after it is the signature. In "a=1&b=2&sign=F0" it is at 7,
    // so the signature starts at 13 and the query is "a=1&b=2".
    size_t signAt = plain->rfind("&sign=");
    if (signAt == std::string::npos)
        return DecodeResult::failure("the signed query has no sign");
    // Must be copied out before the resize cuts it off.
    request.signature = plain->substr(signAt + 6);
    plain->resize(signAt);
    request.query = std::move(*plain);
    // The hash covers the query still percent-encoded, followed by the salt. The comparison is
    // exact, so lower-case hex digits do not match.
    if (request.signature != sandboxMd5Upper(request.query, keys.salt()))
        return DecodeResult::failure("bad signature");

    // A view into request.query, which must not change while the pairs are being read.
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
        // Strictly ascending, so a repeated key is refused as well. "k2" then "k10" passes, the
        // reverse does not. The first pair has nothing to be compared with.
        if (!request.fields.empty() && !numericAwareLess(previousKey, key))
            return DecodeResult::failure("keys out of order: " + key + " after " + previousKey);
        std::string error;
        auto value = sandboxDecodeValue(key, pair.substr(equals + 1), error);
        if (!value)
            return DecodeResult::failure(error);
        request.fields.emplace_back(key, std::move(*value));
        // The key is moved only here, after it has been copied into the fields and used in the
        // messages.
        previousKey = std::move(key);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }

    request.headPair = headPairOf(request.query);
    // An empty URL query is accepted; one that is sent must equal the head pair byte for byte.
    if (!urlQuery.empty() && urlQuery != request.headPair)
        return DecodeResult::failure("URL query \"" + std::string(urlQuery) + "\" is not the head pair \""
            + request.headPair + "\"");
    // Only a report carries a head of its own in front of the cipher. `token` is merely compared
    // with null here, as its string was moved away above.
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
    // Counted before the body is copied and split. decode applies the same limit again to the
    // query inside the envelope, which cannot be counted until it is decrypted.
    if (formFieldCount(body) > fieldLimit)
        return DecodeResult::failure("the form holds more than " + std::to_string(fieldLimit) + " fields");
    // takeFormBody reuses the memory of the string it is given, so the caller's view is copied
    // once here.
    auto form = takeFormBody(std::string(body));
    if (!form)
        return DecodeResult::failure("the form body is not form-encoded");
    return decode(std::move(*form), urlQuery, keys, knownSessionKeys, fieldLimit);
}

}
