#pragma once

#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

struct HTTPError;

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

    // Sends the page of `ticket` for `screen` with `request(page, success, login, failure)`: the
    // reply goes to (screen.*apply)(reply, ticket); an expired session or a transport failure
    // puts the page back in (screen.*paging), the former also opening the login. The screen is
    // held weakly.
    template<class Screen, class Request>
    static void send(const std::shared_ptr<Screen>& screen, MyListPaging Screen::*paging,
        void (Screen::*apply)(const Fnd::Json&, const Ticket&), const Ticket& ticket, Request&& request)
    {
        std::weak_ptr<Screen> weak = screen;
        std::forward<Request>(request)(
            ticket.page,
            [weak, apply, ticket](Fnd::Json&& reply) {
                if (auto self = weak.lock())
                    ((*self).*apply)(reply, ticket);
            },
            [weak, paging, ticket](Fnd::Json&&) {
                if (auto self = weak.lock()) {
                    ((*self).*paging).failed(ticket);
                    self->to_login();
                }
            },
            [weak, paging, ticket](const HTTPError&) {
                if (auto self = weak.lock())
                    ((*self).*paging).failed(ticket);
            });
    }

private:
    Ticket start();

    std::int32_t m_page { 1 };
    std::uint64_t m_generation { 0 };
    bool m_loading { false };
};
