#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Str.h"

namespace Fnd {

// A JSON value: null, bool, int32, int64, double, text, array or object.
//
// A value type: copies are deep. Besides the JSON kinds there is Missing, the answer of a
// look-up that found nothing (a key that is not there, an index past the end, a member of
// something that is no object). Missing is never stored inside a container: setting a
// missing value removes the key, appending one does nothing. So code can tell apart a key
// that is missing (isMissing), a stored JSON null (isNull) and the text "(null)" (isText).
//
// Objects keep their keys sorted (byte order), so the writer is deterministic; the
// platform's dictionaries have no order of their own, so no caller may rely on another.
//
// Numbers keep the kind they were made with: a parsed integer that fits 32 bits is Int32,
// a larger one Int64, one with a fraction or an exponent Double; true and false are Bool,
// distinct from 1 and 0. Numbers of the three numeric kinds compare equal by value
// (12 == 12LL == 12.0); a Bool equals only a Bool.
class Json {
public:
    enum class Type : std::uint8_t { Missing, Null, Bool, Int32, Int64, Double, Text, Array, Object };
    enum class Fragments : std::uint8_t { Refuse, Allow };
    // What the parser stores for a JSON null and for the texts "(null)" and "<null>" (how a
    // missing value and null describe themselves): the values as they are, or the empty text,
    // as the client's replies are cleaned. Keys are kept either way.
    enum class Nulls : std::uint8_t { Keep, AsEmptyText };

    using ArrayType = std::vector<Json>;
    using ObjectType = std::map<std::string, Json, std::less<>>;

    // Deepest nesting of arrays and objects the parser accepts.
    static constexpr int maxDepth = 512;

    Json() noexcept; // null
    Json(std::nullptr_t) noexcept; // null
    Json(bool value) noexcept;
    template<std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Json(T value) noexcept
    {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            m_type = Type::Int32;
            m_int = value;
        } else if constexpr (std::is_signed_v<T>) {
            m_type = Type::Int64;
            m_int = value;
        } else if constexpr (sizeof(T) < 4) {
            m_type = Type::Int32;
            m_int = value;
        } else if (static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(INT32_MAX) && sizeof(T) == 4) {
            m_type = Type::Int32;
            m_int = static_cast<std::int64_t>(value);
        } else if (static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(INT64_MAX)) {
            m_type = Type::Int64;
            m_int = static_cast<std::int64_t>(value);
        } else {
            m_type = Type::Double;
            m_double = static_cast<double>(value);
        }
    }
    Json(double value) noexcept;
    Json(float value) noexcept
        : Json(static_cast<double>(value))
    {
    }
    Json(const char* text); // nullptr gives Missing
    Json(std::string text);
    Json(std::string_view text);
    Json(const Str& text); // nil gives Missing
    Json(ArrayType items);
    Json(ObjectType entries);

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json null() { return Json(); }
    static Json missing();
    static Json array(std::initializer_list<Json> items = {});
    // Entries whose value is Missing are left out; a repeated key keeps its last value.
    static Json object(std::initializer_list<std::pair<std::string, Json>> entries = {});
    // The shared missing value that failed look-ups return.
    static const Json& missingValue();

    // Parsing. Invalid input (not JSON, empty, truncated, invalid UTF-8, nesting deeper than
    // maxDepth) gives Missing and, when asked, the error's description; it never throws.
    // As the platform's reader, the top level must be an array or an object unless
    // fragments are allowed. A leading UTF-8 byte-order mark is skipped.
    static Json parse(std::string_view text, std::string* error = nullptr, Fragments = Fragments::Refuse, Nulls = Nulls::Keep);

    // Writing. Compact: no spaces, keys in order, "/" written "\/", non-ASCII kept as UTF-8,
    // control characters escaped. A Missing value, NaN and infinities are written null.
    std::string dump() const;
    // Pretty: two-space indent, " : " between key and value (the platform's pretty style).
    std::string dumpPretty() const;

