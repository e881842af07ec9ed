#include "sandbox/actions/TradeRecordLists.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/Handler.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/TradeGoods.h"

#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

// Which of the user's records a scene holds, with `?` standing for the user's uid each time.
// The seller's listings; the buyer's unpaid orders and purchases. A record the user deleted
// (trade_record_hidden) is in no scene.
constexpr const char* recordSeller = "t.seller_uid = ?";
constexpr const char* recordOrdered = "(t.status = 4 AND EXISTS (SELECT 1 FROM trade_orders o WHERE o.gid = t.gid "
                                      "AND o.buyer_uid = ? AND o.state = 'unpaid'))";
constexpr const char* recordBought = "(t.status = 10 AND t.buyer_uid = ?)";

struct RecordScene {
    std::string condition;
    int uidCount;
};

std::optional<RecordScene> recordScene(const std::string& scene)
{
    if (scene == "user_all")
        return RecordScene { std::string("(") + recordSeller + " OR " + recordOrdered + " OR " + recordBought + ")", 3 };
    if (scene == "user_buy")
        return RecordScene { std::string("(") + recordOrdered + " OR " + recordBought + ")", 2 };
    if (scene == "user_selling")
        return RecordScene { std::string(recordSeller) + " AND t.status IN (1, 2, 3, 4)", 1 };
    if (scene == "user_sold")
        return RecordScene { std::string(recordSeller) + " AND t.status = 10", 1 };
    return std::nullopt;
}

}

// The session user's records of the scene, newest listing first, a page of "pagecount" (12)
// rows; "list" is "" past the last one. Expired reservations are released first.
Reply TradeRecordLists::page(HandlerContext& context, const std::string& scene)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const auto chosen = recordScene(scene);
    if (!chosen)
        return Reply::error("参数错误");
    const std::int64_t now = context.clock.now();
    Database& database = context.database;
    TradeGoods::releaseExpired(database, now);
    const Paging paging = Paging::of(context.request, 12);
    std::vector<Database::Value> parameters(static_cast<std::size_t>(chosen->uidCount), Database::Value { uid });
    parameters.insert(parameters.end(), { uid, paging.size, paging.offset });
    const auto rows = database.query(std::string("SELECT ") + TradeGoods::columns + " WHERE " + chosen->condition
            + " AND NOT EXISTS (SELECT 1 FROM trade_record_hidden h WHERE h.uid = ? AND h.gid = t.gid)"
              " ORDER BY t.gid DESC LIMIT ? OFFSET ?",
        parameters);
    if (rows.empty())
        return Reply::ok("{\"list\":\"\"}");
    std::string list = "[";
    for (const auto& row : rows) {
        if (list.size() > 1)
            list += ',';
        list += TradeGoods::record(database, row, uid, now, false);
    }
    return Reply::ok("{\"list\":" + list + "]}");
}

}
