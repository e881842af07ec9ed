/*
 * Holds a JSON value as a type tag with one payload, and converts it from and to text. Texts,
 * arrays and objects live on the heap and belong to the value whose tag names them, so copy, move
 * and destroy switch on the tag. parse() lets the nlohmann parser send events to a builder that
 * makes the tree directly, while dump() and description() walk the tree recursively. The reading
 * accessors do not fail on a wrong type: they give zero, an empty container or text, a null
 * pointer or the shared missing value. Missing stands for "no value", and the container
 * constructors, set() and insert() keep it out of containers.
 */
#include "platform/foundation/Json.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace Fnd {

namespace {

const Json::ArrayType& jsonEmptyItems()
{
    static const Json::ArrayType items;
    return items;
}

const Json::ObjectType& jsonEmptyEntries()
{
    static const Json::ObjectType entries;
    return entries;
}

const std::string& jsonEmptyText()
{
    static const std::string text;
    return text;
}

// Whole values print without a decimal point; others in their shortest round-trip form.
void jsonAppendDouble(std::string& out, double value)
{
    // Only descriptions get these words: jsonWrite() turns such numbers into null before it would
    // come here.
    if (std::isnan(value) || std::isinf(value)) {
        out += std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
        return;
    }
    // Negative zero compares equal to 0 as well, so it prints as "0" and not "-0".
    if (value == 0) {
        out += '0';
        return;
    }
    char buffer[64];
    // Whole values below 1e17 fit a 64-bit integer exactly and print all their digits: 1e16 gives
    // "10000000000000000". From 1e17 on the shortest form is used, "1e+17".
    std::to_chars_result result;
    if (std::trunc(value) == value && std::fabs(value) < 1e17)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The length of the valid UTF-8 sequence at text[i], 0 when it is not valid.
std::size_t jsonUtf8SequenceLength(std::string_view text, std::size_t i)
{
    auto sequence = decodeUtf8(text, i);
    return sequence.valid ? sequence.length : 0;
}

void jsonAppendQuoted(std::string& out, std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, so that bytes from 0x80 up compare as such and the shift below gives a valid
        // index.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t length = jsonUtf8SequenceLength(text, i);
            if (length) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += "\xEF\xBF\xBD"; // an invalid byte is written as U+FFFD
                // Only one byte is skipped, so decoding resumes at the next one and a valid
                // sequence after a bad byte survives.
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        // JSON allows a slash with or without the backslash; a parser reads both as the same text.
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else
                out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

// A negative indent writes everything on one line; otherwise it is the number of spaces for each
// level. `level` is the depth of the line this value starts on, so its items go one deeper and its
// closing bracket returns to it.
void jsonWrite(std::string& out, const Json& value, int indent, int level)
{
    auto newline = [&](int depth) {
        if (indent < 0)
            return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * depth), ' ');
    };
    switch (value.type()) {
    // JSON has no notation for a missing value, so at the top level it is written like null.
    case Json::Type::Missing:
    case Json::Type::Null:
        out += "null";
        break;
    case Json::Type::Bool:
        out += value.boolValue() ? "true" : "false";
        break;
    case Json::Type::Int32:
    case Json::Type::Int64:
        out += std::to_string(value.int64Value());
        break;
    case Json::Type::Double: {
        double number = value.doubleValue();
        // JSON has no NaN or infinity; writing them as words would make the output unreadable to
        // parsers.
        if (std::isnan(number) || std::isinf(number))
            out += "null";
        else
            jsonAppendDouble(out, number);
        break;
    }
    case Json::Type::Text:
        jsonAppendQuoted(out, value.text());
        break;
    case Json::Type::Array: {
        out += '[';
        bool first = true;
        for (auto& item : value.items()) {
            if (!first)
                out += ',';
            first = false;
            newline(level + 1);
            jsonWrite(out, item, indent, level + 1);
        }
        // An empty array stays "[]" even when indenting, as the line break belongs to the items.
        if (!value.items().empty())
            newline(level);
        out += ']';
        break;
    }
    case Json::Type::Object: {
        out += '{';
        bool first = true;
        for (auto& [key, item] : value.entries()) {
            if (!first)
                out += ',';
            first = false;
            newline(level + 1);
            jsonAppendQuoted(out, key);
            // The indented form has a space on both sides of the colon.
            out += indent < 0 ? ":" : " : ";
            jsonWrite(out, item, indent, level + 1);
        }
        if (!value.entries().empty())
            newline(level);
        out += '}';
        break;
    }
    }
}

// Texts the property-list description writes without quotes.
bool jsonPlainDescriptionWord(std::string_view text)
{
    // An empty text needs its quotes, or nothing would show after the "=".
    if (text.empty())
        return false;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
            || c == '.' || c == '/' || c == ':' || c == '-' || c == '+';
        if (!plain)
            return false;
    }
    return true;
}

