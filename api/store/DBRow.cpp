/*
 * Looks up one row's values by column name and converts them to the type the caller asks for. The
 * typed readers go through valueForColumn(), which stands a shared NULL in for an unknown column.
 */
#include "api/store/DBRow.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

const DBValue& dbRowNullValue()
{
    static const DBValue value;
    return value;
}

}

const DBValue* DBRow::find(std::string_view name) const
{
    // A linear search; if two columns share a name, the first one answers.
    for (const auto& [column, value] : m_columns) {
        if (column == name)
            return &value;
    }
    return nullptr;
}

const DBValue& DBRow::valueForColumn(std::string_view name) const
{
    const DBValue* value = find(name);
    return value ? *value : dbRowNullValue();
}

std::int64_t DBRow::longForColumn(std::string_view name) const
{
    const DBValue& value = valueForColumn(name);
    if (auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    if (auto* real = std::get_if<double>(&value))
        return std::isfinite(*real) ? static_cast<std::int64_t>(*real) : 0;
    if (auto* text = std::get_if<std::string>(&value)) {
        std::string_view digits(*text);
        // from_chars takes neither blanks nor a plus sign, so they are skipped first. " +42abc"
        // gives 42; "abc" and a number too large for 64 bits leave 0.
        while (!digits.empty() && (digits.front() == ' ' || digits.front() == '+'))
            digits.remove_prefix(1);
        std::int64_t result = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), result);
        return result;
    }
    return 0;
}

Fnd::Str DBRow::stringForColumn(std::string_view name) const
{
    const DBValue& value = valueForColumn(name);
    if (auto* text = std::get_if<std::string>(&value))
        return Fnd::Str(*text);
    if (auto* integer = std::get_if<std::int64_t>(&value))
        return Fnd::Str(std::to_string(*integer));
    if (auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        // Fifteen digits hide binary rounding: 0.1 reads "0.1", and 2.0 reads "2" without a
        // decimal point.
        std::snprintf(buffer, sizeof buffer, "%.15g", *real);
        return Fnd::Str(std::string(buffer));
    }
    return Fnd::Str::nil();
}

void DBRow::setValue(std::string_view name, DBValue value)
{
    for (auto& [column, stored] : m_columns) {
        if (column == name) {
            stored = std::move(value);
            return;
        }
    }
    m_columns.emplace_back(std::string(name), std::move(value));
}
