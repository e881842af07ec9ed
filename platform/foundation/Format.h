#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Fnd {

class Json;
class Str;

// One argument of format(), kept by reference for the duration of the call.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Signed, Unsigned, Double, Text, CText, Str, Json };

    FormatArg(bool value)
        : m_kind(Kind::Signed)
        , m_signed(value ? 1 : 0)
    {
    }
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = value;
        }
    }
    template<std::floating_point T>
    FormatArg(T value)
        : m_kind(Kind::Double)
        , m_double(static_cast<double>(value))
    {
    }
    FormatArg(const std::string& text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
    }
    FormatArg(std::string_view text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
    }
    FormatArg(const char* text)
        : m_kind(Kind::CText)
        , m_ctext(text)
    {
    }
    FormatArg(const Fnd::Str& text)
        : m_kind(Kind::Str)
        , m_str(&text)
    {
    }
    FormatArg(const Fnd::Json& value)
        : m_kind(Kind::Json)
        , m_json(&value)
    {
    }

    Kind kind() const { return m_kind; }
    std::int64_t signedValue() const { return m_signed; }
    std::uint64_t unsignedValue() const { return m_unsigned; }
    double doubleValue() const { return m_double; }
    std::string_view textValue() const { return m_text; }
    const char* cTextValue() const { return m_ctext; }
    const Fnd::Str& strValue() const { return *m_str; }
    const Fnd::Json& jsonValue() const { return *m_json; }

private:
    Kind m_kind { Kind::Signed };
    union {
        std::int64_t m_signed;
        std::uint64_t m_unsigned;
        double m_double;
        const char* m_ctext;
        const Fnd::Str* m_str;
        const Fnd::Json* m_json;
    };
    std::string_view m_text;
};

// The format strings of the platform, type-safe:
//   %@  any argument: texts as they are, a nil Str or null const char* "(null)", numbers in
//       decimal, Json as Json::description() (missing "(null)", null "<null>", 12.5, ...)
//   %d %i %u %x %X %o  integers (length modifiers h hh l ll q z j t are accepted and ignored;
//       %u / %x of a negative value without l / ll / q wraps to 32 bits, as the platform does)
//   %f %F %e %E %g %G  doubles, with precision (%.2f)
//   %s  a text; %c a character code; %%  a percent sign
// Flags "-", "0", "+", " ", "#", a width and positional arguments ("%1$@") are accepted.
// Widths of texts count UTF-16 units. A mismatch (a text for %d, a missing argument, an
// unknown conversion, unused arguments) writes the nearest sensible text and logs a line
// starting with "format:"; it is never undefined behaviour.
std::string formatArgs(std::string_view format, std::span<const FormatArg> args);

template<typename... Args>
std::string format(std::string_view format, const Args&... args)
{
    const std::array<FormatArg, sizeof...(Args)> list { FormatArg(args)... };
    return formatArgs(format, std::span<const FormatArg>(list.data(), list.size()));
}

}
