/*
 * Issues a ticket for each page request and ignores an outcome whose ticket is no longer current.
 */
#include "screenparts/lists/MyListPaging.h"

MyListPaging::Ticket MyListPaging::start()
{
    m_loading = true;
    return Ticket { m_generation, m_page };
}

MyListPaging::Ticket MyListPaging::first()
{
    m_page = 1;
    ++m_generation;
    return start();
}

std::optional<MyListPaging::Ticket> MyListPaging::next()
{
    if (m_loading)
        return std::nullopt;
    ++m_page;
    return start();
}

MyListPaging::Ticket MyListPaging::again()
{
    if (m_page <= 1)
        return first();
    // The reply of a request still in flight for this page would append it twice.
    ++m_generation;
    return start();
}

void MyListPaging::finished(const Ticket& ticket)
{
    if (current(ticket))
        m_loading = false;
}

void MyListPaging::failed(const Ticket& ticket)
{
    if (!current(ticket))
        return;
    m_loading = false;
    // If page 3 fails, the counter returns to 2 and next() asks for 3 again; page 1 stays, having
    // none before it.
    if (m_page > 1)
        --m_page;
}
