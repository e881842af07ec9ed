/*
 * Moves a cursor over rows already in memory; it starts before the first row, and outside the rows
 * current() answers one shared empty row.
 */
#include "api/store/DBResultSet.h"

bool DBResultSet::next()
{
    if (m_position + 1 >= static_cast<std::ptrdiff_t>(m_rows.size())) {
        m_position = static_cast<std::ptrdiff_t>(m_rows.size());
        return false;
    }
    ++m_position;
    return true;
}

const DBRow& DBResultSet::current() const
{
    static const DBRow emptyRow;
    if (m_position < 0 || m_position >= static_cast<std::ptrdiff_t>(m_rows.size()))
        return emptyRow;
    return m_rows[static_cast<std::size_t>(m_position)];
}
