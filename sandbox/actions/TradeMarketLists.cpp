#include "sandbox/actions/TradeMarketLists.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/Handler.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/TradeGoods.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

// The hot picks of a first page: the listings on sale with the most recharged sub-accounts.
constexpr std::int64_t marketHotPicks = 10;

// A whole decimal number, or nothing.
std::optional<std::int64_t> marketNumber(const std::string& text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The records of `rows` as a JSON array text.
std::string marketRecords(Database& database, const std::vector<Database::Row>& rows, std::int64_t viewer, std::int64_t now)
{
    std::string out = "[";
    for (const auto& row : rows) {
        if (out.size() > 1)
            out += ',';
        out += TradeGoods::record(database, row, viewer, now, false);
    }
    return out + "]";
}

}

Reply TradeMarketLists::page(HandlerContext& context, const std::string& scene)
{
    if (scene != "normal" && scene != "trends")
        return Reply::error("参数错误");
    Database& database = context.database;
    const std::int64_t now = context.clock.now();
    TradeGoods::releaseExpired(database, now);
    const std::int64_t viewer = Sessions::liveUid(context);
    const bool trends = scene == "trends";
    // A listing's time in its scene: when it went on sale, or when it was sold.
    const std::string time = trends ? "t.trade_time" : "t.show_time";

    std::string where = trends ? " WHERE t.status = 10" : " WHERE t.status = 3";
    std::vector<Database::Value> parameters;
    if (auto gameid = marketNumber(context.request.value("gameid"))) {
        where += " AND t.gameid = ?";
        parameters.push_back(*gameid);
    }
    if (auto skipped = marketNumber(context.request.value("rm_gid")); skipped && *skipped != 0) {
        where += " AND t.gid <> ?";
        parameters.push_back(*skipped);
    }

    // The first page's time is the list's moment: later pages (r_time = that moment) list only
    // the listings that were in the scene then, so a new one shifts no rows between pages. The
    // sample listings may lie ahead of the clock: the moment is never before the newest of them.
    const Paging paging = Paging::of(context.request, 12);
    std::int64_t moment = 0;
    const auto sent = marketNumber(context.request.value("r_time"));
    if (paging.page > 1 && sent && *sent > 0) {
        moment = *sent;
    } else {
        auto newest = database.query("SELECT MAX(" + time + ") AS newest FROM trade_goods t" + where, parameters);
        moment = now;
        if (!newest.empty())
            moment = std::max(moment, marketNumber(Database::text(newest.front(), "newest")).value_or(0));
    }
    where += " AND " + time + " <= ?";
    parameters.push_back(moment);

    std::string order = time + " DESC, t.gid DESC";
    const std::string orderby = context.request.value("orderby");
    if (!trends && orderby == "price_up")
        order = "t.goods_price ASC, " + order;
    else if (!trends && orderby == "price_down")
        order = "t.goods_price DESC, " + order;

    std::vector<Database::Value> window = parameters;
    window.push_back(paging.size);
    window.push_back(paging.offset);
    auto rows = database.query(
        std::string("SELECT ") + TradeGoods::columns + where + " ORDER BY " + order + " LIMIT ? OFFSET ?", window);

    std::string data = "{";
    if (!rows.empty())
        data += "\"list\":" + marketRecords(database, rows, viewer, now);
    if (!trends && paging.page == 1) {
        auto picks = database.query(std::string("SELECT ") + TradeGoods::columns
                + " WHERE t.status = 3 ORDER BY t.xh_pay_total DESC, t.gid DESC LIMIT ?",
            { marketHotPicks });
        if (data.size() > 1)
            data += ',';
        data += "\"recommend_list\":" + marketRecords(database, picks, viewer, now);
    }
    data += "}";
    return Reply::ok(data, std::to_string(moment));
}

}