// Writes ASCII nearly as it is and other characters as "\U" with four hex digits for each UTF-16
// unit. Of the control characters only the line feed is escaped.
void jsonAppendDescribedText(std::string& out, std::string_view text)
{
    if (jsonPlainDescriptionWord(text)) {
        out.append(text);
        return;
    }
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c == '\n')
                out += "\\n";
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t length = jsonUtf8SequenceLength(text, i);
        // Stands in for an invalid byte, which is then skipped alone.
        std::uint32_t code = 0xFFFD;
        if (length) {
            // The lead byte carries 5, 4 or 3 bits of the code for lengths 2, 3 and 4, and each
            // following byte adds 6. C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9, written as
            // "\U00e9".
            code = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length ? length : 1;
        auto appendUnit = [&](std::uint32_t unit) {
            out += "\\U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(unit >> shift) & 0xF];
        };
        // Codes past 16 bits become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
        // bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            appendUnit(0xD800 + (code >> 10));
            appendUnit(0xDC00 + (code & 0x3FF));
        } else
            appendUnit(code);
    }
    out += '"';
}

// `nested` is false only for the outermost value: a text there is given bare, while inside a
// container it is quoted and escaped where needed. {"a": 1} becomes "{", an indented "a = 1;" and
// "}" on three lines.
void jsonDescribe(std::string& out, const Json& value, int level, bool nested)
{
    auto pad = [&](int depth) { out.append(static_cast<std::size_t>(4 * depth), ' '); };
    switch (value.type()) {
    case Json::Type::Text:
        if (nested)
            jsonAppendDescribedText(out, value.text());
        else
            out += value.text();
        break;
    case Json::Type::Array: {
        out += "(\n";
        std::size_t index = 0;
        for (auto& item : value.items()) {
            pad(level + 1);
            jsonDescribe(out, item, level + 1, true);
            // Items are separated by commas with none after the last, whereas each object entry
            // ends with its own semicolon.
            if (++index < value.items().size())
                out += ',';
            out += '\n';
        }
        pad(level);
        out += ')';
        break;
    }
    case Json::Type::Object:
        out += "{\n";
        for (auto& [key, item] : value.entries()) {
            pad(level + 1);
            jsonAppendDescribedText(out, key);
            out += " = ";
            jsonDescribe(out, item, level + 1, true);
            out += ";\n";
        }
        pad(level);
        out += '}';
        break;
    // Missing and Null are told apart here, although dump() writes null for both.
    case Json::Type::Missing:
        out += "(null)";
        break;
    case Json::Type::Null:
        out += "<null>";
        break;
    case Json::Type::Bool:
        out += value.boolValue() ? '1' : '0';
        break;
    case Json::Type::Int32:
    case Json::Type::Int64:
        out += std::to_string(value.int64Value());
        break;
    case Json::Type::Double:
        jsonAppendDouble(out, value.doubleValue());
        break;
    }
}

// Reads the integer at the start of a text as the platform does: spaces, a sign, digits;
// clamps on overflow; 0 when there are no digits.
std::int64_t jsonLeadingInteger(std::string_view text, std::int64_t low, std::int64_t high)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    // One sign at most is taken; in "+-5" the minus is then no digit and the result is 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (!overflow) {
            // Tests before multiplying, since signed overflow is undefined. With
            // 922337203685477580 read so far a 7 is still accepted, giving the 64-bit maximum, and
            // an 8 is not.
            if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
                overflow = true;
            else
                value = value * 10 + digit;
        }
    }
    // The digits of the 64-bit minimum overflow as well, as they are read without the sign, but
    // `low` is then the right answer.
    if (overflow)
        return negative ? low : high;
    value = negative ? -value : value;
    // Narrows for 32-bit callers: "3000000000" gives 2147483647.
    return std::clamp(value, low, high);
}

double jsonLeadingDouble(std::string_view text)
{
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are taken off by
    // hand. It stops at the first character that does not fit: " +1.5e3x" gives 1500.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double value = 0;
    auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves the value untouched when out of range, so it is set here: "1e999" gives
    // infinity, "-1e999" negative infinity.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (result.ec != std::errc())
        value = 0;
    return negative ? -value : value;
}

