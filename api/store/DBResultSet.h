#pragma once

#include "api/store/DBRow.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The rows a query answered, stepped through with next() and read by column name:
//     DBResultSet rs = db.getTypeMsg(3, uid);
//     while (rs.next()) { rs.intForColumn("read"); rs.stringForColumn("title"); }
// A failed query answers an empty set. Reading before the first next() or after the last
// row reads NULL.
class DBResultSet {
public:
    DBResultSet() = default;
    explicit DBResultSet(std::vector<DBRow> rows)
        : m_rows(std::move(rows))
    {
    }

    // Moves to the next row; false when there is none.
    bool next();

    std::int32_t intForColumn(std::string_view name) const { return current().intForColumn(name); }
    std::int64_t longForColumn(std::string_view name) const { return current().longForColumn(name); }
    Fnd::Str stringForColumn(std::string_view name) const { return current().stringForColumn(name); }

    std::size_t count() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    std::vector<DBRow>& rows() { return m_rows; }
    const DBRow& current() const;

private:
    std::vector<DBRow> m_rows;
    std::ptrdiff_t m_position { -1 };
};
