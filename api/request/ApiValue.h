#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// A value of a request's parameter dictionary: a text or a number.
class ApiValue {
public:
    ApiValue(std::string text)
        : m_value(std::move(text))
    {
    }
    ApiValue(std::string_view text)
        : m_value(std::string(text))
    {
    }
    ApiValue(const char* text)
        : m_value(std::string(text ? text : ""))
    {
    }
    ApiValue(int number)
        : m_value(std::int64_t(number))
    {
    }
    ApiValue(long number)
        : m_value(std::int64_t(number))
    {
    }
    ApiValue(long long number)
        : m_value(std::int64_t(number))
    {
    }
    ApiValue(double number)
        : m_value(number)
    {
    }

    bool isNumber() const { return !std::holds_alternative<std::string>(m_value); }
    // The text, or the number's plain text form (5, -3, 2.5).
    std::string text() const;

    bool operator==(const ApiValue&) const = default;

private:
    std::variant<std::string, std::int64_t, double> m_value;
};

// The parameter dictionary of one request, keyed by text.
using ApiParams = std::map<std::string, ApiValue>;
