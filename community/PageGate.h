#pragma once

#include <cstdint>
#include <optional>

// The paging of a list screen: one page request in flight at a time; a first-page request
// drops the replies of the requests before it; a failed page puts the counter back, so the
// next pull asks for it again.
class PageGate {
public:
    struct Ticket {
        std::int32_t page { 1 };
        std::uint64_t generation { 0 };
    };

    // The page asked for last (raised by load-more before it asks).
    std::int32_t page { 1 };

    bool loading() const { return m_loading; }
    // A request of `page`: nothing while another is in flight, except for page 1, which drops it.
    std::optional<Ticket> start()
    {
        if (page <= 1) {
            page = 1;
            ++m_generation;
            m_loading = false;
        }
        if (m_loading)
            return std::nullopt;
        m_loading = true;
        return Ticket { page, m_generation };
    }
    // Whether the ticket's reply still counts; ends its flight when it does.
    bool finish(const Ticket& ticket)
    {
        if (ticket.generation != m_generation)
            return false;
        m_loading = false;
        return true;
    }
    // The ticket's page was refused or lost: the counter goes back to the page before it.
    void failed(const Ticket& ticket)
    {
        if (page == ticket.page && ticket.page > 1)
            page = ticket.page - 1;
    }

private:
    bool m_loading { false };
    std::uint64_t m_generation { 0 };
};
