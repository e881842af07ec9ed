#pragma once

#include "platform/foundation/Str.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// One value of a column: NULL, an integer, a real or a text (blobs are read as text).
using DBValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One row of a query, read by column name. An unknown column reads as NULL: 0 and nil.
class DBRow {
public:
    DBRow() = default;
    explicit DBRow(std::vector<std::pair<std::string, DBValue>> columns)
        : m_columns(std::move(columns))
    {
    }

    // Integers as they are, reals truncated, texts read as a leading decimal number.
    std::int64_t longForColumn(std::string_view name) const;
    std::int32_t intForColumn(std::string_view name) const { return static_cast<std::int32_t>(longForColumn(name)); }
    // Texts as they are, numbers as their decimal text, NULL as nil.
    Fnd::Str stringForColumn(std::string_view name) const;
    const DBValue& valueForColumn(std::string_view name) const;

    // Replaces the value of a column that exists; adds it otherwise.
    void setValue(std::string_view name, DBValue value);

    const std::vector<std::pair<std::string, DBValue>>& columns() const { return m_columns; }

private:
    const DBValue* find(std::string_view name) const;

    std::vector<std::pair<std::string, DBValue>> m_columns;
};
