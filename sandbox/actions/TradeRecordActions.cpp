#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/TradeGoods.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Sandbox {

namespace {

// The "gid" of a request; 0 when it is not a listing id.
std::int64_t recordGid(const DecodedRequest& request)
{
    const std::string text = request.value("gid");
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoll(text);
}

// A record action's session user and "gid", once expired reservations are released; none
// without a live session.
struct RecordRequest {
    std::int64_t uid;
    std::int64_t gid;
};

std::optional<RecordRequest> recordRequest(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return std::nullopt;
    TradeGoods::releaseExpired(context.database, context.clock.now());
    return RecordRequest { uid, recordGid(context.request) };
}

std::int64_t recordColumn(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    return std::holds_alternative<std::int64_t>(value) ? std::get<std::int64_t>(value) : 0;
}

// "trade_goods_del": the session user deletes a finished record of theirs. The seller's
// refused (-1) or delisted (-2) listing goes with its pictures; a sold listing leaves only the
// deleting side's records (seller or buyer), the other side keeps it.
Reply deleteTradeRecord(HandlerContext& context)
{
    const auto asked = recordRequest(context);
    if (!asked)
        return Sessions::noLogin();
    const std::int64_t uid = asked->uid;
    const std::int64_t gid = asked->gid;
    Database& database = context.database;
    const auto rows = database.query("SELECT seller_uid, buyer_uid, status FROM trade_goods WHERE gid = ?", { gid });
    if (rows.empty())
        return Reply::error("记录不存在");
    const std::int64_t status = recordColumn(rows.front(), "status");
    const bool seller = recordColumn(rows.front(), "seller_uid") == uid;
    const bool buyer = recordColumn(rows.front(), "buyer_uid") == uid;
    if (seller && (status == -1 || status == -2)) {
        database.inTransaction([&] {
            database.run("DELETE FROM trade_goods_pics WHERE gid = ?", { gid });
            database.run("DELETE FROM trade_goods WHERE gid = ?", { gid });
        });
        return Reply::ok("", "删除成功");
    }
    if (status == 10 && (seller || buyer)) {
        database.run("INSERT OR IGNORE INTO trade_record_hidden (uid, gid) VALUES (?, ?)", { uid, gid });
        return Reply::ok("", "删除成功");
    }
    return Reply::error(seller || buyer ? "该记录暂不能删除" : "记录不存在");
}

// "trade_goods_cancel": the buyer drops their unpaid order; the listing goes back on sale.
Reply cancelTradeOrder(HandlerContext& context)
{
    const auto asked = recordRequest(context);
    if (!asked)
        return Sessions::noLogin();
    const std::int64_t uid = asked->uid;
    const std::int64_t gid = asked->gid;
    Database& database = context.database;
    int cancelled = 0;
    database.inTransaction([&] {
        cancelled = database.run(
            "UPDATE trade_orders SET state = 'cancelled' WHERE gid = ? AND buyer_uid = ? AND state = 'unpaid'", { gid, uid });
        if (cancelled > 0)
            database.run("UPDATE trade_goods SET status = 3 WHERE gid = ? AND status = 4", { gid });
    });
    if (cancelled == 0)
        return Reply::error("订单不存在或已失效");
    return Reply::ok("", "取消成功");
}

}

void registerTradeRecordActions(HandlerTable& table)
{
    table.add("trade_goods_del", deleteTradeRecord);
    table.add("trade_goods_cancel", cancelTradeOrder);
}

}