    Type type() const { return m_type; }
    bool isMissing() const { return m_type == Type::Missing; }
    bool isNull() const { return m_type == Type::Null; }
    // Missing or null.
    bool isNullOrMissing() const { return m_type == Type::Missing || m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isInteger() const { return m_type == Type::Int32 || m_type == Type::Int64; }
    bool isDouble() const { return m_type == Type::Double; }
    // Int32, Int64, Double or Bool: the platform's booleans are numbers too.
    bool isNumber() const
    {
        return m_type == Type::Bool || m_type == Type::Int32 || m_type == Type::Int64 || m_type == Type::Double;
    }
    bool isText() const { return m_type == Type::Text; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    // Scalar readings with the platform's lenient rules: numbers convert (fractions cut
    // toward zero, out-of-range values clamped), texts are read from their start (leading
    // spaces, a sign, digits; "12abc" gives 12, "abc" gives 0; too large clamps), anything
    // else (missing, null, containers) gives 0 / false.
    // boolValue of a text: true when, after spaces, a sign and zeros, it starts with
    // "Y", "y", "T", "t" or a digit 1-9.
    bool boolValue() const;
    std::int32_t intValue() const;
    std::int64_t int64Value() const;
    double doubleValue() const;

    // The text of a Text value, "" for any other kind.
    const std::string& text() const;
    // The text of a Text value, nil for any other kind.
    Str str() const;
    // The text of a Text value moved out (the value stays a Text, now empty); "" for any
    // other kind, which is left as it is.
    std::string takeText();
    // The value as "%@" shows it: text as is; Missing "(null)"; null "<null>"; Bool "1"/"0";
    // integers in decimal; doubles whole without a decimal point (3.0 gives "3"), others in
    // their shortest round-trip form (12.5, 0.1); arrays and objects in the platform's
    // property-list description ("(\n    1,\n    a\n)", "{\n    k = v;\n}").
    std::string description() const;

    // Containers. size() is the number of items or entries, 0 for any other kind.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Look-ups never fail: a missing key, an index past the end or a look-up on a value of
    // another kind gives the shared missing value (or nullptr / false).
    const Json& operator[](std::string_view key) const;
    const Json& operator[](const char* key) const { return (*this)[std::string_view(key ? key : "")]; }
    const Json& operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    template<std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    const Json& operator[](T index) const
    {
        if constexpr (std::is_signed_v<T>) {
            if (index < 0)
                return missingValue();
        }
        const Json* item = at(static_cast<std::size_t>(index));
        return item ? *item : missingValue();
    }
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    Json* at(std::size_t index);
    const Json* at(std::size_t index) const;

    // Iteration: the items of an array / the entries of an object, empty for other kinds.
    const ArrayType& items() const;
    const ObjectType& entries() const;
    // Mutable access, nullptr when the value is of another kind.
    ArrayType* mutableItems();
    ObjectType* mutableEntries();

    // Mutation. A null or missing value becomes an empty object (set) or array (pushBack)
    // first; on a value of another kind these log and do nothing.
    // set() with a Missing value erases the key. Returns the stored value, nullptr when
    // nothing was stored.
    Json* set(std::string_view key, Json value);
    bool erase(std::string_view key);
    // The value under key moved out and the key removed; Missing when there is none (or this
    // is no object).
    Json take(std::string_view key);
    void pushBack(Json value);
    void push_back(Json value) { pushBack(std::move(value)); }
    // Inserts before index (clamped to the end).
    void insert(std::size_t index, Json value);
    bool eraseAt(std::size_t index);
    // Removes every item or entry; the kind stays.
    void clear();

    bool operator==(const Json& other) const;

private:
    void destroy() noexcept;
    void copyFrom(const Json&);
    void moveFrom(Json&&) noexcept;

    Type m_type { Type::Null };
    union {
        bool m_bool;
        std::int64_t m_int;
        double m_double;
        std::string* m_text;
        ArrayType* m_array;
        ObjectType* m_object;
    };
};

}