template<typename Integer>
Integer jsonClampDouble(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    // The 64-bit maximum rounds up to 2^63 as a double, so ">=" is needed: 2^63 itself does not
    // fit. What passes both tests is in range, and the cast cuts the fraction, -2.7 to -2.
    if (value >= static_cast<double>(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

// Builds a Json straight from the parser's events, with a nesting limit.
class JsonBuildingSax {
public:
    using Doc = nlohmann::json;

    explicit JsonBuildingSax(Json::Nulls nulls)
        : m_cleanNulls(nulls == Json::Nulls::AsEmptyText)
    {
    }

    Json root;
    std::string error;

    // The parser goes on while an event returns true and stops at the first false.
    bool null() { return put(m_cleanNulls ? Json(std::string()) : Json()); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(Doc::number_integer_t value)
    {
        // Numbers take the smallest type that holds them, so 5 is an Int32 and -3000000000 an
        // Int64.
        if (value >= INT32_MIN && value <= INT32_MAX)
            return put(Json(static_cast<std::int32_t>(value)));
        return put(Json(static_cast<std::int64_t>(value)));
    }
    // The parser reports integers without a minus sign here and negative ones through
    // number_integer.
    bool number_unsigned(Doc::number_unsigned_t value)
    {
        if (value <= static_cast<Doc::number_unsigned_t>(INT32_MAX))
            return put(Json(static_cast<std::int32_t>(value)));
        return put(Json(static_cast<std::uint64_t>(value)));
    }
    bool number_float(Doc::number_float_t value, const Doc::string_t&) { return put(Json(static_cast<double>(value))); }
    // Texts and keys are copied, not moved: the parser reuses its buffer for the next token,
    // and one that was taken would grow again byte by byte.
    bool string(Doc::string_t& value)
    {
        // The same words description() writes for missing and null values; only a text that
        // consists entirely of one of them is emptied.
        if (m_cleanNulls && (value == "(null)" || value == "<null>"))
            return put(Json(std::string()));
        return put(Json(std::string_view(value)));
    }
    bool binary(Doc::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Json(Json::ObjectType {})); }
    bool key(Doc::string_t& value)
    {
        // Kept until the value arrives. A container is stored under its key as it opens, before
        // its own keys overwrite this one.
        m_key.assign(value);
        return true;
    }
    bool end_object()
    {
        m_stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return open(Json(Json::ArrayType {})); }
    bool end_array()
    {
        m_stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception)
    {
        error = exception.what();
        return false;
    }

private:
    bool open(Json container)
    {
        // Checked before storing: maxDepth containers may be open at once, and one more stops the
        // parse. Returning false here raises no parse_error event, so the message is set by hand.
        if (static_cast<int>(m_stack.size()) >= Json::maxDepth) {
            error = "nesting deeper than " + std::to_string(Json::maxDepth) + " levels";
            return false;
        }
        Json* slot = store(std::move(container));
        // The pointer stays valid while the container is open: new values go into the innermost
        // open container, so the array that holds this one cannot grow and move it until it is
        // closed.
        m_stack.push_back(slot);
        return true;
    }

    bool put(Json value)
    {
        store(std::move(value));
        return true;
    }

    Json* store(Json value)
    {
        // Nothing is open, so this is the outermost value.
        if (m_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        Json* parent = m_stack.back();
        if (auto* items = parent->mutableItems()) {
            items->push_back(std::move(value));
            return &items->back();
        }
        // A key that sorts after the last one goes at the end without a search; a repeated
        // key keeps its last value.
        auto& entries = *parent->mutableEntries();
        if (entries.empty() || std::prev(entries.end())->first < m_key)
            return &entries.emplace_hint(entries.end(), m_key, std::move(value))->second;
        // For a repeated key try_emplace returns the existing entry, and the assignment then
        // replaces its value.
        auto slot = entries.try_emplace(m_key).first;
        slot->second = std::move(value);
        return &slot->second;
    }

    // The open containers, innermost last. They point into `root` and own nothing.
    std::vector<Json*> m_stack;
    std::string m_key;
    bool m_cleanNulls;
};

}

Json::Json() noexcept
    : m_type(Type::Null)
    , m_int(0)
{
}

Json::Json(std::nullptr_t) noexcept
    : Json()
{
}

Json::Json(bool value) noexcept
    : m_type(Type::Bool)
    , m_bool(value)
{
}

Json::Json(double value) noexcept
    : m_type(Type::Double)
    , m_double(value)
{
}

// A null pointer gives Missing, while a literal nullptr picks the other constructor and gives
// Null.
Json::Json(const char* text)
    : m_type(text ? Type::Text : Type::Missing)
    , m_text(text ? new std::string(text) : nullptr)
{
}

Json::Json(std::string text)
    : m_type(Type::Text)
    , m_text(new std::string(std::move(text)))
{
}

Json::Json(std::string_view text)
    : m_type(Type::Text)
    , m_text(new std::string(text))
{
}

Json::Json(const Str& text)
    : m_type(text.isNil() ? Type::Missing : Type::Text)
    , m_text(text.isNil() ? nullptr : new std::string(text.utf8()))
{
}

Json::Json(ArrayType items)
    : m_type(Type::Array)
    , m_array(new ArrayType(std::move(items)))
{
    // Keeps the rule that containers hold no missing values, so later items move up.
    std::erase_if(*m_array, [](const Json& item) { return item.isMissing(); });
}

Json::Json(ObjectType entries)
    : m_type(Type::Object)
    , m_object(new ObjectType(std::move(entries)))
{
    std::erase_if(*m_object, [](const auto& entry) { return entry.second.isMissing(); });
}

Json::Json(const Json& other)
    : m_type(Type::Null)
    , m_int(0)
{
    copyFrom(other);
}

Json::Json(Json&& other) noexcept
    : m_type(Type::Null)
    , m_int(0)
{
    moveFrom(std::move(other));
}

Json& Json::operator=(const Json& other)
{
    if (this != &other) {
        // The copy is made before the old value is destroyed: an allocation that throws leaves
        // this value as it was, and `other` may be a part of it.
        Json copy(other);
        destroy();
        moveFrom(std::move(copy));
    }
    return *this;
}

Json& Json::operator=(Json&& other) noexcept
{
    if (this != &other) {
        // The source may live inside this value (a = a["k"]): take it before destroying.
        Json taken;
        taken.moveFrom(std::move(other));
        destroy();
        moveFrom(std::move(taken));
    }
    return *this;
}

Json::~Json()
{
    destroy();
}

void Json::destroy() noexcept
{
    switch (m_type) {
    case Type::Text:
        delete m_text;
        break;
    case Type::Array:
        delete m_array;
        break;
    case Type::Object:
        delete m_object;
        break;
    default:
        break;
    }
    // Back to a type that owns nothing, so a second destroy() has no effect and moveFrom() may
    // overwrite the payload.
    m_type = Type::Null;
    m_int = 0;
}

// Copies deeply. It does not free what this value holds, so it may be called only on one that owns
// nothing.
void Json::copyFrom(const Json& other)
{
    switch (other.m_type) {
    case Type::Text:
        m_text = new std::string(*other.m_text);
        break;
    case Type::Array:
        m_array = new ArrayType(*other.m_array);
        break;
    case Type::Object:
        m_object = new ObjectType(*other.m_object);
        break;
    case Type::Double:
        m_double = other.m_double;
        break;
    case Type::Bool:
        m_bool = other.m_bool;
        break;
    default:
        m_int = other.m_int;
        break;
    }
    // Set last: if an allocation above throws, the tag does not yet claim a payload.
    m_type = other.m_type;
}

// Takes over the pointer without allocating, and like copyFrom() expects that this value owns
// nothing.
void Json::moveFrom(Json&& other) noexcept
{
    m_type = other.m_type;
    switch (other.m_type) {
    case Type::Text:
        m_text = other.m_text;
        break;
    case Type::Array:
        m_array = other.m_array;
        break;
    case Type::Object:
        m_object = other.m_object;
        break;
    case Type::Double:
        m_double = other.m_double;
        break;
    case Type::Bool:
        m_bool = other.m_bool;
        break;
    default:
        m_int = other.m_int;
        break;
    }
    // Without this both values would delete the same payload.
    other.m_type = Type::Null;
    other.m_int = 0;
}

Json Json::missing()
{
    Json value;
    value.m_type = Type::Missing;
    return value;
}

const Json& Json::missingValue()
{
    // One shared constant, so operator[] can return a reference when a key is absent.
    static const Json value = missing();
    return value;
}

Json Json::array(std::initializer_list<Json> items)
{
    return Json(ArrayType(items));
}

Json Json::object(std::initializer_list<std::pair<std::string, Json>> entries)
{
    Json value(ObjectType {});
    // Goes through set(), so for a repeated key the last value wins, and a missing one removes the
    // entry.
    for (auto& [key, item] : entries)
        value.set(key, item);
    return value;
}

Json Json::parse(std::string_view text, std::string* error, Fragments fragments, Nulls nulls)
{
    JsonBuildingSax sax(nulls);
    bool parsed = false;
    // Exceptions are turned into the error text, so callers check the result alone.
    try {
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& exception) {
        sax.error = exception.what();
    }
    // A bare text, number, true or null parses well but is turned down unless the caller allows
    // fragments.
    if (parsed && fragments == Fragments::Refuse && !sax.root.isArray() && !sax.root.isObject()) {
        parsed = false;
        sax.error = "JSON text did not start with array or object and option to allow fragments not set.";
    }
    if (!parsed) {
        if (error)
            *error = sax.error.empty() ? std::string("invalid JSON") : sax.error;
        // Failure is Missing, which differs from the Null that an allowed "null" gives.
        return missing();
    }
    if (error)
        error->clear();
    // `root` is a member, not a local variable, so without the explicit move the whole tree would
    // be copied.
    return std::move(sax.root);
}

std::string Json::dump() const
{
    std::string out;
    jsonWrite(out, *this, -1, 0);
    return out;
}

std::string Json::dumpPretty() const
{
    std::string out;
    jsonWrite(out, *this, 2, 0);
    return out;
}

bool Json::boolValue() const
{
    switch (m_type) {
    case Type::Bool:
        return m_bool;
    case Type::Int32:
    case Type::Int64:
        return m_int != 0;
    case Type::Double:
        return m_double != 0;
    case Type::Text: {
        // Skips spaces, one sign and zeros, then judges by the next character alone: "-007" and
        // "yes" are true, "0", "0.5" and "no" are false.
        std::string_view text = *m_text;
        std::size_t i = 0;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        while (i < text.size() && text[i] == '0')
            ++i;
        if (i == text.size())
            return false;
        char c = text[i];
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    default:
        return false;
    }
}

std::int32_t Json::intValue() const
{
    switch (m_type) {
    case Type::Bool:
        return m_bool ? 1 : 0;
    case Type::Int32:
    case Type::Int64:
        // Clamps instead of wrapping around: 3000000000 gives 2147483647.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(m_int, INT32_MIN, INT32_MAX));
    case Type::Double:
        return jsonClampDouble<std::int32_t>(m_double);
    case Type::Text:
        return static_cast<std::int32_t>(jsonLeadingInteger(*m_text, INT32_MIN, INT32_MAX));
    default:
        return 0;
    }
}

std::int64_t Json::int64Value() const
{
    switch (m_type) {
    case Type::Bool:
        return m_bool ? 1 : 0;
    case Type::Int32:
    case Type::Int64:
        return m_int;
    case Type::Double:
        return jsonClampDouble<std::int64_t>(m_double);
    case Type::Text:
        return jsonLeadingInteger(*m_text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    default:
        return 0;
    }
}

double Json::doubleValue() const
{
    switch (m_type) {
    case Type::Bool:
        return m_bool ? 1 : 0;
    case Type::Int32:
    case Type::Int64:
        // Integers beyond 2^53 may be rounded here.
        return static_cast<double>(m_int);
    case Type::Double:
        return m_double;
    case Type::Text:
        return jsonLeadingDouble(*m_text);
    default:
        return 0;
    }
}

const std::string& Json::text() const
{
    return m_type == Type::Text ? *m_text : jsonEmptyText();
}

Str Json::str() const
{
    return m_type == Type::Text ? Str(*m_text) : Str();
}

std::string Json::takeText()
{
    // Afterwards this is still a text, but an empty one; other types are left alone and give an
    // empty string.
    return m_type == Type::Text ? std::exchange(*m_text, std::string()) : std::string();
}

std::string Json::description() const
{
    std::string out;
    jsonDescribe(out, *this, 0, false);
    return out;
}

std::size_t Json::size() const
{
    if (m_type == Type::Array)
        return m_array->size();
    if (m_type == Type::Object)
        return m_object->size();
    return 0;
}

const Json& Json::operator[](std::string_view key) const
{
    const Json* found = find(key);
    // Never adds the key. The missing value has no entries itself, so value["a"]["b"] is fine when
    // "a" is absent.
    return found ? *found : missingValue();
}

const Json* Json::find(std::string_view key) const
{
    if (m_type != Type::Object)
        return nullptr;
    auto it = m_object->find(key);
    return it == m_object->end() ? nullptr : &it->second;
}

Json* Json::find(std::string_view key)
{
    // Dropping const is legal here because this object itself is not const.
    return const_cast<Json*>(std::as_const(*this).find(key));
}

const Json* Json::at(std::size_t index) const
{
    if (m_type != Type::Array || index >= m_array->size())
        return nullptr;
    return &(*m_array)[index];
}

Json* Json::at(std::size_t index)
{
    return const_cast<Json*>(std::as_const(*this).at(index));
}

const Json::ArrayType& Json::items() const
{
    return m_type == Type::Array ? *m_array : jsonEmptyItems();
}

const Json::ObjectType& Json::entries() const
{
    return m_type == Type::Object ? *m_object : jsonEmptyEntries();
}

// Null for other types, with no conversion to an array. Items added through the pointer bypass the
// check in insert(), so the caller must keep missing values out.
Json::ArrayType* Json::mutableItems()
{
    return m_type == Type::Array ? m_array : nullptr;
}

Json::ObjectType* Json::mutableEntries()
{
    return m_type == Type::Object ? m_object : nullptr;
}

Json* Json::set(std::string_view key, Json value)
{
    // A null or missing value turns into an object on its first set(); other types are not
    // overwritten.
    if (isNullOrMissing())
        *this = Json(ObjectType {});
    if (m_type != Type::Object) {
        log("Json: set(\"" + std::string(key) + "\") on a value that is no object; ignored");
        return nullptr;
    }
    // Setting a missing value removes the key, and the null result then means that no entry
    // exists.
    if (value.isMissing()) {
        erase(key);
        return nullptr;
    }
    auto it = m_object->find(key);
    if (it != m_object->end()) {
        it->second = std::move(value);
        return &it->second;
    }
    return &m_object->emplace(std::string(key), std::move(value)).first->second;
}

bool Json::erase(std::string_view key)
{
    if (m_type != Type::Object)
        return false;
    auto it = m_object->find(key);
    if (it == m_object->end())
        return false;
    m_object->erase(it);
    return true;
}

Json Json::take(std::string_view key)
{
    if (m_type != Type::Object)
        return missing();
    auto it = m_object->find(key);
    if (it == m_object->end())
        return missing();
    // Moved out before the entry that holds it is erased.
    Json value = std::move(it->second);
    m_object->erase(it);
    return value;
}

void Json::pushBack(Json value)
{
    // insert() limits the index to the size, so the largest index appends.
    insert(std::numeric_limits<std::size_t>::max(), std::move(value));
}

void Json::insert(std::size_t index, Json value)
{
    if (isNullOrMissing())
        *this = Json(ArrayType {});
    if (m_type != Type::Array) {
        log("Json: adding an item to a value that is no array; ignored");
        return;
    }
    // Checked after the conversion above, so adding a missing item to a null value still leaves an
    // empty array.
    if (value.isMissing())
        return;
    index = std::min(index, m_array->size());
    m_array->insert(m_array->begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

bool Json::eraseAt(std::size_t index)
{
    if (m_type != Type::Array || index >= m_array->size())
        return false;
    m_array->erase(m_array->begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// A container keeps its type and becomes empty; other values stay as they are.
void Json::clear()
{
    if (m_type == Type::Array)
        m_array->clear();
    else if (m_type == Type::Object)
        m_object->clear();
}

bool Json::operator==(const Json& other) const
{
    auto numeric = [](Type type) { return type == Type::Int32 || type == Type::Int64 || type == Type::Double; };
    // Numbers compare by value across their types, so 1 equals 1.0. A Bool does not count as a
    // number: true differs from 1.
    if (numeric(m_type) && numeric(other.m_type)) {
        if (m_type == Type::Double || other.m_type == Type::Double)
            return doubleValue() == other.doubleValue();
        return m_int == other.m_int;
    }
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Bool:
        return m_bool == other.m_bool;
    case Type::Text:
        return *m_text == *other.m_text;
    case Type::Array:
        return *m_array == *other.m_array;
    case Type::Object:
        return *m_object == *other.m_object;
    default:
        // Only Null or Missing on both sides get here, and they carry no payload to compare; Null
        // and Missing already differ by type.
        return true;
    }
}

}
