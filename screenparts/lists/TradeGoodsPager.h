#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "screenparts/lists/MyListPaging.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GoodsModel;

// The paging of a trade goods list ("trade_goods_list_v2", twelve a page): later pages carry
// the "msg" of the last "ok" reply that had a list as r_time. One page is in flight at a time,
// a first page drops the replies before it, and a refused or failed page is asked for again by
// the next pull. Refusals are toasted. Made with std::make_shared; main thread.
class TradeGoodsPager : public std::enable_shared_from_this<TradeGoodsPager> {
public:
    // One "ok" reply: its page, its "data" and the goods of its "list" (`hasList` false when
    // "list" is not an array).
    struct Page {
        std::int32_t page { 1 };
        const Fnd::Json& data;
        bool hasList { false };
        std::vector<std::shared_ptr<GoodsModel>> goods {};
    };

    Fnd::Str scene { "normal" };
    Fnd::Str gameid;
    Fnd::Str orderBy;
    std::int32_t rmGid { 0 };
    std::int32_t pageCount { 12 };
    // The r_time of the next request.
    Fnd::Str getTime { "0" };

    // Runs for each current "ok" reply.
    std::function<void(const Page&)> onPage;
    // Runs for each current refusal (after its toast), with its page.
    std::function<void(std::int32_t page)> onRefused;
    // Runs for a current "no_login" refusal, after onRefused.
    std::function<void()> onNoLogin;

    // Page 1; `resetTime` sends r_time "0".
    void first(bool resetTime = true);
    // The next page, unless one is in flight.
    void next();
    std::int32_t page() const { return m_paging.page(); }

private:
    void send(const MyListPaging::Ticket& ticket);
    void apply(const Fnd::Json& reply, const MyListPaging::Ticket& ticket);

    MyListPaging m_paging;
};
