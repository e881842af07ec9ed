/*
 * Writes a parameter value as text: a string unchanged, a number through std::to_chars, whose
 * output does not depend on the locale.
 */
#include "api/request/ApiValue.h"

#include <charconv>

std::string ApiValue::text() const
{
    if (auto* text = std::get_if<std::string>(&m_value))
        return *text;
    // An int64 takes at most 20 characters and a double in its shortest form at most 24, so the
    // conversion fits.
    char buffer[64];
    std::to_chars_result result;
    if (auto* integer = std::get_if<std::int64_t>(&m_value))
        result = std::to_chars(buffer, buffer + sizeof buffer, *integer);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(m_value));
    return std::string(buffer, result.ptr);
}
