#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace Fnd {

// A text that can be nil, as the platform's texts can. UTF-8 inside; lengths and
// ranges of user-visible text go through Text16 (UTF-16 code units), never size().
class Str {
public:
    Str() = default; // nil
    Str(std::nullptr_t) { }
    Str(const char* text)
        : m_nil(text == nullptr)
        , m_text(text ? text : "")
    {
    }
    Str(std::string text)
        : m_nil(false)
        , m_text(std::move(text))
    {
    }
    Str(std::string_view text)
        : m_nil(false)
        , m_text(text)
    {
    }

    static Str nil() { return {}; }

    bool isNil() const { return m_nil; }
    // Nil or "".
    bool isEmpty() const { return m_text.empty(); }
    // The text, "" when nil.
    const std::string& utf8() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    operator std::string_view() const { return m_text; }

    // The text as "%@" shows it: "(null)" when nil.
    std::string described() const { return m_nil ? std::string("(null)") : m_text; }

    bool operator==(const Str& other) const { return m_nil == other.m_nil && m_text == other.m_text; }
    bool operator==(std::string_view other) const { return !m_nil && m_text == other; }
    bool operator==(const std::string& other) const { return !m_nil && m_text == other; }
    bool operator==(const char* other) const { return other ? *this == std::string_view(other) : m_nil; }
    std::strong_ordering operator<=>(const Str& other) const
    {
        if (m_nil != other.m_nil)
            return m_nil ? std::strong_ordering::less : std::strong_ordering::greater;
        return m_text.compare(other.m_text) <=> 0;
    }

private:
    bool m_nil { true };
    std::string m_text;
};

// The valid-text test used throughout the client: present, not nil, not empty and not "(null)".
inline bool isValidText(const Str& text) { return !text.isNil() && !text.isEmpty() && text.utf8() != "(null)"; }

}
