#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/TradeGoods.h"

#include <string>

namespace Sandbox {

// The market's own actions: its payment settings and the sell entry's check.
void registerTradeMarketActions(HandlerTable& table)
{
    // The pay channels in display order and the exchange rates the purchase page uses.
    table.add("trade_goods_order_page", [](HandlerContext& context) {
        TradeGoods::releaseExpired(context.database, context.clock.now());
        auto settings = context.database.query("SELECT pay_sort, rate_arr FROM trade_pay_settings WHERE id = 1");
        if (settings.empty())
            return Reply::ok("{}");
        return Reply::ok("{\"pay_sort\":" + Database::text(settings.front(), "pay_sort")
            + ",\"rate_arr\":" + Database::text(settings.front(), "rate_arr") + "}");
    });
    // Anyone logged in may sell; the real name is asked of buyers.
    table.add("trade_add_check", [](HandlerContext& context) {
        if (Sessions::liveUid(context) == 0)
            return Sessions::noLogin();
        return Reply::ok("{}");
    });
}

}
