#pragma once

#include <cstdint>
#include <optional>

// The page counter of the user's own lists. A first-page request drops the replies of the
// requests before it; a next page is asked for only while no page is in flight; a failed page
// puts the counter back, so the next pull-up asks for it again.
class MyListPaging {
public:
    // What a reply answers: the generation and page it was asked with.
    struct Ticket {
        std::uint64_t generation { 0 };
        std::int32_t page { 1 };
    };

    // Page 1, dropping the replies before it.
    Ticket first();
    // The next page; none while a page is in flight.
    std::optional<Ticket> next();
    // The current page again, dropping the replies before it (page 1 as `first`).
    Ticket again();
    // Whether the reply to `ticket` is still the one the list waits for.
    bool current(const Ticket& ticket) const { return ticket.generation == m_generation && ticket.page == m_page; }
    // The reply came: the list may ask for the next page.
    void finished(const Ticket& ticket);
    // The page failed: it is asked for again by the next pull-up.
    void failed(const Ticket& ticket);

    std::int32_t page() const { return m_page; }

private:
    Ticket start();

    std::int32_t m_page { 1 };
    std::uint64_t m_generation { 0 };
    bool m_loading { false };
};
